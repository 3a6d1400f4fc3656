#pragma once

#include "host/component/GetRegistrar.h"

namespace velor::registrars {

/// Offers a registrar under a key for GetRegistrar to answer; null withdraws it. The host offers
/// the object-properties component's registrar once the component is loaded, and withdraws it
/// before the module is unloaded.
void Offer(const GUID& key, ObjectProperties::IRegistrar* registrar);

} // namespace velor::registrars

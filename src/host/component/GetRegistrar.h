#pragma once

#include "host/utils/Guid.h"

#include <string_view>

namespace ObjectProperties {

class IRegistrar;

/// The key under which the object-properties component offers its registrar.
inline constexpr std::wstring_view RegistrarKey = L"75E98F29-8B74-7084-4797-4691C8E14B12";

} // namespace ObjectProperties

/// The registrar of property editors that the host knows by that key; null when none is offered.
ObjectProperties::IRegistrar* GetRegistrar(const GUID& key);

/*
 * Keeps a table from GUID to registrar, filled and cleared by Offer and read by GetRegistrar,
 * which answers null for an unknown key.
 */
#include "platform/component/Registrars.h"

#include <map>

namespace velor::registrars {
namespace {

// A local static is built on first use, so Offer also works while other files' statics are still
// being initialised.
std::map<GUID, ObjectProperties::IRegistrar*>& Offered() {
    static std::map<GUID, ObjectProperties::IRegistrar*> offered;
    return offered;
}

} // namespace

void Offer(const GUID& key, ObjectProperties::IRegistrar* registrar) {
    if (registrar)
        Offered()[key] = registrar;
    else
        Offered().erase(key);
}

} // namespace velor::registrars

ObjectProperties::IRegistrar* GetRegistrar(const GUID& key) {
    const auto& offered = velor::registrars::Offered();
    auto found = offered.find(key);
    return found == offered.end() ? nullptr : found->second;
}

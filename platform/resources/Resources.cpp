/*
 * Looks up interface texts by key, either in a given module or in one module shared by the whole
 * process through an atomic pointer. A null module or an unknown key gives an empty string, not an
 * error.
 */
#include "host/resources/Resources.h"

#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceTable.h"

#include <atomic>

namespace Framework::Resources {

namespace {

std::atomic<ResourceHandle> currentModule{nullptr};

} // namespace

void SetModule(ResourceHandle module) {
    currentModule.store(module);
}

ResourceHandle GetModule() {
    return currentModule.load();
}

std::wstring GetString(std::wstring_view key) {
    return GetString(GetModule(), key);
}

std::wstring GetString(ResourceHandle module, std::wstring_view key) {
    if (module == nullptr)
        return {};
    const auto found = module->texts.find(velor::resources::NormalizeKey(key));
    return found == module->texts.end() ? std::wstring() : found->second;
}

} // namespace Framework::Resources

#include "host/binding/RegisteredName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace DataBinding {

const std::wstring& RegisteredName(const std::type_info& type) {
    // Never destroyed: a module's factories may ask for their name while they are withdrawn at
    // unload, after the module's own statics are gone. Keyed by the mangled name, copied: a
    // module's type information goes with the module, and a module loaded again has new copies.
    static auto* const names = new std::deque<std::pair<std::string, std::wstring>>();
    static std::mutex mutex;

    std::lock_guard lock(mutex);
    for (const auto& [known, name] : *names)
        if (known == type.name())
            return name;

    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string_view text = status == 0 && demangled ? demangled.get() : type.name();
    // The name is the class name alone, without its namespaces.
    if (const auto colon = text.rfind("::"); colon != std::string_view::npos)
        text.remove_prefix(colon + 2);
    return names->emplace_back(type.name(), std::wstring(text.begin(), text.end())).second;
}

} // namespace DataBinding

// Resource texts from outside: whole tables, and each text used as a format.
#include "host/resources/Resources.h"
#include "platform/resources/ResourceTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The kinds of arguments the module passes to its texts.
void FormatEveryWay(const std::wstring& text) {
    using Framework::Resources::Format;
    const std::wstring unit = L"mm";
    (void)Format(text);
    (void)Format(text, 42);
    (void)Format(text, -7, 65536U);
    (void)Format(text, 3.25, unit);
    (void)Format(text, unit, unit, unit);
    (void)Format(text, std::int64_t{-1}, std::uint64_t{1} << 63, 1e308, unit, 0x10FFFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (const auto module = velor::resources::ReadResourceTable(bytes, error)) {
        for (const auto& [key, text] : module->texts) {
            if (Framework::Resources::GetString(&*module, key) != text)
                std::abort();
            FormatEveryWay(text);
        }
    } else if (error.empty()) {
        std::abort();
    }

    // The bytes themselves as a format text.
    FormatEveryWay(std::wstring(bytes.begin(), bytes.end()));
    return 0;
}

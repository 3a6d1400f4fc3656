// Preference text from outside: a stored boolean's text, and whole store files.
#include "host/prefs/ConversionPolicy.h"
#include "host/prefs/PrefExceptions.h"
#include "host/prefs/PrefStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every wide character the bytes spell, four at a time, as text to convert.
    std::wstring text;
    for (std::size_t i = 0; i + 4 <= size; i += 4)
        text.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 |
                                            static_cast<std::uint32_t>(data[i + 3]) << 24));
    for (const std::wstring& candidate : {text, std::wstring(bytes.begin(), bytes.end())}) {
        using Policy = VlrPref::Detail::ConversionPolicy<bool>;
        try {
            const bool value = Policy::FromText(candidate);
            // Only the two exact forms convert, and they convert back to themselves.
            if (Policy::ToText(value) != candidate)
                std::abort();
        } catch (const VlrPref::Detail::BadConversion&) {
            if (candidate == L"1" || candidate == L"0")
                std::abort();
        }
    }

    std::string error;
    if (const auto texts = VlrPref::PrefStore::ParseFileText(bytes, error)) {
        // What was read can be entered and converted without harm.
        VlrPref::PrefStore store;
        for (const auto& [key, value] : *texts) {
            try {
                store.SetText(key, value);
            } catch (const VlrPref::PrefNotFound&) {
            }
            (void)store.GetText(key);
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}

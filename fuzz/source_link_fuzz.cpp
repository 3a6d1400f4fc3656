// Source links come from drawing files: whatever a link holds, opening it never crashes, and only
// a link of the allowed forms ever reaches the opener. Nothing is launched here.
#include "host/utils/ShellUtils.h"
#include "platform/utils/ShellOpener.h"
#include "platform/utils/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool AllowedForm(std::string_view link) {
    if (link.empty() || link.front() == '-')
        return false;
    for (const char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return link.front() == '/' || StartsWithIgnoringCase(link, "http://") ||
           StartsWithIgnoringCase(link, "https://") || StartsWithIgnoringCase(link, "mailto:") ||
           StartsWithIgnoringCase(link, "file:/");
}

void Check(const std::wstring& link) {
    std::string opened;
    bool called = false;
    velor::shell::SetOpener([&](const std::string& text) {
        opened = text;
        called = true;
        return true;
    });
    const auto result =
        VlrUtils::ShellUtils::ExecuteW(nullptr, nullptr, link.c_str(), nullptr, nullptr, 1);
    const std::wstring_view given(link.c_str()); // as far as the first NUL, as the call sees it
    if (called != velor::shell::IsOpenableLink(given))
        __builtin_trap();
    if (called && (!AllowedForm(opened) || result != VlrUtils::ShellUtils::kShellOpened))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes as UTF-8 text, and as raw wide characters (any value, surrogates included).
    Check(velor::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    std::wstring raw(size / sizeof(wchar_t), L'\0');
    std::memcpy(raw.data(), data, raw.size() * sizeof(wchar_t));
    Check(raw);
    return 0;
}

#include "host/resources/Resources.h"

#include <fmt/args.h>
#include <fmt/printf.h>
#include <fmt/xchar.h>

namespace Framework::Resources {

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// fmt checks placeholders against argument types but honours any width it is given, and
// "%200000000d" would allocate that much. Every run of digits in a placeholder's header is a
// width, a precision or an argument position; positions are bounded by the argument count and
// left to fmt, everything else must stay within kMaxFormatWidth. A width taken from the
// arguments cannot be checked here, so "*" is refused.
bool WidthsWithinBounds(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%')
            continue;
        if (++i < text.size() && text[i] == L'%')
            continue;
        for (; i < text.size(); ++i) {
            const wchar_t c = text[i];
            if (IsDigit(c)) {
                long long value = 0;
                for (; i < text.size() && IsDigit(text[i]); ++i)
                    if (value <= kMaxFormatWidth)
                        value = value * 10 + (text[i] - L'0');
                const bool isPosition = i < text.size() && text[i] == L'$';
                if (!isPosition && value > kMaxFormatWidth)
                    return false;
                --i;
            } else if (c == L'*') {
                return false;
            } else if (c != L'$' && c != L'-' && c != L'+' && c != L' ' && c != L'#' && c != L'.') {
                break;
            }
        }
        // The loop stopped on the conversion (or a length modifier); let the outer loop move on
        // from here so that a "%" conversion character is not read as a new placeholder.
        if (i < text.size() && text[i] == L'%')
            --i;
    }
    return true;
}

} // namespace

std::wstring FormatArguments(std::wstring_view text, std::span<const FormatArgument> args) {
    if (!WidthsWithinBounds(text))
        return std::wstring(text);
    fmt::dynamic_format_arg_store<fmt::wprintf_context> store;
    store.reserve(args.size(), 0);
    for (const auto& arg : args)
        std::visit([&store](const auto& value) { store.push_back(value); }, arg);
    try {
        return fmt::vsprintf(fmt::basic_string_view<wchar_t>(text.data(), text.size()),
                             fmt::basic_format_args<fmt::wprintf_context>(store));
    } catch (const fmt::format_error&) {
        return std::wstring(text);
    }
}

} // namespace Framework::Resources

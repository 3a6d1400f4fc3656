#include "platform/svg/SvgEscapedText.h"

#include "platform/utils/Text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace velor::svg {
namespace {

bool NeedsEscape(wchar_t c) {
    const auto u = static_cast<std::uint32_t>(c);
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE ||
           u == 0xFFFF || u > 0x10FFFF || c == L'\\';
}

template <class Char> void AppendHex(std::basic_string<Char>& out, char kind, std::uint32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    out += Char('\\');
    out += Char(kind);
    out += Char('{');
    for (const char* p = digits; p != end; ++p)
        out += Char(*p);
    out += Char('}');
}

// Reads "{HEX}" at text[i] (just past the escape's letter); advances i past it.
template <class Char>
std::optional<std::uint32_t> ReadHex(std::basic_string_view<Char> text, std::size_t& i) {
    if (i >= text.size() || text[i] != Char('{'))
        return std::nullopt;
    const std::size_t close = text.find(Char('}'), i);
    // i is at the opening brace, so this allows one to eight digits, which always fit 32 bits. For
    // "{41}" at 0, close is 3 and i ends at 4.
    if (close == std::basic_string_view<Char>::npos || close == i + 1 || close - i > 9)
        return std::nullopt;
    std::string digits;
    for (std::size_t k = i + 1; k < close; ++k) {
        const auto c = static_cast<std::uint32_t>(text[k]);
        // Without this check the narrowing below could turn another character into a digit: U+0141
        // would become 'A'.
        if (c > 0x7F)
            return std::nullopt;
        digits += static_cast<char>(c);
    }
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Parsing stops quietly at the first character that is not a hex digit, so the end must be
    // compared as well.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    i = close + 1;
    return value;
}

} // namespace

std::string EscapeText(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t c : text) {
        // Must come before NeedsEscape, which also accepts a backslash and would give it the
        // longer hex form.
        if (c == L'\\')
            escaped += L"\\\\";
        else if (NeedsEscape(c))
            AppendHex(escaped, 'u', static_cast<std::uint32_t>(c));
        else
            escaped += c;
    }
    return ToUtf8(escaped);
}

std::optional<std::wstring> UnescapeText(std::string_view text) {
    const std::wstring wide = FromUtf8(text);
    const std::wstring_view in(wide);
    std::wstring out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] != L'\\') {
            out += in[i++];
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == L'\\') {
            out += L'\\';
            i += 2;
            continue;
        }
        if (i + 1 >= in.size() || in[i + 1] != L'u')
            return std::nullopt;
        i += 2;
        const std::optional<std::uint32_t> value = ReadHex(in, i);
        if (!value)
            return std::nullopt;
        out += static_cast<wchar_t>(*value);
    }
    return out;
}

// The output is ASCII alone, whatever the input's encoding: the UTF-8 bytes of é become
// \x{c3}\x{a9}.
std::string EscapeBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and its hex value wrong
        // without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (b < 0x20 || b >= 0x7F)
            AppendHex(out, 'x', b);
        else
            out += c;
    }
    return out;
}

std::optional<std::string> UnescapeBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '\\') {
            out += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i += 2;
            continue;
        }
        if (i + 1 >= text.size() || text[i + 1] != 'x')
            return std::nullopt;
        i += 2;
        const std::optional<std::uint32_t> value = ReadHex(text, i);
        // ReadHex accepts up to 32 bits, but one escape here stands for a single byte.
        if (!value || *value > 0xFF)
            return std::nullopt;
        out += static_cast<char>(*value);
    }
    return out;
}

} // namespace velor::svg

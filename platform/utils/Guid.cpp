/*
 * Converts GUID text to its 16 bytes and back. Both Parse overloads run one template, which stores
 * the bytes in the order their digits are written, so ToString can print them straight through, in
 * lower case and without braces. Text of any other shape gives a default Guid rather than an
 * error.
 */
#include "host/utils/Guid.h"

#include "platform/utils/Text.h"

#include <fmt/format.h>

#include <cstring>

namespace VlrUtils {
namespace {

template <class Char> Guid ParseText(std::basic_string_view<Char> text) {
    // The braced form is the 36 characters plus two; a lone brace leaves a wrong length or a bad
    // digit and is refused below.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return {};
    std::array<std::uint8_t, 16> bytes{};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < 36;) {
        // Dashes follow 8, 4, 4 and 4 digits. Each group is even, so text[i + 1] below never falls
        // on a dash position or past index 35.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return {};
            ++i;
            continue;
        }
        const int high = velor::HexDigitValue(text[i]);
        const int low = velor::HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    Guid guid;
    static_assert(sizeof(guid) == sizeof(bytes));
    std::memcpy(&guid, bytes.data(), bytes.size());
    return guid;
}

} // namespace

Guid Guid::Parse(std::wstring_view text) {
    return ParseText(text);
}
Guid Guid::Parse(std::string_view text) {
    return ParseText(text);
}

std::wstring Guid::ToString() const {
    if (IsEmpty())
        return {};
    const auto& b = bytes_;
    const std::string text = fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}"
                                         "{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                                         b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9],
                                         b[10], b[11], b[12], b[13], b[14], b[15]);
    return std::wstring(text.begin(), text.end());
}

} // namespace VlrUtils

#include "platform/utils/ControlText.h"

#include <fmt/format.h>

#include <cstdint>

namespace velor {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The controls beyond the one-byte ones: C1, and the bidirectional marks (U+061C, U+200E,
// U+200F), embeddings and overrides (U+202A-U+202E) and isolates (U+2066-U+2069).
constexpr Range kLongControls[] = {
    {0x80, 0x9f}, {0x61c, 0x61c}, {0x200e, 0x200f}, {0x202a, 0x202e}, {0x2066, 0x2069}};

/// What the text's first bytes say of one character: the code points it can still become (one,
/// when all its bytes are there), and how many bytes it takes. Length 0: no sequence of two or
/// three bytes starts there.
struct Prefix {
    char32_t low = 0;
    char32_t high = 0;
    std::size_t length = 0;
    bool complete = false;
};

Prefix ReadPrefix(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    Prefix prefix;
    if ((lead & 0xe0) == 0xc0)
        prefix.length = 2;
    else if ((lead & 0xf0) == 0xe0)
        prefix.length = 3;
    else
        return {};
    char32_t value = lead & (prefix.length == 2 ? 0x1f : 0x0f);
    std::size_t read = 1;
    for (; read < prefix.length && read < text.size(); ++read) {
        const auto next = static_cast<unsigned char>(text[read]);
        if ((next & 0xc0) != 0x80)
            return {};
        value = value << 6 | (next & 0x3f);
    }
    const std::size_t missing = 6 * (prefix.length - read);
    prefix.low = value << missing;
    prefix.high = prefix.low | ((char32_t{1} << missing) - 1);
    prefix.complete = missing == 0;
    return prefix;
}

bool MayBeLongControl(const Prefix& prefix) {
    for (const Range& range : kLongControls)
        if (prefix.low <= range.last && range.first <= prefix.high)
            return true;
    return false;
}

bool IsByteControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

std::size_t ControlLength(std::string_view text) {
    if (text.empty())
        return 0;
    if (IsByteControl(static_cast<unsigned char>(text[0])))
        return 1;
    const Prefix prefix = ReadPrefix(text);
    return prefix.complete && MayBeLongControl(prefix) ? prefix.length : 0;
}

bool BeginsControl(std::string_view text) {
    if (text.empty())
        return false;
    const Prefix prefix = ReadPrefix(text);
    return prefix.length > 0 && !prefix.complete && MayBeLongControl(prefix);
}

std::string EscapedControl(std::string_view control) {
    if (control.size() == 1)
        return fmt::format("\\x{:02x}", static_cast<unsigned char>(control[0]));
    return fmt::format("\\u{:04x}", static_cast<std::uint32_t>(ReadPrefix(control).low));
}

std::string EscapeControls(std::string_view text, bool keepLines) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ControlLength(text.substr(i));
        if (length == 0 || (keepLines && (text[i] == '\n' || text[i] == '\t'))) {
            out.push_back(text[i++]);
            continue;
        }
        out += EscapedControl(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace velor

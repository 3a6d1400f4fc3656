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

bool IsLongControl(char32_t c) {
    for (const Range& range : kLongControls)
        if (range.first <= c && c <= range.last)
            return true;
    return false;
}

bool IsByteControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

/// How the bytes at the start of the text read as one UTF-8 character: its length, how many of
/// its bytes are there and right, and its code point once all are.
struct Sequence {
    std::size_t length = 0; // 0: the first byte begins no character
    std::size_t valid = 0;  // bytes there that fit
    char32_t value = 0;
};

Sequence ReadSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    Sequence sequence;
    // The range the second byte must be in, which rules out overlong forms, surrogates and what
    // lies beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        sequence.length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        sequence.length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        sequence.length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return {};
    }
    sequence.value = lead & (0x7f >> sequence.length);
    sequence.valid = 1;
    for (; sequence.valid < sequence.length && sequence.valid < text.size(); ++sequence.valid) {
        const auto next = static_cast<unsigned char>(text[sequence.valid]);
        if (sequence.valid == 1 ? next < low || next > high : (next & 0xc0) != 0x80)
            break;
        sequence.value = sequence.value << 6 | (next & 0x3f);
    }
    return sequence;
}

} // namespace

LeadingCharacter FirstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {1, IsByteControl(lead)};
    const Sequence sequence = ReadSequence(text);
    if (sequence.length == 0 || sequence.valid < sequence.length)
        return {1, true};
    return {sequence.length, IsLongControl(sequence.value)};
}

bool CutShortCharacter(std::string_view text) {
    if (text.empty())
        return false;
    const Sequence sequence = ReadSequence(text);
    return sequence.valid == text.size() && sequence.valid < sequence.length;
}

std::string EscapedControl(std::string_view control) {
    if (control.size() == 1)
        return fmt::format("\\x{:02x}", static_cast<unsigned char>(control[0]));
    return fmt::format("\\u{:04x}", static_cast<std::uint32_t>(ReadSequence(control).value));
}

std::string EscapeControls(std::string_view text, bool keepLines) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const LeadingCharacter c = FirstCharacter(text.substr(i));
        if (!c.writtenOut || (keepLines && (text[i] == '\n' || text[i] == '\t')))
            out.append(text.substr(i, c.length));
        else
            out += EscapedControl(text.substr(i, c.length));
        i += c.length;
    }
    return out;
}

} // namespace velor

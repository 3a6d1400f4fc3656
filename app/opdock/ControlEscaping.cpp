/*
 * Filters text on its way to another stream buffer, replacing control characters by a
 * four-character escape. No put area is ever set, so single characters arrive in overflow, which
 * hands them to xsputn, where all escaping happens.
 */
#include "app/opdock/ControlEscaping.h"

#include <array>

namespace opdock {
namespace {

bool IsControl(unsigned char c) {
    return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7f;
}

} // namespace

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

// Returns how many source characters were dealt with, not how many were written. For "a", 0x1b,
// "b" it sends "a", then `\x1b`, then "b", and returns 3 although six characters went out.
std::streamsize ControlEscapingBuffer::xsputn(const char* text, std::streamsize count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::streamsize plain = 0; // the run of ordinary characters not yet passed on
    for (std::streamsize i = 0; i < count; ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, give a valid index into kHex and
        // pass unescaped.
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsControl(c))
            continue;
        if (i > plain && target_->sputn(text + plain, i - plain) != i - plain)
            return plain;
        const std::array<char, 4> escaped{'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        if (target_->sputn(escaped.data(), 4) != 4)
            return i;
        plain = i + 1;
    }
    if (count > plain && target_->sputn(text + plain, count - plain) != count - plain)
        return plain;
    return count;
}

} // namespace opdock

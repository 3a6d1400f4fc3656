/*
 * Converts between base64 text and bytes. Decoding collects six bits per character and gives out a
 * byte whenever eight are there; encoding turns three bytes at a time into four digits. The
 * decoder also takes '-' and '_' for the last two digits, which the encoder does not write.
 */
#include "platform/svg/Base64.h"

#include "platform/svg/SvgNumbers.h"

namespace velor::svg {
namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

} // namespace

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    bool padded = false;
    for (const char c : text) {
        if (IsBlank(c))
            continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = Sextet(c);
        // After the first '=' only blanks and more '=' may follow.
        if (v < 0 || padded)
            return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // For "TWE" the values 19 and 22 make 1238 in 12 bits: 1238 >> 4 gives 77, and 6 stays
        // behind in 4 bits for the next character.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero: the single byte 77 gives the digits 'T' and 'Q', then "==".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        out.push_back(kDigits[(group >> 18) & 63]);
        out.push_back(kDigits[(group >> 12) & 63]);
        out.push_back(left > 1 ? kDigits[(group >> 6) & 63] : '=');
        out.push_back(left > 2 ? kDigits[group & 63] : '=');
    }
    return out;
}

} // namespace velor::svg

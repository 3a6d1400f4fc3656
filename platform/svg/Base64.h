#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor::svg {

/// The bytes of base64 text (RFC 4648, blanks anywhere, padding optional); nullopt for any other
/// character. Data addresses of images are written this way.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
/// The base64 text of bytes (RFC 4648, padded, no line breaks), as data addresses take them.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

} // namespace velor::svg

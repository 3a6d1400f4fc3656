#pragma once

#include <cstdint>

namespace Framework::Theme {

/// A colour of the host's theme. The value is laid out 0xRRGGBBAA: red in the high byte, alpha in
/// the low byte (0xFF opaque).
struct ARGB {
    std::uint32_t value = 0;

    constexpr ARGB() = default;
    constexpr explicit ARGB(std::uint32_t rgba) : value(rgba) {}

    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(value >> 24); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(value >> 16); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(value >> 8); }
    constexpr std::uint8_t Alpha() const { return static_cast<std::uint8_t>(value); }

    /// An opaque colour from 0xRRGGBB.
    static constexpr ARGB FromRGB(std::uint32_t rgb) { return ARGB((rgb << 8) | 0xFFu); }

    constexpr bool operator==(const ARGB&) const = default;
};

} // namespace Framework::Theme

#pragma once

#include <array>
#include <cstdint>

/// The colour models of a colour specification.
enum class CLR_MODEL : std::uint32_t {
    RGB = 0,
    CMYK = 1,
    Grayscale = 2,
};

/// A colour specification: a model and its components, each 0 to 255 (RGB: red, green, blue;
/// CMYK: cyan, magenta, yellow, black; grayscale: the level in the first component).
struct CLR_COLORSPEC {
    CLR_MODEL model = CLR_MODEL::RGB;
    std::array<std::uint8_t, 4> components{};

    bool operator==(const CLR_COLORSPEC&) const = default;

    /// The colour as 0xRRGGBB on screen.
    std::uint32_t ToRGB() const {
        const auto& c = components;
        switch (model) {
        case CLR_MODEL::CMYK: {
            auto channel = [&](std::uint8_t v) {
                return static_cast<std::uint32_t>((255 - v) * (255 - c[3]) / 255);
            };
            return channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
        }
        case CLR_MODEL::Grayscale:
            return std::uint32_t{c[0]} << 16 | std::uint32_t{c[0]} << 8 | c[0];
        case CLR_MODEL::RGB:
            break;
        }
        return std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
    }
};

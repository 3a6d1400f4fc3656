#pragma once

#include <cstdint>

/// A rectangle by its four edges (the host's rectangle value type). Nothing keeps left below right
/// or top below bottom: a flipped rectangle is a valid value.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int64_t Width() const { return std::int64_t{right} - left; }
    std::int64_t Height() const { return std::int64_t{bottom} - top; }
    bool operator==(const CRect&) const = default;
};

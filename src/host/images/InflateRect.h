#pragma once

#include "host/geometry/CRect.h"

#include <cstdint>

/// Moves the left and right edges of rect dx outward and the top and bottom edges dy outward
/// (negative values shrink it). Answers false, changing nothing, for a null rect or an edge that
/// would leave the 32-bit range.
inline bool InflateRect(CRect* rect, std::int32_t dx, std::int32_t dy) {
    if (!rect)
        return false;
    const std::int64_t left = std::int64_t{rect->left} - dx;
    const std::int64_t top = std::int64_t{rect->top} - dy;
    const std::int64_t right = std::int64_t{rect->right} + dx;
    const std::int64_t bottom = std::int64_t{rect->bottom} + dy;
    constexpr std::int64_t low = INT32_MIN;
    constexpr std::int64_t high = INT32_MAX;
    for (std::int64_t edge : {left, top, right, bottom})
        if (edge < low || edge > high)
            return false;
    *rect = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
             static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    return true;
}

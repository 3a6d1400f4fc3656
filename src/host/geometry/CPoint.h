#pragma once

#include <cstdint>

/// A point in document coordinates (the host's point value type).
struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const CPoint&) const = default;
};

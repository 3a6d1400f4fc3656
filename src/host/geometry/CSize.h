#pragma once

#include <cstdint>

/// A width and a height (the host's size value type).
struct CSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const CSize&) const = default;
};

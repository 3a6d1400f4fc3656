#pragma once

#include <cstdint>

namespace WindowPainter {

/// What a painter needs to know of the surface it paints on: how many pixels make an inch.
class IMetrics {
public:
    virtual ~IMetrics();

    /// Pixels per inch; 96 is the size images are designed at.
    virtual std::int32_t GetDPI() const = 0;
};

} // namespace WindowPainter

#pragma once

#include "platform/document/Document.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace velor {

/// A drawing made in code, for benchmarks and load tests: many objects of a few kinds.
struct LargeDrawingSpec {
    /// Objects in the drawing (group objects not counted).
    std::size_t objects = 1'000'000;
    /// The (class code, type code) of the objects, used in turn.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kinds = {{1, 1}, {1, 2}, {1, 3}};
    /// Every n-th object is locked (0: none).
    std::size_t lockEvery = 0;
    /// Every n-th object is hidden (0: none).
    std::size_t hideEvery = 0;
    /// Put the objects into groups of this many (0: all at the top level).
    std::size_t groupSize = 0;
    /// Give every object a style with a fill (costs memory: about 300 bytes an object).
    bool styles = false;
    /// Select every top-level object.
    bool selectAll = true;
};

/// Ids are "o<n>" for objects and "g<n>" for groups, counting from 0. Text objects get a short
/// text, bitmaps a 64 x 64 RGB raster (facts only), polygons a five-pointed star every other one.
std::unique_ptr<Document> BuildLargeDrawing(const LargeDrawingSpec& plan);

} // namespace velor

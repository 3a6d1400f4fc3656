#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class WNodeHandle;

/// Where an object sits in the logical structure of the drawing.
struct WLogObjPath {
    /// The object's nesting: the index at each level, outermost first, unused levels 0.
    std::array<std::uint32_t, 14> levels{};
    std::uint32_t depth = 0;
    /// Non-zero when the object is a part of a logical path (a bitmap inside a clipped or linked
    /// whole) rather than an object in its own right.
    std::uint32_t logicalPathFlags = 0;
};
static_assert(offsetof(WLogObjPath, logicalPathFlags) == 60);

/// The object's logical path; a null node gives the empty record.
WLogObjPath OBAGetLogObjPath(WNodeHandle* node);

#pragma once

#include <cstdint>

class WNodeHandle;

/// The shape data of a polygon object. The caller initialises it to 5, 0, 1, 0 (the values the
/// host's polygon tool starts from); SYMPGetPropData overwrites it from the object.
struct SYMPOLY_PROP_DATA {
    std::int32_t sides = 5;
    std::int32_t sharpness = 0;
    /// Non-zero when the points are drawn as a star.
    std::int32_t star = 1;
    /// Non-zero when the star's points are joined across (a complex star).
    std::int32_t complexStar = 0;

    bool IsStar() const { return star != 0; }
    bool IsComplexStar() const { return complexStar != 0; }
};

/// Fills data from a polygon object (type code 20) and answers non-zero; any other object leaves
/// data as it was and answers 0.
std::int32_t SYMPGetPropData(SYMPOLY_PROP_DATA& data, WNodeHandle* node);

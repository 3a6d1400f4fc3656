#pragma once

#include "host/geometry/CPoint.h"
#include "host/geometry/CRect.h"

#include <string>

class WPrefsDoc;

namespace Summary {

/// A pixel resolution as the unit conversion takes it: truncated toward zero to a whole number
/// of 32 bits. A negative or non-finite resolution counts as 0, one beyond 32 bits as the largest.
double WholeResolution(double resolution);

/// The geometry texts of the summary.
struct GeometryTexts {
    std::wstring dimension;
    std::wstring center;
    std::wstring rotationCenter;
};

/// The size and centre of the selection box and the rotation centre, in the ruler units of a
/// document with these preferences. The width is in the horizontal unit and the height in the
/// vertical one; both coordinates of a point are in the horizontal unit, counted from the
/// drawing origin.
GeometryTexts MakeGeometryTexts(const WPrefsDoc& prefs, const CRect& box, CPoint rotationCenter);

} // namespace Summary

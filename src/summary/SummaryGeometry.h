#pragma once

#include "host/geometry/CPoint.h"
#include "host/geometry/CRect.h"
#include "host/units/Units.h"
#include "summary/ResourceTexts.h"
#include "summary/TextTemplate.h"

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

/// Makes the geometry texts again and again with what it keeps between calls: the resource texts
/// of the current module, split once, and buffers for the numbers and the parts, so that a
/// summary update allocates nothing once the buffers have grown.
class GeometryFormatter {
public:
    GeometryFormatter();

    /// The size and centre of the selection box and the rotation centre, in the ruler units of a
    /// document with these preferences, written over texts. The width is in the horizontal unit
    /// and the height in the vertical one; both coordinates of a point are in the horizontal
    /// unit, counted from the drawing origin.
    void Make(const WPrefsDoc& prefs, const CRect& box, CPoint rotationCenter,
              GeometryTexts& texts);

private:
    void AppendPoint(CPoint point, std::wstring& out);

    ResourceTexts texts_;
    TextTemplate width_, height_, dimension_, point_;
    // What one call works with, kept for the next.
    std::wstring xName_, yName_, first_, second_, firstPart_, secondPart_;
    CPoint origin_;
    double scale_ = 1.0;
    double xResolution_ = 0.0;
    UNIT_CODE xUnit_ = UNIT_CODE::Inches;
};

/// The same texts from a formatter of their own.
GeometryTexts MakeGeometryTexts(const WPrefsDoc& prefs, const CRect& box, CPoint rotationCenter);

} // namespace Summary

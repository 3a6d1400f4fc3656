#pragma once

#include "host/geometry/CPoint.h"
#include "host/units/Units.h"

/// The preferences of one document.
class WPrefsDoc {
public:
    UNIT_CODE GetXRulerUnits() const { return xUnits_; }
    UNIT_CODE GetYRulerUnits() const { return yUnits_; }
    /// Drawing scale: a document length times this is the real-world length.
    double GetWorldScale() const { return worldScale_; }
    /// Pixels per inch, for lengths shown in pixels.
    double GetHPixelResolution() const { return hResolution_; }
    double GetVPixelResolution() const { return vResolution_; }
    /// The point the rulers count from, in document coordinates.
    CPoint GetDrawingOrigin() const { return origin_; }

    void SetRulerUnits(UNIT_CODE x, UNIT_CODE y) { xUnits_ = x, yUnits_ = y; }
    void SetWorldScale(double scale) { worldScale_ = scale; }
    void SetPixelResolution(double h, double v) { hResolution_ = h, vResolution_ = v; }
    void SetDrawingOrigin(CPoint origin) { origin_ = origin; }

private:
    UNIT_CODE xUnits_ = UNIT_CODE::Millimeters;
    UNIT_CODE yUnits_ = UNIT_CODE::Millimeters;
    double worldScale_ = 1.0;
    double hResolution_ = 96.0;
    double vResolution_ = 96.0;
    CPoint origin_;
};

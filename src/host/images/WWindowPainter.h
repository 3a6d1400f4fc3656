#pragma once

#include "host/geometry/CRect.h"
#include "host/images/ARGB.h"

namespace Framework {
class IDeviceContext;
}
namespace WindowPainter {
class IMetrics;
}

/// Paints simple shapes into a device context, in its pixels. Colours are blended over what is
/// there by their alpha. A null context, or an empty or inverted rectangle, paints nothing.
class WWindowPainter {
public:
    /// metrics must outlive the painter.
    explicit WWindowPainter(const WindowPainter::IMetrics& metrics) : metrics_(metrics) {}

    const WindowPainter::IMetrics& GetMetrics() const { return metrics_; }

    /// Fills rect (right and bottom exclusive).
    void FillSolidRect(Framework::IDeviceContext* dc, const CRect& rect,
                       Framework::Theme::ARGB color) const;
    /// The ellipse inscribed in rect: its inside in fill, its outline lineWidth pixels wide,
    /// centred on the ellipse, in line. A pixel belongs to a part when its centre lies inside it.
    void DazoEllipse(Framework::IDeviceContext* dc, const CRect& rect, float lineWidth,
                     Framework::Theme::ARGB line, Framework::Theme::ARGB fill) const;

private:
    const WindowPainter::IMetrics& metrics_;
};

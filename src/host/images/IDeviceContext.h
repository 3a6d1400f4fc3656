#pragma once

#include "host/geometry/CRect.h"

namespace WindowPainter {
class IMetrics;
}

namespace Framework {

/// The surface images are drawn on (the host's device context).
class IDeviceContext {
public:
    virtual ~IDeviceContext();

    /// The metrics of the surface; they live as long as the context.
    virtual const WindowPainter::IMetrics& GetMetrics() const = 0;
    /// The part of the surface that can be drawn on, in its pixels.
    virtual CRect GetClipBox() const = 0;
};

} // namespace Framework

#pragma once

#include "host/images/IDeviceContext.h"
#include "platform/images/DpiMetrics.h"
#include "platform/images/RgbaRaster.h"

#include <cstdint>

namespace velor::images {

/// A device context drawing into a raster of its own, shown at a given resolution.
class RasterContext final : public Framework::IDeviceContext {
public:
    /// Throws std::length_error for a raster past RgbaRaster's limits.
    RasterContext(std::int32_t width, std::int32_t height, std::int32_t dpi,
                  std::uint32_t fill = 0);

    const WindowPainter::IMetrics& GetMetrics() const override { return metrics_; }
    CRect GetClipBox() const override { return raster_.Bounds(); }

    RgbaRaster& Raster() { return raster_; }
    const RgbaRaster& Raster() const { return raster_; }
    std::int32_t Dpi() const { return metrics_.GetDPI(); }

private:
    RgbaRaster raster_;
    DpiMetrics metrics_;
};

/// The raster behind a device context; null for a context that is not a RasterContext.
RgbaRaster* RasterOf(Framework::IDeviceContext* dc);

} // namespace velor::images

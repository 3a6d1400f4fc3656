/*
 * Sets up a device context's raster and resolution, and gets the raster back from a plain
 * IDeviceContext pointer by checking its dynamic type; a null pointer gives null.
 */
#include "platform/images/RasterContext.h"

namespace velor::images {

RasterContext::RasterContext(std::int32_t width, std::int32_t height, std::int32_t dpi,
                             std::uint32_t fill)
    : raster_(width, height, fill), metrics_(dpi) {}

RgbaRaster* RasterOf(Framework::IDeviceContext* dc) {
    auto* context = dynamic_cast<RasterContext*>(dc);
    return context ? &context->Raster() : nullptr;
}

} // namespace velor::images

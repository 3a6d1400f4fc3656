#include "platform/images/ImageRendering.h"

#include "host/images/IImage.h"
#include "host/images/ImageListBase.h"
#include "platform/images/RasterContext.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velor::images {

RgbaRaster RenderImage(Framework::IImage& image, std::int32_t dpi, std::optional<CSize> size) {
    if (dpi < MinRenderDpi || dpi > MaxRenderDpi)
        throw std::invalid_argument("a resolution of " + std::to_string(dpi) +
                                    " pixels per inch is outside 1 to 9600");
    CSize pixels;
    if (size) {
        if (size->cx < 1 || size->cy < 1)
            throw std::invalid_argument("an image needs at least one pixel each way");
        pixels = *size;
    } else {
        auto scaled = [dpi](std::int32_t side) {
            const std::int64_t s = (std::int64_t{side} * dpi + 48) / 96;
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(s, 1, RgbaRaster::MaxSide + 1));
        };
        pixels = {scaled(image.GetWidth()), scaled(image.GetHeight())};
    }
    RasterContext context(pixels.cx, pixels.cy, dpi);
    image.Dazo(&context, context.GetClipBox(), Framework::DazoPlacement::Center,
               Framework::DazoEffect::Normal);
    return std::move(context.Raster());
}

std::optional<RgbaRaster> RenderListEntry(Framework::ImageListBase& list, std::wstring_view name,
                                          std::int32_t dpi, std::optional<CSize> size) {
    Framework::IImage* image = list.GetItem(name);
    if (!image)
        return std::nullopt;
    // Held for the drawing, in case drawing makes the list let go of it.
    image->AddRef();
    struct Releaser {
        Framework::IImage* image;
        ~Releaser() { image->Release(); }
    } hold{image};
    return RenderImage(*image, dpi, size);
}

} // namespace velor::images

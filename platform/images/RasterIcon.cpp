/*
 * Takes an icon's pixels from the icon library and draws them into a raster context.
 * Dazo2ImageList finds the strip cell and passes it as the rectangle to an inherited Dazo
 * overload.
 */
#include "platform/images/RasterIcon.h"

#include "platform/images/IconLibrary.h"
#include "platform/images/ImageStrip.h"
#include "platform/images/PixelPlacement.h"
#include "platform/images/RasterContext.h"

namespace velor::images {

bool RasterIcon::Load(std::wstring_view key, std::uint32_t) {
    auto found = IconLibrary::Instance().Find(key);
    // A failed load leaves the pixels of an earlier one in place.
    if (!found)
        return false;
    pixels_ = std::move(*found);
    return true;
}

void RasterIcon::Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) {
    if (!SanitizeDazoParams(dc, params, Framework::DazoRequirement::All) || !IsValid())
        return;
    RgbaRaster* target = RasterOf(dc);
    if (!target)
        return;
    // An effect set through OverrideEffect wins over the caller's; Default stands for no override.
    const std::uint32_t effect =
        effect_ != Framework::DazoEffect::Default ? effect_ : params.effect;
    DrawPixels(*target, pixels_, PlacePixels(pixels_.Width(), pixels_.Height(), params), effect);
}

bool RasterIcon::Dazo2ImageList(Framework::IDeviceContext* strip, std::int32_t index) {
    const auto cell = StripCell(strip, *this, index);
    if (!cell)
        return false;
    Dazo(strip, *cell, Framework::DazoPlacement::Center, Framework::DazoEffect::Normal);
    // True means that the index has a cell; Dazo itself reports nothing back.
    return true;
}

} // namespace velor::images

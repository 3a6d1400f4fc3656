/*
 * Defines a reference-counted bitmap around one raster of icon pixels. The size, memory use and
 * validity it reports are all read from that raster, so they change together when Load replaces
 * it.
 */
#pragma once

#include "host/images/IBitmap.h"
#include "host/images/RefCountHelper.h"
#include "platform/images/RgbaRaster.h"

namespace velor::images {

/// An icon of the icon library: empty until loaded by key, then its pixels, drawn scaled to the
/// target's resolution.
class RasterIcon final : public VlrUtils::refcount_helper<RasterIcon, Framework::IBitmap, 0, 1> {
public:
    RasterIcon() = default;

    bool Load(std::wstring_view key, std::uint32_t flags) override;

    using IImage::Dazo;
    void Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) override;
    bool ProcessMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
    void OnStateChange(std::uint32_t state) override { state_ = state; }
    bool Dazo2ImageList(Framework::IDeviceContext* strip, std::int32_t index) override;
    // The unscaled design size: Dazo and StripCell apply the resolution themselves, so scaling
    // here would count it twice.
    std::int32_t GetWidth() const override { return pixels_.Width(); }
    std::int32_t GetHeight() const override { return pixels_.Height(); }
    // Four bytes per pixel, so a 16 x 16 icon reports 1024.
    std::size_t GetSizeInBytes() const override { return pixels_.Pixels().size() * 4; }
    bool IsValid() const override { return pixels_.Width() > 0; }
    double GetAngle() const override { return angle_; }
    void SetAngle(double degrees) override { angle_ = degrees; }
    void OverrideEffect(std::uint32_t effect) override { effect_ = effect; }
    bool CanBeDeleted() const override { return true; }

    const RgbaRaster& Pixels() const { return pixels_; }

private:
    // Private, so outside code cannot delete an icon through this type or keep one on the stack;
    // its lifetime is left to the reference count.
    ~RasterIcon() override = default;

    RgbaRaster pixels_;
    double angle_ = 0.0;
    std::uint32_t state_ = 0;
    // While this is Default, the effect in the drawing parameters applies.
    std::uint32_t effect_ = Framework::DazoEffect::Default;
};

} // namespace velor::images

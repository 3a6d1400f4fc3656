#pragma once

#include "host/images/IImage.h"
#include "host/images/RefCountHelper.h"

#include <cstdint>

namespace Framework {

/// An image painted in code at whatever size and resolution it is asked for: derived classes
/// supply the drawing, this class the rest of IImage.
class FlexibleImage : public VlrUtils::refcount_helper<FlexibleImage, IImage, 0, 1> {
public:
    /// The size the image is designed at, in pixels at 96 pixels per inch.
    explicit FlexibleImage(std::int32_t width = 16, std::int32_t height = 16);

    using IImage::Dazo;
    bool ProcessMessage(std::uint32_t message, std::uintptr_t wParam,
                        std::intptr_t lParam) override;
    void OnStateChange(std::uint32_t state) override;
    bool Dazo2ImageList(IDeviceContext* strip, std::int32_t index) override;
    std::int32_t GetWidth() const override { return width_; }
    std::int32_t GetHeight() const override { return height_; }
    std::size_t GetSizeInBytes() const override;
    bool IsValid() const override { return width_ > 0 && height_ > 0; }
    double GetAngle() const override { return angle_; }
    void SetAngle(double degrees) override { angle_ = degrees; }
    void OverrideEffect(std::uint32_t effect) override { effect_ = effect; }
    bool CanBeDeleted() const override { return true; }

    std::uint32_t GetState() const { return state_; }
    /// The effect a drawing with these parameters shows: the override, else the parameters'.
    std::uint32_t EffectFor(const DazoParams& params) const;

protected:
    ~FlexibleImage() override;

private:
    std::int32_t width_;
    std::int32_t height_;
    double angle_ = 0.0;
    std::uint32_t state_ = 0;
    std::uint32_t effect_ = DazoEffect::Default;
};

} // namespace Framework

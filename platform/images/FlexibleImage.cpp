#include "host/images/FlexibleImage.h"

#include "host/images/IDeviceContext.h"
#include "platform/images/ImageStrip.h"

namespace Framework {

FlexibleImage::FlexibleImage(std::int32_t width, std::int32_t height)
    : width_(width), height_(height) {}

FlexibleImage::~FlexibleImage() = default;

bool FlexibleImage::ProcessMessage(std::uint32_t, std::uintptr_t, std::intptr_t) {
    return false; // painted images do not react to input
}

void FlexibleImage::OnStateChange(std::uint32_t state) {
    state_ = state;
}

bool FlexibleImage::Dazo2ImageList(IDeviceContext* strip, std::int32_t index) {
    const auto cell = velor::images::StripCell(strip, *this, index);
    if (!cell)
        return false;
    Dazo(strip, *cell, DazoPlacement::Center, DazoEffect::Normal);
    return true;
}

std::size_t FlexibleImage::GetSizeInBytes() const {
    if (!IsValid())
        return 0;
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
}

std::uint32_t FlexibleImage::EffectFor(const DazoParams& params) const {
    if (effect_ != DazoEffect::Default)
        return effect_;
    return params.effect == DazoEffect::Default ? DazoEffect::Normal : params.effect;
}

} // namespace Framework

/*
 * Loads up to two icons by key, holds one reference to each until destruction, and draws those
 * that loaded side by side in the given rectangle.
 */
#include "internet/MultiIconImage.h"

#include "host/images/IBitmap.h"
#include "host/images/ImageListBase.h"

#include <algorithm>
#include <cstdint>

namespace {

// Two 16-pixel icons and the 1-pixel gap between them, at 96 pixels per inch.
constexpr std::int32_t kDesignWidth = 33;
constexpr std::int32_t kDesignHeight = 16;

// The caller owns the bitmap returned and must release it; one that fails to load is released
// here.
Framework::IBitmap* LoadIcon(std::wstring_view key) {
    if (key.empty())
        return nullptr;
    Framework::IBitmap* icon = Framework::ImageListBase::CreateNewIcon();
    if (icon && !icon->Load(key, 0)) {
        icon->Release();
        icon = nullptr;
    }
    return icon;
}

} // namespace

MultiIconImage::MultiIconImage(std::wstring_view leftKey, std::wstring_view rightKey)
    : Framework::FlexibleImage(kDesignWidth, kDesignHeight) {
    left_ = LoadIcon(leftKey);
    right_ = LoadIcon(rightKey);
}

MultiIconImage::~MultiIconImage() {
    if (right_)
        right_->Release();
    if (left_)
        left_->Release();
}

void MultiIconImage::Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) {
    if (!SanitizeDazoParams(dc, params, 7))
        return;
    const CRect r = params.rect;
    const std::int32_t dpi = params.dpi;
    // Whole pixels: 1 below 192 dpi, 2 at 192, 3 at 288.
    const std::int32_t gap = dpi < 192 ? 1 : dpi / 96;
    const auto half = static_cast<std::int32_t>(r.Width() / 2);
    CRect rightRect = r;
    // At 96 dpi a cell from 0 to 33 gives half 16: the right icon spans 17 to 33, the left 0 to
    // 16.
    rightRect.left = r.right - half;
    CRect leftRect = r;
    // Worked out in 64 bits and clamped, so extreme coordinates cannot wrap around.
    leftRect.right = static_cast<std::int32_t>(
        std::max<std::int64_t>(std::int64_t{r.right} - half - gap, INT32_MIN));
    if (left_)
        left_->Dazo(dc, leftRect, 6, 1);
    if (right_)
        right_->Dazo(dc, rightRect, 6, 1);
}

// The key functions of the image interfaces, and the drawing entry points every image shares.
#include "host/images/IBitmap.h"
#include "host/images/IDeviceContext.h"
#include "host/images/IImage.h"
#include "host/images/IMetrics.h"

namespace WindowPainter {
IMetrics::~IMetrics() = default;
}

namespace Framework {

IDeviceContext::~IDeviceContext() = default;
IImage::~IImage() = default;
IBitmap::~IBitmap() = default;

namespace {
// Past this a size computed from the resolution would no longer fit the raster limits anyway.
constexpr std::int32_t kMaxDpi = 96 * 1024;
} // namespace

bool IImage::SanitizeDazoParams(IDeviceContext* dc, DazoParams& params,
                                std::uint32_t requirements) {
    if (!params.metrics && dc)
        params.metrics = &dc->GetMetrics();
    if (params.dpi <= 0 && params.metrics)
        params.dpi = params.metrics->GetDPI();
    if ((requirements & DazoRequirement::DeviceContext) && !dc)
        return false;
    if (requirements & DazoRequirement::Metrics) {
        if (!params.metrics)
            return false;
        const std::int32_t metricsDpi = params.metrics->GetDPI();
        if (metricsDpi <= 0 || metricsDpi > kMaxDpi || params.dpi <= 0 || params.dpi > kMaxDpi)
            return false;
    }
    if ((requirements & DazoRequirement::Area) &&
        (params.rect.Width() <= 0 || params.rect.Height() <= 0))
        return false;
    return true;
}

void IImage::Dazo(IDeviceContext* dc, const CRect& rect, std::uint32_t placement,
                  std::uint32_t effect) {
    DazoParams params;
    params.rect = rect;
    params.metrics = dc ? &dc->GetMetrics() : nullptr;
    params.dpi = params.metrics ? params.metrics->GetDPI() : 0;
    params.placement = placement;
    params.effect = effect;
    Dazo(dc, params);
}

} // namespace Framework

#include "summary/SummaryGeometry.h"

#include "host/document/WPrefsDoc.h"
#include "host/geometry/VlrMath.h"
#include "host/resources/Resources.h"
#include "host/units/Units.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace Summary {
namespace {

constexpr std::wstring_view kWidthKey = L"3b560d10-0405-4d38-8382-02ff353a38d7";
constexpr std::wstring_view kHeightKey = L"2843a375-b818-4b9b-8605-c94ecd35d739";
constexpr std::wstring_view kDimensionKey = L"e8e3a4e8-a720-437a-ad5e-e063425e785f";
constexpr std::wstring_view kPointKey = L"2a4ab404-e28d-41fc-8a1f-174fb7e7908f";

/// The unit name in the short form the summary shows.
constexpr std::int32_t kUnitNameForm = 4;
constexpr std::int32_t kDecimals = 2;

std::wstring Text(std::wstring_view key) {
    return Framework::Resources::GetString(key);
}

} // namespace

double WholeResolution(double resolution) {
    if (!std::isfinite(resolution) || resolution <= 0.0)
        return 0.0;
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    return resolution >= kLargest ? kLargest
                                  : static_cast<double>(static_cast<std::uint32_t>(resolution));
}

GeometryTexts MakeGeometryTexts(const WPrefsDoc& prefs, const CRect& box, CPoint rotationCenter) {
    using Framework::Resources::Format;
    const UNIT_CODE xUnit = prefs.GetXRulerUnits();
    const UNIT_CODE yUnit = prefs.GetYRulerUnits();
    const std::wstring xName = UNITGetUnitAsString(xUnit, kUnitNameForm);
    const std::wstring yName = UNITGetUnitAsString(yUnit, kUnitNameForm);
    const double scale = prefs.GetWorldScale();
    const double hRes = WholeResolution(prefs.GetHPixelResolution());
    const double vRes = WholeResolution(prefs.GetVPixelResolution());

    // 64-bit differences: the edges of a box may lie anywhere in the 32-bit range.
    const std::int64_t width = std::abs(box.Width());
    const std::int64_t height = std::abs(box.Height());
    const std::wstring widthNumber =
        UNITConvToUnitAndString(static_cast<double>(width) * scale, xUnit, hRes, kDecimals);
    const std::wstring heightNumber =
        UNITConvToUnitAndString(static_cast<double>(height) * scale, yUnit, vRes, kDecimals);

    const CPoint origin = prefs.GetDrawingOrigin();
    const auto pointText = [&](CPoint point) {
        const std::int64_t dx = std::int64_t{point.x} - origin.x;
        const std::int64_t dy = std::int64_t{point.y} - origin.y;
        const std::wstring x =
            UNITConvToUnitAndString(static_cast<double>(dx) * scale, xUnit, hRes, kDecimals);
        const std::wstring y =
            UNITConvToUnitAndString(static_cast<double>(dy) * scale, xUnit, hRes, kDecimals);
        return Format(Text(kPointKey), x, y, xName);
    };

    GeometryTexts texts;
    texts.dimension = Format(Text(kDimensionKey), Format(Text(kWidthKey), widthNumber, xName),
                             Format(Text(kHeightKey), heightNumber, yName));
    texts.center = pointText(VlrMath::GetRectCenter(box));
    texts.rotationCenter = pointText(rotationCenter);
    return texts;
}

} // namespace Summary

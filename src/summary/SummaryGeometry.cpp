/*
 * Turns a selection box and a rotation centre into the three geometry texts in a document's ruler
 * units. Make renews its templates when the resource module changed, then loads scale, resolution,
 * origin and unit names into members, and only then formats. AppendPoint reads those members, so
 * it must run after Make has set them. The number buffers are shared by the size and both points
 * and overwritten from one to the next.
 */
#include "summary/SummaryGeometry.h"

#include "host/document/WPrefsDoc.h"
#include "host/geometry/VlrMath.h"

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
// The values index the resource texts, so their order must be that of the keys in the constructor.
enum Text : std::size_t { Width, Height, Dimension, Point };

/// The unit name in the short form the summary shows.
constexpr std::int32_t kUnitNameForm = 4;
constexpr std::int32_t kDecimals = 2;

} // namespace

double WholeResolution(double resolution) {
    // Casting NaN or a double out of range to an unsigned integer is undefined, so those values
    // are settled before the cast. A resolution of 299.7 becomes 299.
    if (!std::isfinite(resolution) || resolution <= 0.0)
        return 0.0;
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    return resolution >= kLargest ? kLargest
                                  : static_cast<double>(static_cast<std::uint32_t>(resolution));
}

GeometryFormatter::GeometryFormatter()
    : texts_({kWidthKey, kHeightKey, kDimensionKey, kPointKey}) {}

void GeometryFormatter::Make(const WPrefsDoc& prefs, const CRect& box, CPoint rotationCenter,
                             GeometryTexts& texts) {
    if (texts_.Refresh()) {
        width_ = TextTemplate(texts_[Width]);
        height_ = TextTemplate(texts_[Height]);
        dimension_ = TextTemplate(texts_[Dimension]);
        point_ = TextTemplate(texts_[Point]);
    }
    const UNIT_CODE xUnit = prefs.GetXRulerUnits();
    const UNIT_CODE yUnit = prefs.GetYRulerUnits();
    xName_ = UNITGetUnitAsString(xUnit, kUnitNameForm);
    yName_ = UNITGetUnitAsString(yUnit, kUnitNameForm);
    scale_ = prefs.GetWorldScale();
    xUnit_ = xUnit;
    xResolution_ = WholeResolution(prefs.GetHPixelResolution());
    const double vRes = WholeResolution(prefs.GetVPixelResolution());
    origin_ = prefs.GetDrawingOrigin();

    // 64-bit differences: the edges of a box may lie anywhere in the 32-bit range.
    const std::int64_t width = std::abs(box.Width());
    const std::int64_t height = std::abs(box.Height());
    UNITConvToUnitAndString(static_cast<double>(width) * scale_, xUnit, xResolution_, kDecimals,
                            first_);
    UNITConvToUnitAndString(static_cast<double>(height) * scale_, yUnit, vRes, kDecimals, second_);
    firstPart_.clear();
    width_.AppendTo(firstPart_, {first_, xName_});
    secondPart_.clear();
    height_.AppendTo(secondPart_, {second_, yName_});
    texts.dimension.clear();
    dimension_.AppendTo(texts.dimension, {firstPart_, secondPart_});

    texts.center.clear();
    AppendPoint(VlrMath::GetRectCenter(box), texts.center);
    texts.rotationCenter.clear();
    AppendPoint(rotationCenter, texts.rotationCenter);
}

void GeometryFormatter::AppendPoint(CPoint point, std::wstring& out) {
    // Widened before subtracting: 2147483647 less an origin of -1 is 2147483648, which 32 bits
    // cannot hold.
    const std::int64_t dx = std::int64_t{point.x} - origin_.x;
    const std::int64_t dy = std::int64_t{point.y} - origin_.y;
    UNITConvToUnitAndString(static_cast<double>(dx) * scale_, xUnit_, xResolution_, kDecimals,
                            first_);
    UNITConvToUnitAndString(static_cast<double>(dy) * scale_, xUnit_, xResolution_, kDecimals,
                            second_);
    // Appends only; the caller empties the text first.
    point_.AppendTo(out, {first_, second_, xName_});
}

GeometryTexts MakeGeometryTexts(const WPrefsDoc& prefs, const CRect& box, CPoint rotationCenter) {
    GeometryFormatter formatter;
    GeometryTexts texts;
    formatter.Make(prefs, box, rotationCenter, texts);
    return texts;
}

} // namespace Summary

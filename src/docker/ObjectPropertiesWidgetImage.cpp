/*
 * Paints the small state marker of a style property, at a size and line width worked out from the
 * DPI. StateOfName turns an image name into a state; Dazo centres an odd-sized square in the
 * rectangle, fills it with a frame colour, insets it by the line width and paints the inside by
 * state. Geometry runs in 64 bits and is checked before narrowing, so a square that does not fit
 * is not drawn.
 */
#include "docker/ObjectPropertiesWidgetImage.h"

#include "host/images/IMetrics.h"
#include "host/images/InflateRect.h"
#include "host/images/Schemes.h"
#include "host/images/WWindowPainter.h"

#include <array>
#include <limits>
#include <utility>

namespace {

using Framework::Theme::ARGB;

// The first three are indices handed to Schemes::GetColor during each draw; the two fills are
// fixed ARGB values that skip that lookup.
constexpr std::size_t kFrameColor = 25;
constexpr std::size_t kEmptyFrameColor = 11;
constexpr std::size_t kFaceColor = 26;
constexpr ARGB kInheritedFill(0xD0FBB2FF);
constexpr ARGB kOverriddenFill(0x6BAAF3FF);

using NameTable = std::array<std::pair<std::wstring_view, std::uint32_t>, 4>;

const NameTable& ImageNames() {
    // Searched in this order.
    static const NameTable names{{{L"InheritedImage", InheritedState},
                                  {L"OverriddenImage", OverriddenState},
                                  {L"NoneImage", NoneState},
                                  {L"AmbiguousImage", AmbiguousState}}};
    return names;
}

bool FitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

ObjectPropertiesWidgetImage::~ObjectPropertiesWidgetImage() = default;

std::uint32_t ObjectPropertiesWidgetImage::StateOfName(std::wstring_view name) {
    for (const auto& [known, state] : ImageNames())
        if (known == name)
            return state;
    return UnknownState;
}

void ObjectPropertiesWidgetImage::Dazo(Framework::IDeviceContext* dc,
                                       Framework::DazoParams& params) {
    if (!SanitizeDazoParams(dc, params, 7))
        return;
    // The constructor takes any number, so this stops UnknownState and everything above it before
    // any geometry is worked out.
    if (state_ > AmbiguousState)
        return;

    const std::int64_t d = params.metrics->GetDPI();
    // Seven pixels at 96 DPI, at least one, and made odd so that a middle pixel exists: 96 DPI
    // gives 7, 144 gives 10 and then 11, 192 gives 14 and then 15.
    std::int64_t size = d * 7 >= 192 ? d * 7 / 96 : 1;
    if (size % 2 == 0)
        ++size;
    // Whole pixels, rounded down: 1 below 192 DPI, 2 from 192, 3 from 288.
    const std::int64_t line = d >= 192 ? d / 96 : 1;
    const std::int64_t half = line / 2;

    // The square in the middle of the rectangle; the odd pixel of the margin goes right and down.
    const CRect& r = params.rect;
    // A rectangle 16 wide around a square of 7 leaves 9: 4 go left and 5 right, so the width stays
    // exactly 7.
    const std::int64_t marginX = r.Width() - size;
    const std::int64_t marginY = r.Height() - size;
    const std::int64_t left = r.left + marginX / 2;
    const std::int64_t right = r.right - (marginX - marginX / 2);
    const std::int64_t top = r.top + marginY / 2;
    const std::int64_t bottom = r.bottom - (marginY - marginY / 2);
    if (!FitsInt32(left) || !FitsInt32(right) || !FitsInt32(top) || !FitsInt32(bottom) ||
        !FitsInt32(line))
        return;
    CRect square{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                 static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};

    const WWindowPainter painter(*params.metrics);
    const ARGB frame = WindowPainter::Schemes::GetColor(kFrameColor);
    const auto inset = static_cast<std::int32_t>(line);

    switch (state_) {
    case InheritedState: {
        painter.FillSolidRect(dc, square, frame);
        InflateRect(&square, -inset, -inset);
        // The strips leave a bar of 1 + 2 * half pixels in the frame colour painted before. At 96
        // DPI the inside is 5 wide: 2, bar 1, 2. At 192 DPI it is 11 wide: 4, bar 3, 4.
        const std::int64_t w = square.Width();
        painter.FillSolidRect(dc,
                              {square.left, square.top,
                               static_cast<std::int32_t>(square.left + w / 2 - half),
                               square.bottom},
                              kInheritedFill);
        painter.FillSolidRect(dc,
                              {static_cast<std::int32_t>(square.left + 1 + w / 2 + half),
                               square.top, square.right, square.bottom},
                              kInheritedFill);
        break;
    }
    case NoneState:
        painter.FillSolidRect(dc, square, WindowPainter::Schemes::GetColor(kEmptyFrameColor));
        InflateRect(&square, -inset, -inset);
        painter.FillSolidRect(dc, square, WindowPainter::Schemes::GetColor(kFaceColor));
        break;
    case OverriddenState: {
        painter.FillSolidRect(dc, square, frame);
        InflateRect(&square, -inset, -inset);
        // The same split turned on its side: the bar left between the strips runs across.
        const std::int64_t h = square.Height();
        painter.FillSolidRect(dc,
                              {square.left, square.top, square.right,
                               static_cast<std::int32_t>(square.top + h / 2 - half)},
                              kOverriddenFill);
        painter.FillSolidRect(dc,
                              {square.left,
                               static_cast<std::int32_t>(square.top + 1 + h / 2 + half),
                               square.right, square.bottom},
                              kOverriddenFill);
        break;
    }
    case AmbiguousState: {
        painter.FillSolidRect(dc, square, frame);
        InflateRect(&square, -inset, -inset);
        painter.FillSolidRect(dc, square, WindowPainter::Schemes::GetColor(kFaceColor));
        const std::int64_t cx = square.left + square.Width() / 2;
        const std::int64_t cy = square.top + square.Height() / 2;
        // The dot's box ends one pixel past the centre, so that edge must fit too.
        if (!FitsInt32(cx + 1) || !FitsInt32(cy + 1))
            break;
        const auto x = static_cast<std::int32_t>(cx);
        const auto y = static_cast<std::int32_t>(cy);
        painter.DazoEllipse(dc, {x, y, x + 1, y + 1}, static_cast<float>(line), frame, frame);
        break;
    }
    default:
        break;
    }
}

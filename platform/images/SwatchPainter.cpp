/*
 * Creates images that show a single colour as a square or a disc, with or without a frame.
 * CreateNewSwatch turns away unsupported colour models and styles, so the image only has to tell
 * round from square. When drawn, the image fits a centred square into the given rectangle and
 * paints it through WWindowPainter.
 */
#include "host/images/SwatchPainter.h"

#include "host/images/FlexibleImage.h"
#include "host/images/IMetrics.h"
#include "host/images/InflateRect.h"
#include "host/images/Schemes.h"
#include "host/images/WWindowPainter.h"
#include "platform/images/RasterContext.h"
#include "platform/images/WindowSchemes.h"

#include <algorithm>
#include <new>

namespace VlrCui {
namespace {

/// A colour swatch: the colour filling the image's square, framed or not.
class SwatchImage final : public Framework::FlexibleImage {
public:
    // The colour is converted to RGB once, here, so drawing no longer depends on the caller's
    // colour specification.
    SwatchImage(const CLR_COLORSPEC& color, bool border, std::int32_t style)
        : color_(Framework::Theme::ARGB::FromRGB(color.ToRGB())), border_(border), style_(style) {}

    using IImage::Dazo;
    void Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) override {
        if (!SanitizeDazoParams(dc, params, Framework::DazoRequirement::All))
            return;
        // The largest square the rectangle holds, centred.
        const CRect& r = params.rect;
        // A rectangle of 20 x 11 gives a side of 11 and a left offset of 9 / 2 = 4; the odd pixel
        // left over goes to the right.
        const std::int64_t side = std::min(r.Width(), r.Height());
        CRect square{static_cast<std::int32_t>(r.left + (r.Width() - side) / 2),
                     static_cast<std::int32_t>(r.top + (r.Height() - side) / 2), 0, 0};
        // Derived from the rounded left and top, so that both sides are exactly side pixels long.
        square.right = static_cast<std::int32_t>(square.left + side);
        square.bottom = static_cast<std::int32_t>(square.top + side);
        const WWindowPainter painter(*params.metrics);
        // Looked up at each drawing, so a changed colour scheme shows the next time the swatch is
        // drawn.
        const auto frame =
            WindowPainter::Schemes::GetColor(velor::images::SchemeColor::SwatchFrame);
        // Whole pixels only: 1 at 96 and at 144 dpi, 2 at 192, and never below 1.
        const float line = static_cast<float>(std::max(1, params.dpi / 96));
        if (style_ == SwatchPainter::RoundSwatch) {
            painter.DazoEllipse(dc, square, border_ ? line : 0.0f, frame, color_);
            return;
        }
        if (border_) {
            // The frame is what remains visible of this full square once the smaller one is
            // painted over it, so the order matters. If no inner square is left, the frame colour
            // stays alone.
            painter.FillSolidRect(dc, square, frame);
            const auto inset = static_cast<std::int32_t>(line);
            if (!InflateRect(&square, -inset, -inset))
                return;
        }
        painter.FillSolidRect(dc, square, color_);
    }

private:
    Framework::Theme::ARGB color_;
    bool border_;
    std::int32_t style_;
};

} // namespace

Framework::IImage* SwatchPainter::CreateNewSwatch(const CLR_COLORSPEC& color, bool border,
                                                  std::int32_t style) {
    switch (color.model) {
    case CLR_MODEL::RGB:
    case CLR_MODEL::CMYK:
    case CLR_MODEL::Grayscale:
        break;
    default:
        return nullptr;
    }
    if (style != SquareSwatch && style != RoundSwatch)
        return nullptr;
    // Running out of memory gives null, just like an unsupported model or style, so callers have
    // one failure to check.
    return new (std::nothrow) SwatchImage(color, border, style);
}

} // namespace VlrCui

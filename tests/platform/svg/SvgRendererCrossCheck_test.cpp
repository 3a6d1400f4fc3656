// The reader's boxes against the renderer's own answer for the same element, within what the
// renderer can say: it measures in 1/256 of a pixel, and its boxes of rotated shapes are loose,
// so there ours must lie inside its. The renderer is never the reader's source of geometry.
#include "RendererBox.h"
#include "SvgGeometryCases.h"

#include "host/units/Units.h"
#include "platform/svg/SvgReader.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPixelsPerDocUnit = 96.0 / kDocUnitsPerInch;
// A 256th of a pixel, and our rounding to whole document units.
constexpr double kTolerance = 1.0 / 256 + kPixelsPerDocUnit;

using svgcases::PixelBox;

/// The renderer's logical box (no stroke) of the element "t".
PixelBox RendererBox(const std::string& svg) {
    return svgcases::RendererBoxOfText(svg, "#t");
}

TEST(SvgRendererCrossCheck, BoxesAgreeWithTheRendererWithinItsPrecision) {
    int checked = 0;
    for (const auto& c : svgcases::GeometryCases()) {
        if (c.text)
            continue; // the renderer has fonts; the reader estimates
        SCOPED_TRACE(c.name);
        const velor::Drawing d = velor::SvgReader().ReadText(c.svg, "cross.svg", ".");
        const CRect& b = d.document->FindNode("t")->bounds;
        const PixelBox ours{b.left * kPixelsPerDocUnit, b.top * kPixelsPerDocUnit,
                            b.right * kPixelsPerDocUnit, b.bottom * kPixelsPerDocUnit};
        const PixelBox theirs = RendererBox(c.svg);
        if (c.rendererLoose) {
            EXPECT_GE(ours.left, theirs.left - kTolerance);
            EXPECT_GE(ours.top, theirs.top - kTolerance);
            EXPECT_LE(ours.right, theirs.right + kTolerance);
            EXPECT_LE(ours.bottom, theirs.bottom + kTolerance);
        } else {
            EXPECT_NEAR(ours.left, theirs.left, kTolerance);
            EXPECT_NEAR(ours.top, theirs.top, kTolerance);
            EXPECT_NEAR(ours.right, theirs.right, kTolerance);
            EXPECT_NEAR(ours.bottom, theirs.bottom, kTolerance);
        }
        ++checked;
    }
    EXPECT_GE(checked, 12);
}

} // namespace

// The reader's boxes against the renderer's own answer for the same element, within what the
// renderer can say: it measures in 1/256 of a pixel, and its boxes of rotated shapes are loose,
// so there ours must lie inside its. The renderer is never the reader's source of geometry.
#include "SvgGeometryCases.h"

#include "host/units/Units.h"
#include "platform/svg/SvgReader.h"

#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

namespace {

constexpr double kPixelsPerDocUnit = 96.0 / kDocUnitsPerInch;
// A 256th of a pixel, and our rounding to whole document units.
constexpr double kTolerance = 1.0 / 256 + kPixelsPerDocUnit;

struct PixelBox {
    double left, top, right, bottom;
};

/// The renderer's logical box (no stroke) of the element "t", in pixels of the drawing's size.
PixelBox RendererBox(const std::string& svg) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    EXPECT_NE(handle, nullptr) << (error ? error->message : "");
    if (!handle)
        return {};
    rsvg_handle_set_dpi(handle, 96);
    double width = 0, height = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    const RsvgRectangle viewport{0, 0, width, height};
    RsvgRectangle ink{}, logical{};
    const bool found =
        rsvg_handle_get_geometry_for_layer(handle, "#t", &viewport, &ink, &logical, &error);
    EXPECT_TRUE(found) << (error ? error->message : "");
    if (error)
        g_error_free(error);
    g_object_unref(handle);
    return {logical.x, logical.y, logical.x + logical.width, logical.y + logical.height};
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

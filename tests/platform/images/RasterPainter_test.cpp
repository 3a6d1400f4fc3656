/*
 * Pins down the drawing primitives to exact pixels: blending, rectangle fills, ellipses and
 * swatches, along with the checks on draw parameters and the colour scheme table they depend on.
 * Most tests paint into a small RasterContext and compare its raster with colours written as
 * 0xRRGGBBAA or with a text mask of painted pixels. The scheme table is shared by the process, so
 * the test that changes it also restores it.
 */
#include "host/images/IImage.h"
#include "host/images/Schemes.h"
#include "host/images/SwatchPainter.h"
#include "host/images/WWindowPainter.h"
#include "platform/images/RasterContext.h"
#include "platform/images/WindowSchemes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Framework::Theme::ARGB;
using velor::images::RasterContext;
using velor::images::RgbaRaster;

// The painted pixels of a raster as rows of '#' (painted) and '.' (transparent).
std::vector<std::string> Mask(const RgbaRaster& raster) {
    // Any alpha above zero counts as painted, so a mask shows shape but not colour or opacity;
    // tests check those with At.
    std::vector<std::string> rows;
    for (int y = 0; y < raster.Height(); ++y) {
        std::string row;
        for (int x = 0; x < raster.Width(); ++x)
            row += (raster.At(x, y) & 0xFF) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(RasterPainter, BlendsByAlpha) {
    // The first argument is the pixel already there, the second the colour laid over it. Full
    // alpha replaces the pixel and zero alpha leaves it alone.
    EXPECT_EQ(velor::images::BlendPixel(0x000000FF, ARGB(0xFFFFFFFF)), 0xFFFFFFFFu);
    EXPECT_EQ(velor::images::BlendPixel(0x123456FF, ARGB(0xFFFFFF00)), 0x123456FFu);
    // Half white over opaque black is mid grey, still opaque.
    EXPECT_EQ(velor::images::BlendPixel(0x000000FF, ARGB(0xFFFFFF80)), 0x808080FFu);
    // Over nothing the colour keeps its own alpha.
    EXPECT_EQ(velor::images::BlendPixel(0, ARGB(0x20406080)), 0x20406080u);
}

TEST(RasterPainter, FillsRectanglesClippedToTheRaster) {
    RasterContext dc(6, 4, 96);
    const WWindowPainter painter(dc.GetMetrics());
    // Columns 4 to 10 are cut to 4 and 5, and rows -2 to 2 to 0 and 1; right and bottom edges are
    // exclusive.
    painter.FillSolidRect(&dc, {4, -2, 10, 2}, ARGB(0x112233FF));
    EXPECT_EQ(Mask(dc.Raster()),
              (std::vector<std::string>{"....##", "....##", "......", "......"}));
    EXPECT_EQ(dc.Raster().At(5, 1), 0x112233FFu);
    // Empty and inverted rectangles, and a null context, paint nothing.
    RasterContext untouched(6, 4, 96);
    painter.FillSolidRect(&untouched, {3, 3, 3, 4}, ARGB(0x112233FF));
    painter.FillSolidRect(&untouched, {5, 3, 1, 0}, ARGB(0x112233FF));
    painter.FillSolidRect(nullptr, {0, 0, 6, 4}, ARGB(0x112233FF));
    EXPECT_FALSE(untouched.Raster().AnyPainted(untouched.GetClipBox()));
}

TEST(RasterPainter, EllipsesByPixelCentres) {
    const ARGB line(0x000000FF);
    const ARGB fill(0xFF0000FF);
    {
        // A one-pixel rectangle with a 1-pixel line is that pixel; with a 2-pixel line, the
        // 3 x 3 block around it.
        RasterContext one(5, 5, 96);
        // The mask fits a line centred on the outline: radius 0.5 plus half the line gives 1, and
        // the neighbouring pixel centres at distance 1 stay out. With a 2-pixel line the reach is
        // 1.5, which takes in the diagonal centres at about 1.41.
        WWindowPainter(one.GetMetrics()).DazoEllipse(&one, {2, 2, 3, 3}, 1.0f, line, fill);
        EXPECT_EQ(Mask(one.Raster()),
                  (std::vector<std::string>{".....", ".....", "..#..", ".....", "....."}));
        RasterContext two(5, 5, 96);
        WWindowPainter(two.GetMetrics()).DazoEllipse(&two, {2, 2, 3, 3}, 2.0f, line, fill);
        EXPECT_EQ(Mask(two.Raster()),
                  (std::vector<std::string>{".....", ".###.", ".###.", ".###.", "....."}));
    }
    {
        // A circle of diameter 7 without a line: filled inside, corners left out.
        RasterContext dc(7, 7, 96);
        // Centre and radius are both 3.5. In the top row the pixel centre at x = 1.5 is 2 across
        // and 3 up, distance 3.61, so it is out; the one at x = 2.5 is at 3.16 and is in.
        WWindowPainter(dc.GetMetrics()).DazoEllipse(&dc, {0, 0, 7, 7}, 0.0f, line, fill);
        EXPECT_EQ(Mask(dc.Raster()),
                  (std::vector<std::string>{"..###..", ".#####.", "#######", "#######", "#######",
                                            ".#####.", "..###.."}));
        EXPECT_EQ(dc.Raster().At(3, 3), fill.value);
    }
    RasterContext untouched(4, 4, 96);
    // An inverted rectangle paints nothing at all, not even its line.
    WWindowPainter(untouched.GetMetrics()).DazoEllipse(&untouched, {3, 3, 1, 1}, 1.0f, line, fill);
    EXPECT_FALSE(untouched.Raster().AnyPainted(untouched.GetClipBox()));
}

TEST(RasterPainter, SanitizingDrawParameters) {
    RasterContext dc(8, 8, 144);
    const velor::images::DpiMetrics other(300);
    const velor::images::DpiMetrics none(0);
    struct Case {
        const char* what;
        Framework::IDeviceContext* dc;
        const WindowPainter::IMetrics* metrics;
        CRect rect;
        // Bits that say what must be present, as the cases show: 1 a context, 2 a usable
        // resolution, 4 a non-empty area. So 6 does without a context and 3 accepts an inverted
        // rectangle.
        std::uint32_t requirements;
        bool ok;
        // Checked for refused calls too: the resolution is filled in even when the answer is
        // false, as in the empty rectangle case with 144.
        std::int32_t dpi; // the target resolution afterwards
    };
    // Metrics given by the caller win over the context's, even when they are unusable: a
    // resolution of 0 is refused instead of falling back to 144.
    const Case cases[] = {
        {"metrics from the context", &dc, nullptr, {0, 0, 4, 4}, 7, true, 144},
        {"own metrics kept", &dc, &other, {0, 0, 4, 4}, 7, true, 300},
        {"no context", nullptr, &other, {0, 0, 4, 4}, 7, false, 300},
        {"no context, not required", nullptr, &other, {0, 0, 4, 4}, 6, true, 300},
        {"no metrics at all", nullptr, nullptr, {0, 0, 4, 4}, 2, false, 0},
        {"zero resolution", &dc, &none, {0, 0, 4, 4}, 7, false, 0},
        {"empty rectangle", &dc, nullptr, {2, 2, 2, 5}, 7, false, 144},
        {"inverted rectangle", &dc, nullptr, {5, 5, 1, 1}, 7, false, 144},
        {"inverted, area not required", &dc, nullptr, {5, 5, 1, 1}, 3, true, 144},
    };
    for (const Case& c : cases) {
        // Made anew for each case because the call writes into it.
        Framework::DazoParams params;
        params.rect = c.rect;
        params.metrics = c.metrics;
        EXPECT_EQ(Framework::IImage::SanitizeDazoParams(c.dc, params, c.requirements), c.ok)
            << c.what;
        EXPECT_EQ(params.dpi, c.dpi) << c.what;
    }
}

TEST(RasterPainter, SchemesAreTheCurrentTable) {
    // The table belongs to the whole process. EXPECT failures do not leave the test, so the
    // restore further down still runs after one.
    const auto saved = WindowPainter::Schemes::GetColors();
    auto table = saved;
    table[25] = ARGB(0x01020304);
    WindowPainter::Schemes::SetColors(table);
    EXPECT_EQ(WindowPainter::Schemes::GetColor(25), ARGB(0x01020304));
    // ColorCount is the first index past the table; asking for it yields a default colour and no
    // exception.
    EXPECT_EQ(WindowPainter::Schemes::GetColor(WindowPainter::Schemes::ColorCount), ARGB());
    WindowPainter::Schemes::SetColors(saved);
    // Holds only if the defaults were in force on entry, so a test that leaves its own colours
    // behind would show up here.
    EXPECT_EQ(WindowPainter::Schemes::GetColors(), WindowPainter::Schemes::DefaultColors());
}

TEST(RasterPainter, SwatchesFillWithTheColourAndItsFrame) {
    const CLR_COLORSPEC sky{CLR_MODEL::RGB, {0x3a, 0x8f, 0xd9, 0}};
    Framework::IImage* framed = VlrCui::SwatchPainter::CreateNewSwatch(sky, true, 0);
    ASSERT_NE(framed, nullptr);
    RasterContext dc(20, 16, 96);
    framed->Dazo(&dc, {0, 0, 20, 16}, 0, 0);
    const ARGB frame = WindowPainter::Schemes::GetColor(velor::images::SchemeColor::SwatchFrame);
    // The largest centred square: x 2 to 18, with a 1-pixel frame.
    EXPECT_FALSE(dc.Raster().AnyPainted({0, 0, 2, 16}));
    EXPECT_FALSE(dc.Raster().AnyPainted({18, 0, 20, 16}));
    EXPECT_EQ(dc.Raster().At(2, 0), frame.value);
    EXPECT_EQ(dc.Raster().At(17, 15), frame.value);
    // This pixel and (16, 14) are the inner corners just within the frame, so the frame is exactly
    // one pixel thick.
    EXPECT_EQ(dc.Raster().At(3, 1), 0x3a8fd9FFu);
    EXPECT_EQ(dc.Raster().At(16, 14), 0x3a8fd9FFu);
    // Drawing must not leave a reference behind, so this Release is the last one.
    EXPECT_EQ(framed->Release(), 0u);

    // CMYK is shown through its screen colour.
    Framework::IImage* ink =
        VlrCui::SwatchPainter::CreateNewSwatch({CLR_MODEL::CMYK, {0, 0, 0, 255}}, false, 0);
    ASSERT_NE(ink, nullptr);
    RasterContext small(4, 4, 96);
    ink->Dazo(&small, {0, 0, 4, 4}, 0, 0);
    // Full black ink and no other ink gives opaque black. Without a frame the swatch's own colour
    // reaches the corner pixel.
    EXPECT_EQ(small.Raster().At(0, 0), 0x000000FFu);
    ink->Release();

    // Arguments it cannot serve, here a third argument of 7 and then an unknown colour model, give
    // null, so there is nothing to release.
    EXPECT_EQ(VlrCui::SwatchPainter::CreateNewSwatch(sky, true, 7), nullptr);
    EXPECT_EQ(VlrCui::SwatchPainter::CreateNewSwatch({static_cast<CLR_MODEL>(9), {}}, true, 0),
              nullptr);
}

} // namespace

/*
 * Paints pairs of opaque test icons through MultiIconImage into small rasters and reads the pixels
 * back, which pins down column by column where the two halves and the gap between them lie. The
 * fixture puts both icons into the shared IconLibrary before a test and takes them out after it. A
 * test makes its images with new, paints them with Dazo at a chosen dpi and ends them with
 * Release. Columns turns one pixel row into letters, so an expected row can be written as a
 * string.
 */
#include "internet/MultiIconImage.h"
#include "platform/images/IconLibrary.h"
#include "platform/images/RasterContext.h"

#include <gtest/gtest.h>

namespace {

using velor::images::IconLibrary;
using velor::images::RasterContext;
using velor::images::RgbaRaster;

constexpr std::wstring_view kLeft = L"test-solid-left";
constexpr std::wstring_view kRight = L"test-solid-right";

// Two fully opaque icons, so that every pixel of the span an icon gets is painted.
struct MultiIconTest : ::testing::Test {
    void SetUp() override {
        IconLibrary::Instance().Add(kLeft, RgbaRaster(16, 16, 0xFF0000FF));
        IconLibrary::Instance().Add(kRight, RgbaRaster(16, 16, 0x0000FFFF));
    }
    void TearDown() override {
        IconLibrary::Instance().Remove(kLeft);
        IconLibrary::Instance().Remove(kRight);
    }
    // The columns of row y: L left icon, R right icon, . nothing.
    static std::string Columns(const RgbaRaster& raster, std::int32_t y) {
        std::string row;
        for (std::int32_t x = 0; x < raster.Width(); ++x) {
            const std::uint32_t p = raster.At(x, y);
            // Colours are compared whole, so a pixel blended to some other value becomes '?' and
            // fails the comparison instead of passing for an icon.
            row += p == 0xFF0000FF ? 'L' : p == 0x0000FFFF ? 'R' : p == 0 ? '.' : '?';
        }
        return row;
    }
};

TEST_F(MultiIconTest, HalvesAndGapAt96Dpi) {
    auto* image = new MultiIconImage(kLeft, kRight);
    EXPECT_TRUE(image->HasLeftIcon());
    EXPECT_TRUE(image->HasRightIcon());
    EXPECT_EQ(image->GetWidth(), 33);
    RasterContext dc(45, 16, 96);
    // The cell starts at column 5 and is as wide as GetWidth says, so the 45 columns split into 5
    // + 16 + 1 + 16 + 7.
    image->Dazo(&dc, {5, 0, 38, 16}, 0, 0);
    // Left icon from l to l + 16, right icon from l + 17 to l + 33.
    EXPECT_EQ(Columns(dc.Raster(), 8), std::string(5, '.') + std::string(16, 'L') + "." +
                                           std::string(16, 'R') + std::string(7, '.'));
    image->Release();
}

TEST_F(MultiIconTest, TheGapGrowsFrom192Dpi) {
    auto* image = new MultiIconImage(kLeft, kRight);
    struct Case {
        std::int32_t dpi;
        std::int32_t width;
        std::size_t gap;
    };
    for (const Case& c : {Case{191, 66, 1}, Case{192, 66, 2}, Case{288, 99, 3}}) {
        RasterContext dc(c.width, 64, c.dpi);
        image->Dazo(&dc, dc.GetClipBox(), 0, 0);
        const std::string row = Columns(dc.Raster(), 20);
        // The right half is exactly width / 2 wide and starts after the gap.
        const std::size_t half = static_cast<std::size_t>(c.width) / 2;
        // At 192 dpi half is 33 and the gap starts at 66 - 33 - 2 = 31; at 288 dpi the odd width
        // 99 gives half 49 and a start of 99 - 49 - 3 = 47.
        const std::size_t gapStart = static_cast<std::size_t>(c.width) - half - c.gap;
        EXPECT_EQ(row.substr(gapStart, c.gap), std::string(c.gap, '.')) << c.dpi;
        EXPECT_EQ(row[gapStart - 1], 'L') << c.dpi;
        EXPECT_EQ(row[gapStart + c.gap], 'R') << c.dpi;
        EXPECT_EQ(row.find('?'), std::string::npos) << c.dpi;
    }
    image->Release();
}

TEST_F(MultiIconTest, AMissingIconLeavesItsSideEmpty) {
    auto* rightOnly = new MultiIconImage(L"", kRight);
    auto* unknownLeft = new MultiIconImage(L"no-such-icon", kRight);
    EXPECT_FALSE(rightOnly->HasLeftIcon());
    EXPECT_FALSE(unknownLeft->HasLeftIcon());
    EXPECT_TRUE(unknownLeft->IsValid());
    for (MultiIconImage* image : {rightOnly, unknownLeft}) {
        RasterContext dc(33, 16, 96);
        image->Dazo(&dc, dc.GetClipBox(), 0, 0);
        // The right icon keeps its place behind 16 + 1 empty columns; it does not move into the
        // free half.
        EXPECT_EQ(Columns(dc.Raster(), 0), std::string(17, '.') + std::string(16, 'R'));
        image->Release();
    }
}

TEST_F(MultiIconTest, NothingInAnEmptyOrInvertedCell) {
    auto* image = new MultiIconImage(kLeft, kRight);
    RasterContext dc(40, 16, 96);
    // Left beyond right, top below bottom, and zero width. They share one raster, so the single
    // check after the loop covers the three.
    for (const CRect rect : {CRect{30, 0, 3, 16}, CRect{0, 10, 33, 2}, CRect{4, 0, 4, 16}})
        image->Dazo(&dc, rect, 0, 0);
    EXPECT_FALSE(dc.Raster().AnyPainted(dc.GetClipBox()));
    image->Release();
}

} // namespace

/*
 * Follows an image from an image list to a PNG file and back. HalvesImage paints two known
 * colours, OneImageList makes it on demand, RenderListEntry or Persist turns list entries into
 * pixels, and ReadBack decodes the file with libpng itself so that the writer is not checked
 * against its own reader. The fixture gives each test its own directory under the system's
 * temporary path and deletes it afterwards.
 */
#include "host/images/FlexibleImage.h"
#include "host/images/ImageListBase.h"
#include "platform/drawing/PngImage.h"
#include "platform/images/ImageRendering.h"
#include "platform/images/PngWriter.h"
#include "platform/images/RasterContext.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

using velor::images::RgbaRaster;

// Paints its left half red and its right half half-transparent blue.
class HalvesImage final : public Framework::FlexibleImage {
public:
    // The natural size is 4 x 2 at 96 dpi; the sizes expected by the tests below are multiples of
    // it.
    HalvesImage() : FlexibleImage(4, 2) {}
    using IImage::Dazo;
    void Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) override {
        auto* raster = velor::images::RasterOf(dc);
        // With 7 the call insists on a context, a usable resolution and a non-empty rectangle, so
        // the halves below have an area to fill.
        if (!raster || !SanitizeDazoParams(dc, params, 7))
            return;
        const CRect r = params.rect;
        // Both halves share this edge, so they neither overlap nor leave a gap. A width of 8
        // starting at 0 gives mid = 4.
        const auto mid = static_cast<std::int32_t>(r.left + r.Width() / 2);
        raster->BlendRect({r.left, r.top, mid, r.bottom}, Framework::Theme::ARGB(0xFF0000FF));
        raster->BlendRect({mid, r.top, r.right, r.bottom}, Framework::Theme::ARGB(0x0000FF80));
    }

private:
    // Private, so the image cannot live on the stack or be deleted directly; its life ends through
    // Release.
    ~HalvesImage() override = default;
};

class OneImageList final : public Framework::ImageListBase {
public:
    OneImageList() : ImageListBase(0) {}
    // The new image's first reference passes to the list, so nobody here releases it. Null tells
    // the list that the name is unknown.
    Framework::IImage* CacheMiss(std::wstring_view name) override {
        return name == L"halves" ? new HalvesImage() : nullptr;
    }
};

struct PngOutput : ::testing::Test {
    // Process id and test name together keep test processes running side by side out of each
    // other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("op-png-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The file read back with libpng's own reader, as 0xRRGGBBAA pixels.
    static std::vector<std::uint32_t> ReadBack(const std::filesystem::path& file, int& width,
                                               int& height) {
        png_image image{};
        // libpng's simplified reader rejects a png_image whose version is not set beforehand.
        image.version = PNG_IMAGE_VERSION;
        EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
        image.format = PNG_FORMAT_RGBA;
        // The size depends on the format, so the format has to be set first: 8 x 4 pixels of four
        // bytes make 128 bytes.
        std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows, which the loop below relies on.
        EXPECT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr));
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        std::vector<std::uint32_t> pixels;
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            pixels.push_back(std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                             std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3]);
        return pixels;
    }
};

TEST_F(PngOutput, AListEntryRenderedAtAResolutionReadsBackPixelForPixel) {
    OneImageList list;
    const auto raster = velor::images::RenderListEntry(list, L"halves", 192);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->Width(), 8);
    EXPECT_EQ(raster->Height(), 4);
    const auto file = dir / "halves.png";
    velor::images::WritePng(*raster, file, 192);

    int width = 0;
    int height = 0;
    const auto pixels = ReadBack(file, width, height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(pixels, raster->Pixels());
    EXPECT_EQ(pixels[0], 0xFF0000FFu);
    // Index 7 ends the first row. Its blue is still 0xFF beside alpha 0x80, so colours are stored
    // without being multiplied by alpha.
    EXPECT_EQ(pixels[7], 0x0000FF80u);
    // The resolution travels in pHYs: 192 dpi is 7559 pixels per metre.
    EXPECT_EQ(velor::LoadPng(file).base.xPixelsPerMeter, 7559u);

    // An unknown name is an empty answer, not an exception, unlike the bad sizes and resolutions
    // in the next test.
    EXPECT_FALSE(velor::images::RenderListEntry(list, L"missing", 96));
}

TEST_F(PngOutput, BadRequestsAreRefused) {
    OneImageList list;
    EXPECT_THROW(velor::images::RenderListEntry(list, L"halves", 0), std::invalid_argument);
    EXPECT_THROW(velor::images::RenderListEntry(list, L"halves", 96, CSize{0, 5}),
                 std::invalid_argument);
    // This would be 10,000,000,000 pixels; the request must fail by its size before such a buffer
    // is allocated.
    EXPECT_THROW(velor::images::RenderListEntry(list, L"halves", 96, CSize{100000, 100000}),
                 std::length_error);
    EXPECT_THROW(velor::images::WritePng(RgbaRaster(), dir / "empty.png", 96), velor::PngError);
    EXPECT_THROW(velor::images::WritePng(RgbaRaster(2, 2), dir / "no" / "such.png", 96),
                 velor::PngError);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST_F(PngOutput, PersistWritesTheListAsOneStrip) {
    OneImageList list;
    // Called for its effect: the miss makes "halves" and stores it, so it takes the first cell.
    // The returned pointer is borrowed and needs no Release.
    list.GetItem(L"halves");
    auto* second = new HalvesImage();
    list.SetItem(L"again", second);
    second->Release();
    const auto file = dir / "strip.png";
    ASSERT_TRUE(list.Persist(file, 96));
    int width = 0;
    int height = 0;
    const auto pixels = ReadBack(file, width, height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 2);
    // Cells are 4 wide, so index 4 is x = 4 in the top row.
    EXPECT_EQ(pixels[4], 0xFF0000FFu); // the second cell starts red again
    EXPECT_FALSE(Framework::ImageListBase(0).Persist(dir / "none.png", 96));
}

} // namespace

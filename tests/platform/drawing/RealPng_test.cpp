// Bitmaps made from PNG files that the system's packages ship (icons), checked against what
// libpng itself reads from the same files.
#include "host/bitmap/BitmapImage.h"
#include "host/bitmap/BitmapObject.h"
#include "host/bitmap/RasterImage.h"
#include "host/document/ObjectProps.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// What libpng reports of a file's header.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int paletteEntries = 0;    // 0 without a palette
    png_uint_32 xPerMeter = 0; // 0 without a pHYs chunk in metres
    png_uint_32 yPerMeter = 0;
};

// Holds no objects with destructors: libpng leaves it by longjmp on a bad file.
bool ReadInfo(png_structp png, png_infop info, std::FILE* file, PngHeader* out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_read_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->bitDepth = png_get_bit_depth(png, info);
    out->colorType = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries))
        out->paletteEntries = entries;
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
        out->xPerMeter = x;
        out->yPerMeter = y;
    }
    return true;
}

void IgnoreWarning(png_structp, png_const_charp) {}

std::optional<PngHeader> ReadWithLibpng(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngHeader header;
    const bool ok = info && ReadInfo(png, info, file, &header);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok ? std::optional(header) : std::nullopt;
}

/// Up to perKind files of each colour type, bit depth and presence of a resolution, in name
/// order: a sample that covers every kind the machine has.
std::vector<std::pair<fs::path, PngHeader>> SampleIcons(std::size_t perKind) {
    std::vector<fs::path> files;
    for (const char* root : {"/usr/share/icons", "/usr/share/pixmaps"}) {
        std::error_code error;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->path().extension() == ".png" && it->is_regular_file(error))
                files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::map<std::tuple<int, int, bool>, std::size_t> taken;
    std::vector<std::pair<fs::path, PngHeader>> sample;
    for (const fs::path& file : files) {
        const auto header = ReadWithLibpng(file);
        if (!header || header->width > 1024 || header->height > 1024)
            continue;
        auto& count = taken[{header->colorType, header->bitDepth, header->xPerMeter != 0}];
        if (count++ < perKind)
            sample.emplace_back(file, *header);
    }
    return sample;
}

/// The raster type and bits per pixel a PNG of that colour type and depth becomes.
std::pair<std::int32_t, std::int32_t> ExpectedRaster(int colorType, int depth) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        if (depth == 1)
            return {RIP_TYPE_BLACK_WHITE, 1};
        return depth == 16 ? std::pair{RIP_TYPE_GRAYSCALE16, 16} : std::pair{RIP_TYPE_GRAYSCALE, 8};
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return depth == 16 ? std::pair{RIP_TYPE_GRAYSCALE16, 16} : std::pair{RIP_TYPE_GRAYSCALE, 8};
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return depth == 16 ? std::pair{RIP_TYPE_RGB48, 48} : std::pair{RIP_TYPE_RGB, 24};
    case PNG_COLOR_TYPE_PALETTE:
        return {RIP_TYPE_PALETTE, depth};
    default:
        return {0, 0};
    }
}

/// Dots per inch from the host's dots per kilometre, rounded half up as the docker shows them.
int DotsPerInch(std::uint32_t perKilometre) {
    return static_cast<int>(perKilometre * 2.54 / 100000.0 + 0.5);
}

/// An application made current for the length of a test.
class RealPng : public ::testing::Test {
protected:
    RealPng() { velor::Application::SetCurrent(&app); }
    ~RealPng() override { velor::Application::SetCurrent(nullptr); }
    velor::Application app;
    velor::Editor editor{app};
};

TEST_F(RealPng, IconsOfTheSystemGiveTheFactsLibpngReads) {
    const auto sample = SampleIcons(5);
    if (sample.empty())
        GTEST_SKIP() << "no PNG files under /usr/share/icons or /usr/share/pixmaps";
    constexpr int kDocumentResolution = 150;
    for (const auto& [file, png] : sample) {
        SCOPED_TRACE(file.string());
        // Without bounds the bitmap takes its size from the file's resolution, or the document's.
        const nlohmann::json drawing = {
            {"document", {{"resolution", kDocumentResolution}}},
            {"objects",
             {{{"id", "icon"}, {"kind", "bitmap"}, {"bitmap", {{"png", file.string()}}}}}},
            {"selection", {"icon"}}};
        velor::Document* document = nullptr;
        ASSERT_NO_THROW(document = &editor.OpenDrawingText(drawing.dump(), "icon.json", "/"));
        WNodeHandle* icon = editor.FindObject("icon");
        const auto* record =
            static_cast<const WBitmapProp*>(GetObjectProp(icon, OBJPROP_BITMAP, nullptr));
        ASSERT_NE(record, nullptr);
        _RIMAGE* mask = nullptr;
        const _RIMAGE* raster = UDIIMGGetBaseImageWithMask(record->image, &mask, 1);
        ASSERT_NE(raster, nullptr);

        EXPECT_EQ(RIPGetWidth(raster), static_cast<std::int32_t>(png.width));
        EXPECT_EQ(RIPGetHeight(raster), static_cast<std::int32_t>(png.height));
        const auto [type, bits] = ExpectedRaster(png.colorType, png.bitDepth);
        EXPECT_EQ(RIPGetImageType(raster), type);
        EXPECT_EQ(RIPGetPlanes(raster) * RIPGetBitsPerPlane(raster), bits);
        const RIP_PALETTE* palette = RIPGetPalette(raster);
        EXPECT_EQ(palette ? palette->count : 0, png.paletteEntries);
        EXPECT_EQ(mask != nullptr, (png.colorType & PNG_COLOR_MASK_ALPHA) != 0);
        EXPECT_EQ(UDIIMGIsDeviceN(record->image), 0);
        EXPECT_EQ(UDIIMGIsDuotone(record->image), 0);

        std::uint32_t x = 0, y = 0;
        ASSERT_TRUE(BMPGetResolutionFromObjectSize(icon, raster, document, x, y));
        const auto expectedDpi = [](png_uint_32 perMeter) {
            return perMeter ? static_cast<int>(std::lround(perMeter * 0.0254))
                            : kDocumentResolution;
        };
        EXPECT_EQ(DotsPerInch(x), expectedDpi(png.xPerMeter));
        EXPECT_EQ(DotsPerInch(y), expectedDpi(png.yPerMeter));
        editor.Close();
    }
}

} // namespace

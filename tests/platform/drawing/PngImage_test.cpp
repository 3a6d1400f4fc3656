/*
 * Encodes small PNGs in memory with libpng and checks what the decoder makes of them: size, raster
 * type, planes, depth, palette, resolution and alpha mask. Each entry of the table gives both the
 * way to write a picture and the facts expected back. The remaining tests damage such a picture,
 * or hand over something that is not one, and expect a PngError.
 */
#include "platform/drawing/PngImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct PngSpec {
    const char* name;
    int colorType;
    int bitDepth;
    int paletteSize;
    unsigned pixelsPerMeter; // 0: no pHYs
    // From here on the fields are expected results, which MakePng does not read.
    std::int32_t type;
    std::int32_t planes;
    std::int32_t bitsPerPlane;
    bool mask;
};

/// Writes a small PNG of the kind given, pixels made of a simple pattern.
std::vector<std::uint8_t> MakePng(const PngSpec& plan, int width, int height) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The vector travels through libpng as its I/O pointer and the callback appends each block to
    // it, so nothing touches the disk.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, plan.bitDepth, plan.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Entry i is (i, 255 - i, 7), so neighbouring entries differ and swapped channels would show.
    std::vector<png_color> palette(static_cast<std::size_t>(plan.paletteSize));
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 7};
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), plan.paletteSize);
    if (plan.pixelsPerMeter)
        png_set_pHYs(png, info, plan.pixelsPerMeter, plan.pixelsPerMeter, PNG_RESOLUTION_METER);
    // Palette and resolution have to be set before this call, which writes the chunks that go
    // ahead of the pixels.
    png_write_info(png, info);
    const int channels = plan.colorType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : plan.colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : plan.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    // Bits rounded up to whole bytes: 10 grey pixels at 1 bit take (10 + 7) / 8 = 2 bytes, and at
    // 4 bits (40 + 7) / 8 = 5.
    std::vector<std::uint8_t> row((width * channels * plan.bitDepth + 7) / 8);
    for (int y = 0; y < height; ++y) {
        // Palette rows use index 0 throughout, since the pattern would go past the end of a
        // 17-entry palette.
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<std::uint8_t>(
                plan.colorType == PNG_COLOR_TYPE_PALETTE ? 0 : (i * 31 + y) & 0xff);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

class PngKinds : public ::testing::TestWithParam<PngSpec> {};

TEST_P(PngKinds, GiveTheRasterFacts) {
    const PngSpec& plan = GetParam();
    const auto data = MakePng(plan, 10, 6);
    const _UDIIMG image = velor::DecodePng(data);
    EXPECT_EQ(image.base.width, 10);
    EXPECT_EQ(image.base.height, 6);
    EXPECT_EQ(image.base.type, plan.type);
    EXPECT_EQ(image.base.planes, plan.planes);
    EXPECT_EQ(image.base.bitsPerPlane, plan.bitsPerPlane);
    EXPECT_EQ(image.base.pixels.size(), image.base.RowBytes() * 6);
    EXPECT_EQ(image.mask.has_value(), plan.mask);
    if (plan.mask) {
        // One byte for each of the 10 by 6 pixels, for 16-bit alpha too.
        EXPECT_EQ(image.mask->pixels.size(), 60u);
    }
    EXPECT_EQ(image.base.palette.has_value(), plan.paletteSize > 0);
    if (plan.paletteSize) {
        EXPECT_EQ(image.base.palette->count, plan.paletteSize);
        // Entry 1 was written as (1, 254, 7), packed here with red highest: 01, fe, 07.
        EXPECT_EQ(image.base.palette->entries[1], 0x01fe07u);
    }
    EXPECT_EQ(image.base.xPixelsPerMeter, plan.pixelsPerMeter);
}

// Grey at 4 bits is expected back at 8, while 1-bit grey and 4-bit palettes keep their depth. A
// picture with alpha has the same type, planes and depth as its opaque counterpart, plus a mask.
// The 17 entries of Palette8 are one more than 4 bits can index.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngKinds,
    ::testing::Values(PngSpec{"Mono", PNG_COLOR_TYPE_GRAY, 1, 0, 0, 1, 1, 1, false},
                      PngSpec{"Grey4", PNG_COLOR_TYPE_GRAY, 4, 0, 0, 5, 1, 8, false},
                      PngSpec{"Grey8", PNG_COLOR_TYPE_GRAY, 8, 0, 11811, 5, 1, 8, false},
                      PngSpec{"Grey16", PNG_COLOR_TYPE_GRAY, 16, 0, 0, 14, 1, 16, false},
                      PngSpec{"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0, 0, 5, 1, 8, true},
                      PngSpec{"Rgb", PNG_COLOR_TYPE_RGB, 8, 0, 3780, 3, 3, 8, false},
                      PngSpec{"Rgb48", PNG_COLOR_TYPE_RGB, 16, 0, 0, 6, 3, 16, false},
                      PngSpec{"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0, 3, 3, 8, true},
                      PngSpec{"Rgba64", PNG_COLOR_TYPE_RGB_ALPHA, 16, 0, 0, 6, 3, 16, true},
                      PngSpec{"Palette4", PNG_COLOR_TYPE_PALETTE, 4, 16, 0, 10, 1, 4, false},
                      PngSpec{"Palette8", PNG_COLOR_TYPE_PALETTE, 8, 17, 0, 10, 1, 8, false}),
    [](const auto& info) { return info.param.name; });

TEST(PngImage, BrokenFilesAreErrors) {
    const PngSpec rgb{"Rgb", PNG_COLOR_TYPE_RGB, 8, 0, 0, 3, 3, 8, false};
    auto data = MakePng(rgb, 20, 20);
    EXPECT_THROW(velor::DecodePng(std::span(data).first(data.size() / 2)), velor::PngError);
    auto corrupt = data;
    // Byte 20 is the first byte of the height: 8 of signature, 4 of length, 4 of chunk type and 4
    // of width come before it.
    corrupt[20] ^= 0xff; // inside the header chunk: its checksum fails
    EXPECT_THROW(velor::DecodePng(corrupt), velor::PngError);
    const std::uint8_t text[] = "definitely not an image";
    EXPECT_THROW(velor::DecodePng(text), velor::PngError);
    // A file that cannot be opened gives the same error type as one that cannot be decoded.
    EXPECT_THROW(velor::LoadPng("/nonexistent/x.png"), velor::PngError);
}

// A chunk is allocated at its stated length before its data is read: a few bytes claiming a
// gigabyte of text are refused for their length, not given the memory.
TEST(PngImage, ChunkClaimingHugeLengthIsRefusedBeforeItIsAllocated) {
    const PngSpec rgb{"Rgb", PNG_COLOR_TYPE_RGB, 8, 0, 0, 3, 3, 8, false};
    auto data = MakePng(rgb, 1, 1);
    constexpr std::size_t afterHeader = 8 + 8 + 13 + 4; // signature, IHDR with its checksum
    // The first four bytes are the big-endian length, a little over 2^30 and still below the 2^31
    // - 1 that the format allows. The chunk type follows, then three bytes of text.
    const std::uint8_t claim[] = {0x44, 0x41, 0x54, 0x78, 't', 'E', 'X', 't', 'a', 'b', 'c'};
    // IHDR has to be the first chunk, so the claim goes in right behind it.
    data.insert(data.begin() + afterHeader, std::begin(claim), std::end(claim));
    try {
        velor::DecodePng(data);
        FAIL() << "a chunk longer than the file was accepted";
    } catch (const velor::PngError& e) {
        // The inserted chunk has no valid checksum either, so the message is searched to be sure
        // that the length was the cause.
        EXPECT_NE(std::string(e.what()).find("longer than the file"), std::string::npos)
            << e.what();
    }
}

} // namespace

#include "platform/images/PngWriter.h"

#include "platform/drawing/PngImage.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <system_error>
#include <vector>

namespace velor::images {
namespace {

struct ErrorText {
    char text[200];
};

void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

/// Owns libpng's structures and the file.
struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    ~Writer() {
        png_destroy_write_struct(&png, &info);
        if (file)
            std::fclose(file);
    }
};

// Calls setjmp: holds no objects with destructors.
bool Encode(Writer& writer, png_uint_32 width, png_uint_32 height, png_bytepp rows,
            png_uint_32 pixelsPerMeter) {
    if (setjmp(png_jmpbuf(writer.png)))
        return false;
    png_init_io(writer.png, writer.file);
    png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (pixelsPerMeter > 0)
        png_set_pHYs(writer.png, writer.info, pixelsPerMeter, pixelsPerMeter, PNG_RESOLUTION_METER);
    png_set_rows(writer.png, writer.info, rows);
    png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

void WritePng(const RgbaRaster& raster, const std::filesystem::path& file, std::int32_t dpi) {
    if (raster.Width() <= 0 || raster.Height() <= 0)
        throw PngError("an empty image cannot be written as PNG");

    // Bytes in file order (R, G, B, A), prepared before libpng runs.
    const auto width = static_cast<std::size_t>(raster.Width());
    const auto height = static_cast<std::size_t>(raster.Height());
    std::vector<png_byte> bytes(width * height * 4);
    for (std::size_t i = 0; i < width * height; ++i) {
        const std::uint32_t p = raster.Pixels()[i];
        bytes[4 * i + 0] = static_cast<png_byte>(p >> 24);
        bytes[4 * i + 1] = static_cast<png_byte>(p >> 16);
        bytes[4 * i + 2] = static_cast<png_byte>(p >> 8);
        bytes[4 * i + 3] = static_cast<png_byte>(p);
    }
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = bytes.data() + y * width * 4;
    const auto perMeter =
        dpi > 0 ? static_cast<png_uint_32>(std::lround(dpi / 0.0254)) : png_uint_32{0};

    ErrorText error{"cannot be written"};
    bool written = false;
    {
        Writer writer;
        writer.file = std::fopen(file.c_str(), "wb");
        if (!writer.file)
            throw PngError(file.string() + ": cannot be opened for writing: " +
                           std::generic_category().message(errno));
        writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
        writer.info = writer.png ? png_create_info_struct(writer.png) : nullptr;
        if (writer.png && writer.info)
            written = Encode(writer, static_cast<png_uint_32>(width),
                             static_cast<png_uint_32>(height), rows.data(), perMeter);
        if (written && std::fflush(writer.file) != 0)
            written = false;
    }
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw PngError(file.string() + ": " + error.text);
    }
}

} // namespace velor::images

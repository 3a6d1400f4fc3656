/*
 * Encodes a raster as PNG in memory through libpng, and writes a file only once the bytes are
 * complete, so an encoding failure leaves an existing file alone. EncodePng prepares the buffers,
 * then Encode makes the libpng calls that can fail. On an error OnError stores the message and
 * jumps back into Encode, which returns false, and EncodePng turns that into a PngError.
 */
#include "platform/images/PngWriter.h"

#include "platform/drawing/PngImage.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace velor::images {
namespace {

struct ErrorText {
    char text[200];
};

// libpng requires that its error handler does not return, hence the jump to the setjmp in Encode.
// The text is copied into the caller's ErrorText because it is thrown only after libpng's
// structures are gone.
void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

/// Owns libpng's structures.
struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Also correct after a partial setup, as libpng accepts null pointers here.
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// Calls setjmp: holds no objects with destructors.
bool Encode(Writer& writer, std::string& out, png_uint_32 width, png_uint_32 height,
            png_bytepp rows, png_uint_32 pixelsPerMeter) {
    // The first pass returns 0 and goes on; an error in a later libpng call comes back here with a
    // nonzero value. It must therefore come before the calls below.
    if (setjmp(png_jmpbuf(writer.png)))
        return false;
    png_set_write_fn(writer.png, &out, Append, Flush);
    png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (pixelsPerMeter > 0)
        png_set_pHYs(writer.png, writer.info, pixelsPerMeter, pixelsPerMeter, PNG_RESOLUTION_METER);
    // libpng keeps these pointers rather than copying the pixels, so the rows and their bytes must
    // outlive png_write_png.
    png_set_rows(writer.png, writer.info, rows);
    png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

std::string EncodePng(const RgbaRaster& raster, std::int32_t dpi) {
    if (raster.Width() <= 0 || raster.Height() <= 0)
        throw PngError("an empty image cannot be written as PNG");

    // Bytes in file order (R, G, B, A), prepared before libpng runs.
    const auto width = static_cast<std::size_t>(raster.Width());
    const auto height = static_cast<std::size_t>(raster.Height());
    std::vector<png_byte> bytes(width * height * 4);
    for (std::size_t i = 0; i < width * height; ++i) {
        // Shifting gives the same file on any byte order: 0x2F6FB7FF becomes 2F 6F B7 FF.
        const std::uint32_t p = raster.Pixels()[i];
        bytes[4 * i + 0] = static_cast<png_byte>(p >> 24);
        bytes[4 * i + 1] = static_cast<png_byte>(p >> 16);
        bytes[4 * i + 2] = static_cast<png_byte>(p >> 8);
        bytes[4 * i + 3] = static_cast<png_byte>(p);
    }
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = bytes.data() + y * width * 4;
    // An inch is 0.0254 m, so 96 dpi becomes 3779.5, rounded to 3780 pixels per metre. Zero makes
    // Encode leave the pHYs chunk out.
    const auto perMeter =
        dpi > 0 ? static_cast<png_uint_32>(std::lround(dpi / 0.0254)) : png_uint_32{0};

    // This default text is what gets thrown when libpng's structures cannot be created and Encode
    // does not run.
    ErrorText error{"cannot be encoded"};
    std::string out;
    bool encoded = false;
    {
        Writer writer;
        writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
        writer.info = writer.png ? png_create_info_struct(writer.png) : nullptr;
        if (writer.png && writer.info)
            encoded = Encode(writer, out, static_cast<png_uint_32>(width),
                             static_cast<png_uint_32>(height), rows.data(), perMeter);
    }
    if (!encoded)
        throw PngError(error.text);
    return out;
}

void WritePng(const RgbaRaster& raster, const std::filesystem::path& file, std::int32_t dpi) {
    const std::string bytes = EncodePng(raster, dpi);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        throw PngError(file.string() +
                       ": cannot be opened for writing: " + std::generic_category().message(errno));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes buffered bytes, so its failure counts as a failed write.
    written = std::fclose(out) == 0 && written;
    if (!written) {
        // Taken before the removal, which can change errno. The error_code overload keeps a failed
        // removal from replacing the PngError below.
        const std::string reason = std::generic_category().message(errno);
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw PngError(file.string() + ": cannot be written: " + reason);
    }
}

} // namespace velor::images

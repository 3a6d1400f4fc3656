/*
 * Decodes a PNG held in memory, or read from disk, into an image with an optional separate mask.
 * The bytes are first checked for the signature and for chunk lengths that fit; then the header is
 * read, the pixel buffer is sized from it, and the rows are decoded into that buffer. Both
 * decoding passes share one libpng reader and one read position, so the header pass must come
 * first. Failures inside libpng jump back to the pass that was running, which answers false, and
 * are turned into PngError only outside it. The colour type then decides whether the buffer is
 * moved into the image whole or split into colour and alpha.
 */
#include "platform/drawing/PngImage.h"

#include "platform/drawing/DrawingReader.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace velor {
namespace {

// Larger images are refused rather than allocated: a drawing's bitmaps are small.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

// A cursor over bytes owned by the caller. The offset never passes size, so the subtraction in
// OnRead cannot wrap.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

/// What the file says before its pixels; plain data only, so that it can live across setjmp.
struct Header {
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    int paletteCount;
    std::array<std::uint32_t, 256> palette;
    png_uint_32 xPerMeter;
    png_uint_32 yPerMeter;
    int channels;
    std::size_t rowBytes;
};

// Filled by OnError and read after a pass has answered false. It is a fixed array because a
// longjmp must not skip the destructor of a string.
struct ErrorText {
    char text[200];
};

// Must not return, since libpng cannot go on after an error. The message is copied first, cut to
// 199 characters if longer, and control then lands at the latest setjmp on this png structure.
void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->offset < length)
        png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

/// Owns libpng's structures.
struct Reader {
    // Either pointer may still be null when the destructor runs, as when creating the info
    // structure fails; libpng's destroy function accepts that.
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The two functions that call setjmp hold no objects with destructors.
bool ReadHeader(Reader& reader, Source* source, Header* header) {
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_set_read_fn(reader.png, source, OnRead);
    // Has to be set before png_read_info, which checks the image's sides against these limits and
    // reports a larger one through OnError.
    png_set_user_limits(reader.png, kMaxSide, kMaxSide);
    png_read_info(reader.png, reader.info);
    header->width = png_get_image_width(reader.png, reader.info);
    header->height = png_get_image_height(reader.png, reader.info);
    header->bitDepth = png_get_bit_depth(reader.png, reader.info);
    header->colorType = png_get_color_type(reader.png, reader.info);
    header->paletteCount = 0;
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(reader.png, reader.info, &palette, &count) && palette) {
        // The table belongs to libpng, so its entries are copied out, packed as 0xRRGGBB: red 255,
        // green 128, blue 0 becomes 0xFF8000.
        header->paletteCount = count < 256 ? count : 256;
        for (int i = 0; i < header->paletteCount; ++i)
            header->palette[i] = std::uint32_t{palette[i].red} << 16 |
                                 std::uint32_t{palette[i].green} << 8 | palette[i].blue;
    }
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    header->xPerMeter = header->yPerMeter = 0;
    // A density without a unit gives only the pixels' aspect ratio, so both values stay 0 then.
    if (png_get_pHYs(reader.png, reader.info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
        header->xPerMeter = x;
        header->yPerMeter = y;
    }
    // Grey of 2 and 4 bits is shown as 8-bit grey; every other depth is kept as it is.
    if (header->colorType == PNG_COLOR_TYPE_GRAY && header->bitDepth > 1 && header->bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(reader.png);
    png_set_interlace_handling(reader.png);
    // Applies the transformations requested above, so it must follow them and precede the two
    // queries below. A 4-bit grey row 100 pixels wide takes 50 bytes in the file but 100 after
    // expansion, and rowBytes must be the latter. bitDepth keeps the file's value.
    png_read_update_info(reader.png, reader.info);
    header->channels = png_get_channels(reader.png, reader.info);
    header->rowBytes = png_get_rowbytes(reader.png, reader.info);
    return true;
}

bool ReadRows(Reader& reader, png_bytep* rows) {
    // Needs its own setjmp: the one in ReadHeader is void once that function has returned.
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    // Runs every pass of an interlaced image, which is why all rows must be in memory at once.
    png_read_image(reader.png, rows);
    png_read_end(reader.png, nullptr);
    return true;
}

/// Splits interleaved samples into the colour channels and the alpha channel (its high byte).
void SplitAlpha(const std::vector<std::uint8_t>& raw, std::size_t pixels, int colourChannels,
                int bytesPerSample, std::vector<std::uint8_t>& colour,
                std::vector<std::uint8_t>& alpha) {
    // With 16-bit RGB and alpha, a pixel is 8 bytes and its colour 6, so the alpha byte taken is
    // at offset 6. PNG stores the high byte first, so that is the high one; colour samples keep
    // this byte order.
    const std::size_t pixelBytes = static_cast<std::size_t>(colourChannels + 1) * bytesPerSample;
    const std::size_t colourBytes = static_cast<std::size_t>(colourChannels) * bytesPerSample;
    colour.resize(pixels * colourBytes);
    alpha.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        std::memcpy(&colour[i * colourBytes], &raw[i * pixelBytes], colourBytes);
        alpha[i] = raw[i * pixelBytes + colourBytes];
    }
}

// Whether every chunk's stated length fits in what the file holds. The decoder allocates a chunk
// at its stated length before reading it, so a few bytes claiming a gigabyte would get it.
bool ChunksFitInFile(std::span<const std::uint8_t> data) {
    // Starts after the signature, so the caller must have made sure of at least 8 bytes.
    std::size_t at = 8;
    while (data.size() - at >= 8) {
        const std::size_t length = std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 |
                                   std::size_t{data[at + 2]} << 8 | data[at + 3];
        if (length > data.size() - at - 8)
            return false;
        if (std::memcmp(&data[at + 4], "IEND", 4) == 0)
            break;
        // Steps over length, type, data and checksum: a 13-byte chunk at 8 leads to 33. A checksum
        // cut short moves only to the end of the data, which keeps the subtraction in the loop
        // condition from wrapping.
        at += 8 + length + std::min<std::size_t>(4, data.size() - at - 8 - length);
    }
    return true;
}

} // namespace

_UDIIMG DecodePng(std::span<const std::uint8_t> data) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0)
        throw PngError("not a PNG file");
    if (!ChunksFitInFile(data))
        throw PngError("bad PNG: a chunk is longer than the file (the file ends early)");
    // Declared before the reader, which holds a pointer to it, so that it is destroyed after it.
    ErrorText error{};
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    if (!reader.png)
        throw PngError("out of memory");
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info)
        throw PngError("out of memory");
    Source source{data.data(), data.size(), 0};
    Header header{};
    if (!ReadHeader(reader, &source, &header))
        throw PngError(std::string("bad PNG: ") + error.text);
    // Dividing avoids an overflow in rowBytes * height. At 16384 by 16384, 8-bit grey has 16384
    // bytes a row and just fits; 8-bit RGB has 49152 and is refused.
    if (header.rowBytes == 0 || header.height == 0 || header.rowBytes > kMaxBytes / header.height)
        throw PngError("the image is too large");

    std::vector<std::uint8_t> raw(header.rowBytes * header.height);
    // Lives here rather than in ReadRows, where a longjmp would skip its destructor.
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y)
        rows[y] = raw.data() + y * header.rowBytes;
    if (!ReadRows(reader, rows.data()))
        throw PngError(std::string("bad PNG: ") + error.text);

    _UDIIMG image;
    _RIMAGE& base = image.base;
    base.width = static_cast<std::int32_t>(header.width);
    base.height = static_cast<std::int32_t>(header.height);
    base.xPixelsPerMeter = header.xPerMeter;
    base.yPixelsPerMeter = header.yPerMeter;
    // The depth of the decoded samples: 2- and 4-bit grey was expanded to 8 in ReadHeader, while
    // the header still holds the file's depth.
    const int depth =
        header.colorType == PNG_COLOR_TYPE_GRAY && header.bitDepth < 8 && header.bitDepth > 1
            ? 8
            : header.bitDepth;
    const int bytesPerSample = depth == 16 ? 2 : 1;
    const std::size_t pixels = std::size_t{header.width} * header.height;
    switch (header.colorType) {
    case PNG_COLOR_TYPE_GRAY:
        base.type = depth == 1    ? RIP_TYPE_BLACK_WHITE
                    : depth == 16 ? RIP_TYPE_GRAYSCALE16
                                  : RIP_TYPE_GRAYSCALE;
        base.planes = 1;
        base.bitsPerPlane = depth;
        // 1-bit grey stays packed, eight pixels to a byte, with each row starting on a new byte.
        base.pixels = std::move(raw);
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA: {
        const bool grey = header.colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
        base.type = grey ? (depth == 16 ? RIP_TYPE_GRAYSCALE16 : RIP_TYPE_GRAYSCALE)
                         : (depth == 16 ? RIP_TYPE_RGB48 : RIP_TYPE_RGB);
        base.planes = grey ? 1 : 3;
        base.bitsPerPlane = depth;
        _RIMAGE mask;
        mask.width = base.width;
        mask.height = base.height;
        mask.type = RIP_TYPE_GRAYSCALE;
        mask.planes = 1;
        mask.bitsPerPlane = 8;
        // planes counts colour channels only, 1 or 3, as SplitAlpha expects. The mask is 8-bit
        // even when the colour has 16 bits a sample.
        SplitAlpha(raw, pixels, base.planes, bytesPerSample, base.pixels, mask.pixels);
        image.mask = std::move(mask);
        break;
    }
    case PNG_COLOR_TYPE_RGB:
        base.type = depth == 16 ? RIP_TYPE_RGB48 : RIP_TYPE_RGB;
        base.planes = 3;
        base.bitsPerPlane = depth;
        base.pixels = std::move(raw);
        break;
    case PNG_COLOR_TYPE_PALETTE: {
        base.type = RIP_TYPE_PALETTE;
        base.planes = 1;
        base.bitsPerPlane = depth;
        RIP_PALETTE palette;
        palette.count = static_cast<std::int16_t>(header.paletteCount);
        palette.entries.assign(header.palette.begin(),
                               header.palette.begin() + header.paletteCount);
        base.palette = std::move(palette);
        // Pixels remain palette indices, packed at the file's depth when that is below 8.
        base.pixels = std::move(raw);
        break;
    }
    default:
        throw PngError("unknown PNG colour type");
    }
    return image;
}

_UDIIMG LoadPng(const std::filesystem::path& file) {
    // Only a regular file of sane size is read: a drawing may name a device or a huge file.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        throw PngError(
            "cannot open '" + file.string() + "': " +
            FileErrorText(error ? error
                                : std::make_error_code(std::errc::no_such_file_or_directory)));
    // The status follows symbolic links, so a link to a regular file passes, while a directory or
    // device is refused before it is opened.
    if (!std::filesystem::is_regular_file(status))
        throw PngError("cannot open '" + file.string() + "': not a file");
    if (std::filesystem::file_size(file, error) > kMaxBytes)
        throw PngError("'" + file.string() + "' is too large for a bitmap");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PngError("cannot open '" + file.string() + "': " + LastFileErrorText());
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    if (in.bad())
        throw PngError("cannot read '" + file.string() + "'");
    // Decoding errors do not know the path, so it is put in front of their text here; exceptions
    // of other types pass through unchanged.
    try {
        return DecodePng(data);
    } catch (const PngError& e) {
        throw PngError("'" + file.string() + "': " + e.what());
    }
}

} // namespace velor

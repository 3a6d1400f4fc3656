/*
 * Turns the address of an image into a bitmap plus, where the pixels could not be had, a sentence
 * saying why. A data address is cut at its comma, decoded from base64, checked for the PNG
 * signature and handed to the PNG reader. Another address is recorded as a link first and only
 * then resolved to a file, so each later return still carries the link. Failures travel in the
 * problem text while the bitmap is filled in place.
 */
#include "platform/svg/SvgImage.h"

#include "platform/drawing/PngImage.h"
#include "platform/svg/Base64.h"
#include "platform/svg/RegularFile.h"
#include "platform/svg/SvgNumbers.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <cctype>

namespace velor::svg {
namespace {

// As the PNG reader's own limit: a drawing's bitmaps are small.
constexpr std::size_t kMaxImageBytes = std::size_t{256} << 20;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

/// %XX escapes of a file address decoded; others left as they are.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "a%20b" gives 2 * 16 + 0 = 32, a blank, while a
        // trailing "%4" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && velor::HexDigitValue(text[i + 1]) >= 0 &&
            velor::HexDigitValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(velor::HexDigitValue(text[i + 1]) * 16 +
                                            velor::HexDigitValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// A PngError leaves facts.image as it was, since the throw comes before the assignment; other
// exceptions pass to the caller.
void Decode(BitmapFacts& facts, std::span<const std::uint8_t> bytes, std::string& problem) {
    try {
        facts.image = DecodePng(bytes);
    } catch (const PngError& e) {
        problem = std::string("not a PNG image the editor can read: ") + e.what();
    }
}

} // namespace

ImageSource ReadImageSource(std::string_view address, const std::filesystem::path& folder) {
    ImageSource out;
    out.bitmap = std::make_unique<BitmapFacts>();
    BitmapFacts& facts = *out.bitmap;
    facts.record.id = OBJPROP_BITMAP;
    // Points into the same BitmapFacts, which lives on the heap, so moving the ImageSource keeps
    // the address good.
    facts.record.image = &facts.image;
    address = Trim(address);

    if (StartsWithNoCase(address, "data:")) {
        const std::size_t comma = address.find(',');
        if (comma == std::string_view::npos) {
            out.problem = "the embedded image's data address has no data";
            return out;
        }
        // Skips the 5 characters of "data:": for "data:image/png;base64,..." the comma is at 21
        // and the header is the 16 characters "image/png;base64".
        const std::string_view header = address.substr(5, comma - 5);
        if (header.find(";base64") == std::string_view::npos) {
            out.problem = "the embedded image is not written in base64";
            return out;
        }
        const auto bytes = DecodeBase64(address.substr(comma + 1));
        if (!bytes) {
            out.problem = "the embedded image's base64 text is damaged";
            return out;
        }
        // The bytes say what they are: older editors wrote no media type ("data:;base64,").
        if (!IsPng(*bytes)) {
            const std::string_view type = header.substr(0, header.find(';'));
            out.problem = "the embedded image is not PNG (" +
                          (type.empty() ? std::string("of no stated type")
                                        : std::string(type.substr(0, 40))) +
                          ")";
            return out;
        }
        Decode(facts, *bytes, out.problem);
        return out;
    }

    // A link: it stays one whatever is there.
    out.link = FromUtf8(address);
    facts.file = out.link;
    facts.image.externallyLinked = true;
    std::string path;
    // Tested before the "://" search, which would match a file address too and refuse it as a
    // network one.
    if (StartsWithNoCase(address, "file://")) {
        path = Unescape(address.substr(7));
    } else if (address.find("://") != std::string_view::npos) {
        out.problem = "the image is on a network, which the editor never reads from";
        return out;
    } else {
        path = Unescape(address);
    }
    if (path.empty()) {
        out.problem = "the image names no file";
        return out;
    }
    std::filesystem::path file(path);
    if (file.is_relative())
        file = folder / file;
    // The size limit passed here is 256 << 20, or 268435456 bytes.
    LinkedBytes read = ReadRegularFile(file, kMaxImageBytes);
    if (!read.problem.empty()) {
        out.problem = "cannot open the linked image '" + path + "': " + read.problem;
        return out;
    }
    Decode(facts, read.bytes, out.problem);
    // Set again because a successful Decode replaces the whole image, and with it the flag set
    // above for the early returns.
    facts.image.externallyLinked = true;
    return out;
}

} // namespace velor::svg

#include "app/opdock/serve/InlinedImage.h"

#include "platform/svg/Base64.h"
#include "platform/svg/RegularFile.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <system_error>

namespace opdock {
namespace {

/// The path a relative link names, its %XX escapes read; nullopt for a link that is no plain
/// relative path or escapes a NUL.
std::optional<std::string> RelativePath(std::string_view link) {
    if (link.empty() || link.front() == '/' || link.find_first_of("?#\\") != std::string_view::npos)
        return std::nullopt;
    // A scheme ("file:", "http:", "data:") comes before any slash.
    if (const std::size_t colon = link.find(':');
        colon != std::string_view::npos && colon < link.find('/'))
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < link.size(); ++i) {
        if (link[i] == '%') {
            if (i + 2 >= link.size() || velor::HexDigitValue(link[i + 1]) < 0 ||
                velor::HexDigitValue(link[i + 2]) < 0)
                return std::nullopt;
            path.push_back(static_cast<char>(velor::HexDigitValue(link[i + 1]) * 16 +
                                             velor::HexDigitValue(link[i + 2])));
            i += 2;
        } else {
            path.push_back(link[i]);
        }
    }
    if (path.find('\0') != std::string::npos || path.front() == '/')
        return std::nullopt;
    return path;
}

/// The media type the bytes begin as, of the kinds the page shows; null for others.
const char* MediaType(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr std::array<std::uint8_t, 3> jpeg = {0xff, 0xd8, 0xff};
    const auto starts = [bytes](std::span<const std::uint8_t> signature) {
        return bytes.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    if (starts(png))
        return "image/png";
    if (starts(jpeg))
        return "image/jpeg";
    return nullptr;
}

} // namespace

std::optional<std::string> InlinedImage(std::string_view link, const std::filesystem::path& folder,
                                        std::size_t maxBytes) {
    if (folder.empty())
        return std::nullopt;
    const std::optional<std::string> path = RelativePath(link);
    if (!path)
        return std::nullopt;
    // Followed to what it is, `..` and links resolved, and then it must still be inside.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path file = std::filesystem::canonical(root / *path, error);
    if (error)
        return std::nullopt;
    const auto [inRoot, inFile] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (inRoot != root.end() || inFile == file.end())
        return std::nullopt;
    const velor::svg::LinkedBytes read = velor::svg::ReadRegularFile(file, maxBytes);
    if (!read.problem.empty())
        return std::nullopt;
    const char* type = MediaType(read.bytes);
    if (!type)
        return std::nullopt;
    return std::string("data:") + type + ";base64," + velor::svg::EncodeBase64(read.bytes);
}

} // namespace opdock

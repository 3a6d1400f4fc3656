#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace opdock {

/// The largest linked image the page is shown inline.
inline constexpr std::size_t kMaxInlinedImageBytes = std::size_t{8} << 20;

/// A drawing's link to an image beside it, as a data address the page may show, so that the
/// canvas fetches no file: only a relative path (no scheme, query or fragment; %XX escapes read)
/// to a regular file that is inside folder once `..` and symbolic links are followed, of at most
/// maxBytes, whose bytes begin as a PNG's or a JPEG's, whatever its name says. nullopt for
/// anything else, and for a drawing without a folder.
std::optional<std::string> InlinedImage(std::string_view link, const std::filesystem::path& folder,
                                        std::size_t maxBytes = kMaxInlinedImageBytes);

} // namespace opdock

#pragma once

#include "platform/drawing/DrawingReader.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velor {

namespace svg {
/// How deep elements nest at most to be read; deeper ones are left out (with a warning), as
/// every walk over the tree recurses once per level.
inline constexpr int kMaxDepth = 256;
} // namespace svg

/// Reads SVG drawings (docs/svg-format.md) into documents that keep their parsed tree
/// (SvgDrawing). A file that cannot be used is one DrawingError, "FILE:LINE: error: WHAT"; an
/// element that cannot be used is left out with a warning in the drawing's warnings, and the rest
/// is read. Nothing outside the file is fetched but the images it links to in local files.
class SvgReader {
public:
    Drawing ReadFile(const std::filesystem::path& file) const;
    /// text: the drawing; name: what errors call the file; base: where relative links start.
    Drawing ReadText(std::string_view text, const std::string& name,
                     const std::filesystem::path& base) const;
};

} // namespace velor

#pragma once

#include <filesystem>
#include <string_view>

namespace velor::svg {

/// Whether the start of a file is an XML document whose root element is `svg` (with or without a
/// namespace prefix): the XML declaration, comments, processing instructions and a DOCTYPE may
/// come first. head: the first few kilobytes are enough.
bool LooksLikeSvg(std::string_view head);

/// Whether a file is to be read as SVG: by its first bytes, or by its name (.svg) when they say
/// nothing (it cannot be read, or is neither XML nor JSON). Only a regular file is read, without
/// waiting.
bool IsSvgFile(const std::filesystem::path& file);

} // namespace velor::svg

#pragma once

#include <string_view>

namespace velor::svg {

/// Whether the start of a file is an XML document whose root element is `svg` (with or without a
/// namespace prefix): the XML declaration, comments, processing instructions and a DOCTYPE may
/// come first. head: the first few kilobytes are enough.
bool LooksLikeSvg(std::string_view head);

} // namespace velor::svg

#pragma once

#include "host/document/TextStatistics.h"

#include <string_view>

namespace velor {

/// Counts a text: words are runs of non-blank characters; lines end at line breaks; paragraphs
/// are lines that are not blank.
TXT_Statistics CountText(std::wstring_view text);

} // namespace velor

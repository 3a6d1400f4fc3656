#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velor {

/// How many bytes at the start of the UTF-8 text make a character that can act on a terminal: a
/// C0 control or DEL (one byte), a C1 control (two), or a bidirectional mark, embedding, override
/// or isolate (two or three), which reorders what is shown after it. 0 when the text starts with
/// anything else, or with only part of such a character (BeginsControl).
std::size_t ControlLength(std::string_view text);

/// Whether the text is the start of such a character cut short: a writer given its text in pieces
/// holds these bytes until the rest comes.
bool BeginsControl(std::string_view text);

/// One such character written out: `\xNN` for a byte, `\uNNNN` for a longer character.
std::string EscapedControl(std::string_view control);

/// The text with each such character written out, line breaks and tabs too unless keepLines: text
/// from outside echoed in a message can neither act on a terminal nor end the message at a NUL.
std::string EscapeControls(std::string_view text, bool keepLines = false);

} // namespace velor

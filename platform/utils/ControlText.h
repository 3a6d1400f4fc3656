#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velor {

/// The first character of UTF-8 text, as a writer to a terminal sees it.
struct LeadingCharacter {
    /// Its bytes; 1 for a byte that begins no character (not UTF-8, or cut short).
    std::size_t length = 0;
    /// Whether it is to be written out: a character that can act on a terminal (a C0 control or
    /// DEL, a C1 control, or a bidirectional mark, embedding, override or isolate, which reorders
    /// what is shown after it), or a byte that is no character, which a terminal of another
    /// encoding may take for a control (0x9b is CSI in Latin-1).
    bool writtenOut = false;
};

/// What starts the text (not empty).
LeadingCharacter FirstCharacter(std::string_view text);

/// Whether the text is the start of a character cut short: a writer given its text in pieces
/// holds these bytes until the rest comes.
bool CutShortCharacter(std::string_view text);

/// One such character written out: `\xNN` for a byte, `\uNNNN` for a longer character.
std::string EscapedControl(std::string_view control);

/// The text with each such character written out, line breaks and tabs too unless keepLines: text
/// from outside echoed in a message can neither act on a terminal nor end the message at a NUL,
/// and the message is UTF-8 whatever bytes it echoes.
std::string EscapeControls(std::string_view text, bool keepLines = false);

} // namespace velor

#pragma once

#include "platform/utils/ControlText.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace opdock {

/// A malformed session line: unterminated quotes.
class SyntaxError : public std::runtime_error {
public:
    /// Control characters of the echoed text are written out (what() ends at a NUL).
    explicit SyntaxError(const std::string& what)
        : std::runtime_error(velor::EscapeControls(what)) {}
};

/// Splits one session line into words: blanks separate, double quotes group ("Layer 1"), a
/// backslash inside quotes takes the next character literally, and '#' outside quotes starts a
/// comment. An empty or comment-only line gives no words.
std::vector<std::string> SplitSessionLine(std::string_view line);

/// A word as a session line writes it: as it is when it splits as one word, else in double
/// quotes with `\"` and `\\` inside (an empty word is `""`). SplitSessionLine gives it back.
std::string QuoteSessionWord(std::string_view word);

/// The word in double quotes, whatever it holds.
std::string QuotedSessionWord(std::string_view word);

/// The lines of what a session printed, without their line breaks.
std::vector<std::string> SplitPrintedLines(std::string_view text);

} // namespace opdock

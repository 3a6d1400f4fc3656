#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace opdock {

class Session;

/// The word being typed at the end of a line and what Tab may put in its place.
struct WordCompletion {
    /// Where the word begins in the line (at its opening quote, when it has one).
    std::size_t start = 0;
    /// The words the session offers there that begin with what was typed, each written as a
    /// session line reads it back as one word: in quotes when it holds blanks, quotes, backslashes
    /// or '#', and always when the word was begun with a quote. A word holding a control character
    /// (but a tab), a line break or a byte that is no UTF-8 character is not offered.
    std::vector<std::string> replacements;
};

/// What Tab completes in `line`, the text before the cursor. Nothing inside a comment.
WordCompletion CompleteLastWord(Session& session, std::string_view line);

} // namespace opdock

/*
 * Splits a session line into words, writes words back as session text, and cuts printed output
 * into lines. The quoting functions write what the splitter reads back as the same word: inside
 * quotes a backslash makes the next character literal, outside it is an ordinary character.
 */
#include "app/opdock/session/SessionLine.h"

namespace opdock {

std::vector<std::string> SplitSessionLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A `#` outside quotes ends the line even in the middle of a word: `a#b` gives `a`.
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quote is looked at, so `""` yields an empty word. A quoted part joins its
        // neighbours: `a"b c"d` is the one word `ab cd`.
        inWord = true;
        if (c != '"') {
            word.push_back(c);
            continue;
        }
        for (++i;; ++i) {
            if (i >= line.size())
                throw SyntaxError("unterminated quoted word");
            if (line[i] == '"')
                break;
            if (line[i] == '\\' && i + 1 < line.size())
                ++i;
            word.push_back(line[i]);
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string QuotedSessionWord(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + '"';
}

std::string QuoteSessionWord(std::string_view word) {
    // A backslash outside quotes is taken as it is, but quoting it too keeps the rule simple to
    // read back: a word with any of these is in quotes.
    const bool plain = !word.empty() && word.find_first_of(" \t\r\n\"\\#") == word.npos;
    return plain ? std::string(word) : QuotedSessionWord(word);
}

std::vector<std::string> SplitPrintedLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        // A closing newline adds no empty line, while one between others is kept: `a\n\nb\n` gives
        // three lines.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace opdock

#include "app/opdock/session/SessionLine.h"

namespace opdock {

std::vector<std::string> SplitSessionLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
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

std::vector<std::string> SplitPrintedLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace opdock

#include "app/opdock/session/WordCompletion.h"

#include "app/opdock/session/Session.h"
#include "app/opdock/session/SessionLine.h"
#include "platform/utils/ControlText.h"

namespace opdock {

WordCompletion CompleteLastWord(Session& session, std::string_view line) {
    // The last word as SplitSessionLine reads it, which may still be in an open quote.
    WordCompletion completion;
    std::string typed;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            else
                typed.push_back(c == '\\' && i + 1 < line.size() ? line[++i] : c);
        } else if (c == '#') {
            return {};
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            completion.start = i + 1;
            typed.clear();
        } else if (c == '"') {
            inQuotes = true;
        } else {
            typed.push_back(c);
        }
    }
    const bool begunQuoted = completion.start < line.size() && line[completion.start] == '"';
    const auto before = SplitSessionLine(line.substr(0, completion.start));
    for (const std::string& word : session.Completions(before))
        // A word holding a control cannot be shown in the list of choices, nor typed in a line
        // (a tab can).
        if (word.starts_with(typed) && word.find('\n') == word.npos &&
            velor::EscapeControls(word, true) == word)
            completion.replacements.push_back(begunQuoted ? QuotedSessionWord(word)
                                                          : QuoteSessionWord(word));
    return completion;
}

} // namespace opdock

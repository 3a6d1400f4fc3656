#pragma once

#include "app/opdock/terminal/TypingLocale.h"

#include <optional>
#include <string>

#include <signal.h>

namespace opdock {

class Session;

/// Lines typed at a terminal, with line editing, a history kept in a file across runs, and Tab
/// completion of the words a session command takes next.
class LineEditor {
public:
    /// historyFile: where the history is read from and written back to; empty: kept for the run.
    LineEditor(Session& session, std::string historyFile);
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;
    ~LineEditor();

    /// The next line, or nothing at the end of input (Ctrl-D), after which a new line is begun.
    /// Ctrl-C clears the line being typed and reads on.
    std::optional<std::string> ReadLine(const char* prompt);

private:
    TypingLocale typing_;
    std::string historyFile_;
    struct sigaction previousInterrupt_ {};
    bool toldHowToEnd_ = false;
};

} // namespace opdock

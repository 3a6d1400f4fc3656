/*
 * Reads interactive lines with history and word completion. The library takes plain function
 * pointers, so the session and the current candidates live in file-level variables; only one
 * editor can be active at a time. On a completion request, Complete asks the session for
 * candidates and NextCandidate then hands out the matching ones singly.
 */
#include "app/opdock/LineEditor.h"

#include "app/opdock/Session.h"
#include "app/opdock/SessionLine.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <editline/readline.h>

namespace opdock {
namespace {

// The line reader's callbacks are plain functions: they find the session here.
Session* completing = nullptr;
// Filled anew by each completion request, then walked by NextCandidate.
std::vector<std::string> candidates;

// The library calls this repeatedly, with state 0 on the first call for a word, until it returns
// null. The position survives between calls in `next`. Each match is a malloc'ed copy because the
// library frees it.
char* NextCandidate(const char* text, int state) {
    static std::size_t next = 0;
    if (state == 0)
        next = 0;
    const std::size_t length = std::strlen(text);
    while (next < candidates.size()) {
        const std::string& word = candidates[next++];
        if (word.compare(0, length, text) == 0)
            return ::strdup(word.c_str());
    }
    return nullptr;
}

char** Complete(const char* text, int start, int) {
    ::rl_attempted_completion_over = 1; // never file names
    candidates.clear();
    if (!completing)
        return nullptr;
    try {
        const std::string line(::rl_line_buffer ? ::rl_line_buffer : "");
        // Only the words before the one being completed are split; for "get Dock" with start 4
        // that is "get". The partial word reaches NextCandidate as `text`.
        const auto before = SplitSessionLine(line.substr(0, static_cast<std::size_t>(start)));
        candidates = completing->Completions(before);
    } catch (const std::exception&) {
        return nullptr; // an unfinished quote completes nothing
    }
    return ::rl_completion_matches(text, NextCandidate);
}

} // namespace

LineEditor::LineEditor(Session& session, std::string historyFile)
    : historyFile_(std::move(historyFile)) {
    // The session is stored by address and must outlive this editor.
    completing = &session;
    ::rl_readline_name = "opdock";
    ::rl_attempted_completion_function = Complete;
    ::using_history();
    if (!historyFile_.empty())
        ::read_history(historyFile_.c_str());
}

LineEditor::~LineEditor() {
    // An empty path turns history off on disk; lines are still remembered for the run. The folder
    // is created first, as writing does not create it, and a failure there is ignored so that
    // leaving never fails.
    if (!historyFile_.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(historyFile_).parent_path(),
                                            ignored);
        ::write_history(historyFile_.c_str());
    }
    completing = nullptr;
}

std::optional<std::string> LineEditor::ReadLine(const char* prompt) {
    char* line = ::readline(prompt);
    // Null means end of input. An empty line comes back as an empty string, so callers can tell
    // the two apart.
    if (!line)
        return std::nullopt;
    std::string text(line);
    // The library allocates the line with malloc and leaves freeing it to the caller.
    std::free(line);
    if (!text.empty())
        ::add_history(text.c_str());
    return text;
}

} // namespace opdock

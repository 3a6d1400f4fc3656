#include "app/opdock/terminal/LineEditor.h"

#include "app/opdock/session/Session.h"
#include "app/opdock/session/WordCompletion.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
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
std::vector<std::string> candidates;

// Ctrl-C at the prompt: the signal only interrupts the read, which then starts a new line.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

char* NextCandidate(const char*, int state) {
    // The candidates are made to replace the line reader's word as they are.
    static std::size_t next = 0;
    if (state == 0)
        next = 0;
    return next < candidates.size() ? ::strdup(candidates[next++].c_str()) : nullptr;
}

char** Complete(const char* text, int, int) {
    ::rl_attempted_completion_over = 1; // never file names
    candidates.clear();
    if (!completing)
        return nullptr;
    try {
        const std::string line(::rl_line_buffer ? ::rl_line_buffer : "",
                               static_cast<std::size_t>(std::max(::rl_point, 0)));
        const WordCompletion completion = CompleteLastWord(*completing, line);
        // The line reader replaces its own word, `text`, which begins after the last blank:
        // inside a quoted word with blanks that is past where the session's word begins, so it
        // is given the rest of each replacement.
        const std::size_t from = line.size() - std::min(line.size(), std::strlen(text));
        for (const std::string& replacement : completion.replacements) {
            if (from <= completion.start)
                candidates.push_back(line.substr(from, completion.start - from) + replacement);
            else if (replacement.starts_with(
                         line.substr(completion.start, from - completion.start)))
                candidates.push_back(replacement.substr(from - completion.start));
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    if (candidates.empty())
        return nullptr;
    return ::rl_completion_matches(text, NextCandidate);
}

} // namespace

LineEditor::LineEditor(Session& session, std::string historyFile)
    : historyFile_(std::move(historyFile)) {
    completing = &session;
    ::rl_readline_name = "opdock";
    ::rl_attempted_completion_function = Complete;
    // Words break at blanks alone: a quote begins a word of the session's, and the completion
    // puts it in quotes where it needs them.
    ::rl_basic_word_break_characters = " \t\n";
    ::rl_completer_word_break_characters = const_cast<char*>(" \t\n");
    // The line reader leaves Ctrl-C to the terminal, which raises SIGINT; its own handlers would
    // pass the signal on to the whole process group.
    ::rl_catch_signals = 0;
    struct sigaction onInterrupt {};
    onInterrupt.sa_handler = OnInterrupt;
    sigemptyset(&onInterrupt.sa_mask);
    onInterrupt.sa_flags = 0; // no SA_RESTART: the read is to end
    ::sigaction(SIGINT, &onInterrupt, &previousInterrupt_);
    const TypingLocale::Use typing(typing_);
    ::using_history();
    if (!historyFile_.empty())
        ::read_history(historyFile_.c_str());
}

LineEditor::~LineEditor() {
    if (!historyFile_.empty()) {
        const TypingLocale::Use typing(typing_);
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(historyFile_).parent_path(),
                                            ignored);
        ::write_history(historyFile_.c_str());
    }
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    completing = nullptr;
}

std::optional<std::string> LineEditor::ReadLine(const char* prompt) {
    char* line = nullptr;
    for (;;) {
        interrupted = 0;
        const TypingLocale::Use typing(typing_);
        line = ::readline(prompt);
        if (line || !interrupted)
            break;
        // Ctrl-C drops what was typed and starts again on a new line; only Ctrl-D ends, which a
        // person is told the first time.
        std::fputs(toldHowToEnd_ ? "^C\n" : "^C\n(Ctrl-D ends opdock)\n", stdout);
        std::fflush(stdout);
        toldHowToEnd_ = true;
    }
    if (!line) {
        // The end of input (Ctrl-D): what follows starts on a line of its own.
        std::fputs("\n", stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
    std::string text(line);
    std::free(line);
    if (!text.empty()) {
        const TypingLocale::Use typing(typing_);
        ::add_history(text.c_str());
    }
    return text;
}

} // namespace opdock

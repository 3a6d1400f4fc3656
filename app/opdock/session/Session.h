#pragma once

#include "app/opdock/host/Host.h"
#include "app/opdock/text/ValueText.h"
#include "platform/utils/ControlText.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace opdock {

/// An error message with each word it echoes between single quotes cut to about 80 characters.
std::string ShortenEchoedWords(std::string_view message);

/// A command that cannot be carried out; reported as "FILE:LINE: error: WHAT".
class CommandError : public std::runtime_error {
public:
    /// Control characters of an echoed word are written out (what() ends at a NUL).
    explicit CommandError(const std::string& what)
        : std::runtime_error(velor::EscapeControls(what)) {}
};

/// Replays session commands against a host: one command a line, output on `out`, one error line
/// per failure on `err`.
class Session {
public:
    Session(Host& host, std::ostream& out, std::ostream& err);
    ~Session();

    /// Runs every line of `in`; `file` names it in error lines. Stops at the first failure unless
    /// keepGoing. With a prompt, prints it before each line (interactive use). Answers whether
    /// every command succeeded.
    bool Run(std::istream& in, const std::string& file, bool keepGoing,
             const char* prompt = nullptr);

    /// How a run reads: a session file stops at its first failure (unless keepGoing) and names
    /// files relative to itself; an interactive run goes on after failures and prints the prompt
    /// (when there is one) before each line.
    struct RunOptions {
        bool keepGoing = false;
        bool interactive = false;
        const char* prompt = nullptr;
    };
    /// The next line, or nothing at the end of the input.
    using LineSource = std::function<std::optional<std::string>()>;
    /// Runs every line the source gives, as Run does; ends at `quit` or `exit` as at the end of
    /// the input. Closes with a line counting the `expect` checks, when there were any.
    bool RunLines(const LineSource& next, const std::string& file, const RunOptions& options);

    /// Where relative file names of the following commands start (default: the working directory).
    void SetBaseDirectory(std::string directory) { baseDirectory_ = std::move(directory); }
    /// Opens a drawing held in memory (the embedded sample) under a name, as `open` would; its
    /// PNG paths start in imageFolder.
    void OpenEmbeddedDrawing(const char* json, const std::string& name,
                             const std::string& imageFolder);

    /// Runs one command given as words; CommandError when it fails.
    void Execute(const std::vector<std::string>& words);

    /// Every command's usage, by command name: what `help` and `--help` list.
    std::vector<std::string> Usages() const;
    /// The names of the commands, in order.
    std::vector<std::string> CommandNames() const;
    /// What may stand as the next word after these words: command names first, then the words a
    /// command takes from a fixed set (CompleteWith), data source names of the current context,
    /// their property names, or the active drawing's object ids.
    std::vector<std::string> Completions(const std::vector<std::string>& before);

    ValueText& Values() { return values_; }

    /// The trace channels: change announcements and host calls.
    void SetTrace(bool notify, bool hostCalls);
    /// Also told of every change announcement, traced or not (the page's server follows them).
    void SetChangeListener(Host::ChangeObserver listener) { changeListener_ = std::move(listener); }
    /// Prints the problems the preference manager met since the last call (failed saves above
    /// all), each as a warning.
    void ReportPreferenceWarnings();

    // What the areas of the docker extend the session with (see Extensions.cpp).
    using Words = std::vector<std::string>;
    /// A command taking minArgs to maxArgs words after its name; `what` is the line on what it
    /// does that `help` gives (every command has one).
    void Define(const std::string& name, std::size_t minArgs, std::size_t maxArgs,
                std::string usage, std::function<void(const Words&)> run, std::string what = {});
    /// The words a command takes from a fixed set, for the words typed after its name: what Tab
    /// offers there. A command gives the same list it checks its words against.
    using WordChoices = std::function<std::vector<std::string>(const Words& before)>;
    void CompleteWith(const std::string& name, WordChoices choices);
    /// A section of `show`, printed in the order sections were added.
    void AddShowSection(const std::string& name, std::function<void(std::ostream&)> print);

    /// Prints "opdock: warning: WHAT" on the error stream, after what was printed so far.
    void Warn(const std::string& what);

    Host& GetHost() { return host_; }
    std::ostream& Out() { return out_; }
    /// The data source of that name in the current context; CommandError when there is none.
    IDataSource& DataSourceNamed(const std::string& name);
    /// A file named in a session: as given when absolute, else beside the session file.
    std::string Resolve(const std::string& file) const;

private:
    struct Command {
        std::size_t minArgs;
        std::size_t maxArgs;
        std::string usage;
        std::function<void(const Words&)> run;
        std::string what;
        WordChoices choices;
    };
    struct ShowSection {
        std::string name;
        std::function<void(std::ostream&)> print;
        std::string lastShown;
    };
    /// The command of that name; CommandError (suggesting the nearest name) when there is none.
    const Command& Find(const std::string& name) const;
    void DefineBindingCommands();
    void DefineSettingCommands();
    void DefineDocumentCommands();
    void DefineShowCommand();
    /// What `show` takes: its sections' names and "changes".
    std::vector<std::string> ShowWords() const;
    void DefineSessionCommands();

    std::string ReadText(const std::string& source, const std::string& property);

    Host& host_;
    std::ostream& out_;
    std::ostream& err_;
    ValueText values_;
    std::map<std::string, Command> commands_;
    std::vector<ShowSection> sections_;
    std::string currentContext_ = Host::DockerContextName;
    std::string baseDirectory_; // of the session file being run; empty: the working directory
    int undoObserver_ = -1;
    bool traceNotify_ = false;
    bool traceHost_ = false;
    int eventObserver_ = -1;
    Host::ChangeObserver changeListener_;
    // The `expect` checks of the run going on, and where those that failed are.
    int checks_ = 0;
    bool checkFailed_ = false;
    std::vector<std::string> failedChecks_;
    bool quit_ = false;
    bool headed_ = false; // a heading was printed: the next one is set apart by an empty line
};

} // namespace opdock

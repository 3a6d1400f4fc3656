/*
 * Reads session commands line by line and runs them against the host. Definitions put commands
 * into one map; RunLines takes a line from a source, splits it into words and passes them to
 * Execute, which finds the command, checks its argument count and calls it. A failure surfaces as
 * an exception, which RunLines turns into one error line. Run adapts a stream to such a source and
 * reports what broke off the reading. Trace observers print to the same output, so the host and
 * both streams must outlive the session.
 */
#include "app/opdock/session/Session.h"

#include "app/opdock/host/Extensions.h"
#include "app/opdock/session/FixedWords.h"
#include "app/opdock/session/SessionLine.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/prefs/CAppPrefManager.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Counted.h"
#include "platform/utils/NearestWord.h"
#include "platform/utils/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace opdock {

// Copies the message piece by piece, pairing quotes from the left; `at` marks the first character
// not yet copied. Text after the last pair, a lone quote included, goes out unchanged.
std::string ShortenEchoedWords(std::string_view message) {
    // A word is echoed between single quotes; a word of megabytes helps no one reading the line.
    constexpr std::size_t kLongest = 80;
    std::string out;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('\'', at);
        const std::size_t close =
            open == std::string_view::npos ? open : message.find('\'', open + 1);
        if (close == std::string_view::npos) {
            out.append(message.substr(at));
            break;
        }
        out.append(message.substr(at, open + 1 - at));
        std::string_view word = message.substr(open + 1, close - open - 1);
        if (word.size() > kLongest) {
            // Cutting at 79 leaves room for the ellipsis as the 80th character. The byte at `cut`
            // is the first one dropped, so stepping back while it is a UTF-8 continuation byte
            // (10xxxxxx) drops a split character whole.
            std::size_t cut = kLongest - 1;
            // Never in the middle of a character, nor of a control written out (\xNN, \uNNNN).
            while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                --cut;
            // An escape that began `back` bytes before the cut is split only when it is longer
            // than `back`. With `\x1b` starting at 77 and the cut at 79, back is 2 and length 4,
            // so the cut moves to 77; starting at 75, it ends just before the cut and is kept.
            for (std::size_t back = 1; back <= 5 && back <= cut; ++back) {
                const std::size_t at = cut - back;
                const std::size_t length = word[at + 1] == 'x' ? 4 : word[at + 1] == 'u' ? 6 : 0;
                if (word[at] == '\\' && back < length) {
                    cut = at;
                    break;
                }
            }
            out.append(word.substr(0, cut)).append("\u2026");
        } else {
            out.append(word);
        }
        out.push_back('\'');
        at = close + 1;
    }
    return out;
}

namespace {

const std::vector<std::string> kTraceChannels = {"notify", "host", "all", "off"};

} // namespace

Session::Session(Host& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {
    DefineBindingCommands();
    DefineSettingCommands();
    DefineDocumentCommands();
    DefineShowCommand();
    InstallExtensions(*this);
    DefineSessionCommands();
    Define(
        "trace", 1, 1, "trace notify|host|all|off",
        [this](const Words& w) {
            const std::string& what = w[1];
            if (!IsOneOf(what, kTraceChannels))
                throw NotOneOf("trace", what, kTraceChannels);
            // `notify` and `host` each turn their own channel on and leave the other as it was, so
            // one after the other has both on.
            if (what == "notify")
                SetTrace(true, traceHost_);
            else if (what == "host")
                SetTrace(traceNotify_, true);
            else if (what == "all")
                SetTrace(true, true);
            else
                SetTrace(false, false);
        },
        "prints change announcements and/or host calls as they happen");
    // Must follow the Define of the same name: that call stores the command without choices, and
    // CompleteWith throws for a name not yet in the map.
    CompleteWith("trace", FirstWordFrom(kTraceChannels));
    host_.SetChangeObserver(
        [this](const std::string& context, const std::wstring& source, const std::wstring& names) {
            // The docker's announcements are the usual ones; another context's say whose they are.
            if (changeListener_)
                changeListener_(context, source, names);
            if (traceNotify_)
                out_ << "~ " << (context == Host::DockerContextName ? "" : "[" + context + "] ")
                     << velor::ToUtf8(source) << ' ' << velor::ToUtf8(names) << '\n';
        });
}

Session::~Session() {
    // The observers and the sink hold `this`; left registered, they would call into a destroyed
    // session.
    host_.SetChangeObserver(nullptr);
    SetTrace(false, false);
}

// Can be repeated: an observer id below zero means none is registered, so the guards neither
// register twice nor remove one that is absent. The undo observer, the event observer and the call
// sink follow `hostCalls`; change announcements need only the flag, because their observer stays
// registered for the session's life.
void Session::SetTrace(bool notify, bool hostCalls) {
    traceNotify_ = notify;
    traceHost_ = hostCalls;
    auto& events = IAppEventBroadcaster::GetInstance();
    if (hostCalls && undoObserver_ < 0) {
        undoObserver_ = host_.Editor().AddUndoObserver([this](const velor::Document&,
                                                              velor::UndoStack::Action action,
                                                              const std::wstring& text) {
            const char* what = action == velor::UndoStack::Action::Recorded ? "record"
                               : action == velor::UndoStack::Action::Undone ? "undone"
                                                                            : "redone";
            out_ << "@ undo " << what << ' ' << Quote(velor::ToUtf8(text)) << '\n';
        });
    } else if (!hostCalls && undoObserver_ >= 0) {
        host_.Editor().RemoveUndoObserver(undoObserver_);
        undoObserver_ = -1;
    }
    if (hostCalls)
        velor::trace::SetHostCallSink(
            [this](const std::string& line) { out_ << "@ " << line << '\n'; });
    else
        velor::trace::SetHostCallSink(nullptr);
    if (hostCalls && eventObserver_ < 0) {
        eventObserver_ = events.AddObserver([this](const std::wstring& event, const auto& args) {
            out_ << "@ event " << velor::ToUtf8(event);
            for (const auto& arg : args) {
                // An argument that cannot be printed becomes `?`, so the rest of the line still
                // comes out and the ValueError does not reach the broadcaster.
                try {
                    out_ << ' ' << values_.Print(arg);
                } catch (const ValueError&) {
                    out_ << " ?";
                }
            }
            out_ << '\n';
        });
    } else if (!hostCalls && eventObserver_ >= 0) {
        events.RemoveObserver(eventObserver_);
        eventObserver_ = -1;
    }
}

// A name defined again replaces the earlier command, its completion choices included. The
// constructor installs the extensions before the session commands and `trace`, so these win over
// an extension's command of the same name.
void Session::Define(const std::string& name, std::size_t minArgs, std::size_t maxArgs,
                     std::string usage, std::function<void(const Words&)> run, std::string what) {
    commands_[name] =
        Command{minArgs, maxArgs, std::move(usage), std::move(run), std::move(what), {}};
}

void Session::CompleteWith(const std::string& name, WordChoices choices) {
    commands_.at(name).choices = std::move(choices);
}

std::vector<std::string> Session::Usages() const {
    std::vector<std::string> usages;
    for (const auto& [name, command] : commands_)
        usages.push_back(command.usage);
    return usages;
}

std::vector<std::string> Session::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands_)
        names.push_back(name);
    return names;
}

void Session::DefineSessionCommands() {
    Define(
        "heading", 1, 99, "heading TEXT",
        [this](const Words& w) {
            std::string text;
            for (std::size_t i = 1; i < w.size(); ++i)
                text += (i > 1 ? " " : "") + w[i];
            out_ << (headed_ ? "\n" : "") << "== " << text << " ==\n";
            headed_ = true;
        },
        "prints a heading, set apart from what came before");
    Define(
        "help", 0, 1, "help [COMMAND]",
        [this](const Words& w) {
            if (w.size() == 1) {
                // Names in a column, each with its line: the list a person scans for a command.
                std::size_t widest = 0;
                for (const auto& [name, command] : commands_)
                    widest = std::max(widest, name.size());
                // `widest` is at least the size of every name, so the unsigned padding cannot
                // wrap: with a longest name of 7, `help` gets 7 + 2 - 4 = 5 spaces.
                for (const auto& [name, command] : commands_)
                    out_ << name << std::string(widest + 2 - name.size(), ' ') << command.what
                         << '\n';
                return;
            }
            const Command& command = Find(w[1]);
            out_ << command.what << "\nusage: " << command.usage << '\n';
        },
        "lists the commands with what each does, or shows one and how it is written");
    // Only raises a flag: RunLines looks at it before taking the next line, so the current one
    // finishes as usual.
    for (const char* name : {"quit", "exit"})
        Define(
            name, 0, 0, name, [this](const Words&) { quit_ = true; },
            "ends the session here, with the status of what ran");
}

const Session::Command& Session::Find(const std::string& name) const {
    auto found = commands_.find(name);
    if (found == commands_.end())
        throw CommandError("unknown command '" + name + "'" +
                           velor::DidYouMean(name, CommandNames()));
    return found->second;
}

void Session::Execute(const Words& words) {
    if (words.empty())
        return;
    const Command& command = Find(words[0]);
    // words[0] is the name and is not counted: `trace` alone has 0 arguments, below its minimum of
    // 1, and gets its usage as the error.
    const std::size_t args = words.size() - 1;
    if (args < command.minArgs || args > command.maxArgs)
        throw CommandError("usage: " + command.usage);
    command.run(words);
}

void Session::Warn(const std::string& what) {
    out_ << std::flush;
    err_ << "opdock: warning: " << what << std::endl;
}

void Session::ReportPreferenceWarnings() {
    for (const auto& warning : CAppPrefManager::GetInstance().TakeWarnings())
        Warn(warning);
}

// The reader below answers nothing for the end of the input, a failed read and an overlong line
// alike, and RunLines takes each as the end. The two flags tell them apart afterwards, so the
// result is false even when every command that ran succeeded.
bool Session::Run(std::istream& in, const std::string& file, bool keepGoing, const char* prompt) {
    RunOptions options;
    options.keepGoing = keepGoing || prompt;
    options.interactive = prompt != nullptr;
    options.prompt = prompt;
    bool readFailed = false;
    bool tooLong = false;
    int lines = 0;
    const bool passed = RunLines(
        [&in, &readFailed, &tooLong, &lines]() -> std::optional<std::string> {
            // A line is at most a megabyte: an endless one (a stream of zeros) is no command.
            constexpr std::size_t kLongestLine = 1 << 20;
            std::string line;
            // Reading the buffer itself skips the stream's tie: flush what was printed first.
            if (std::ostream* tied = in.tie())
                tied->flush();
            std::streambuf* buffer = in.rdbuf();
            for (;;) {
                std::char_traits<char>::int_type c;
                try {
                    c = buffer->sbumpc();
                } catch (const std::exception&) {
                    // A stream that failed to read is not a session that ended.
                    readFailed = true;
                    // A partly read line is dropped here, so half a command is not run.
                    return std::nullopt;
                }
                if (c == std::char_traits<char>::eof()) {
                    // Text before the end without a newline still counts as a line; the next call
                    // then finds nothing and ends the run.
                    if (line.empty()) {
                        in.setstate(std::ios::eofbit);
                        return std::nullopt;
                    }
                    break;
                }
                if (c == '\n')
                    break;
                // Tested after the newline, so a line of exactly 1048576 bytes passes and one more
                // byte fails. The run ends here even with keepGoing, the rest of the line unread.
                if (line.size() == kLongestLine) {
                    tooLong = true;
                    return std::nullopt;
                }
                line.push_back(static_cast<char>(c));
            }
            ++lines;
            return line;
        },
        file, options);
    if (tooLong) {
        out_ << std::flush;
        err_ << file << ':' << lines + 1 << ": error: the line is longer than 1 MB" << std::endl;
        return false;
    }
    if (readFailed) {
        // A stream that failed to read is not a session that ended.
        out_ << std::flush;
        err_ << file << ": error: cannot be read" << std::endl;
        return false;
    }
    return passed;
}

bool Session::RunLines(const LineSource& next, const std::string& file, const RunOptions& options) {
    bool allPassed = true;
    // `samples/demo.ops` makes `samples` the base directory, and it stays so after the run; a file
    // named without a folder keeps the directory set before.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!options.interactive && !folder.empty())
        baseDirectory_ = folder.string();
    checks_ = 0;
    failedChecks_.clear();
    quit_ = false;
    // What happened before the session (the store's own complaints, the first docker update).
    ReportPreferenceWarnings();
    for (int number = 1; !quit_; ++number) {
        if (options.prompt)
            out_ << options.prompt << std::flush;
        const std::optional<std::string> line = next();
        if (!line)
            break;
        // Cleared for each line, so that an ordinary error is not listed among the failed checks.
        checkFailed_ = false;
        try {
            Execute(SplitSessionLine(*line));
        } catch (const std::exception& failure) {
            // Every failure, ours or the host libraries', is one line and never ends the process.
            out_ << std::flush;
            err_ << file << ':' << number << ": error: " << ShortenEchoedWords(failure.what())
                 << std::endl;
            allPassed = false;
            if (checkFailed_)
                failedChecks_.push_back(file + ':' + std::to_string(number));
        }
        // A save that failed did not fail the command (the value holds for the run), but the
        // user must hear of it.
        ReportPreferenceWarnings();
        if (!allPassed && !options.keepGoing && !options.interactive)
            break;
    }
    // At the end of the input the cursor still stands after the prompt; after `quit` the Enter
    // typed has already moved it on.
    if (options.prompt && !quit_)
        out_ << '\n';
    quit_ = false;
    if (checks_ > 0) {
        const int passed = checks_ - static_cast<int>(failedChecks_.size());
        if (failedChecks_.empty()) {
            out_ << velor::Counted(checks_, "check") << " passed\n";
        } else {
            out_ << passed << " of " << velor::Counted(checks_, "check") << " passed; failed:";
            for (const std::string& where : failedChecks_)
                out_ << ' ' << where;
            out_ << '\n';
        }
    }
    return allPassed;
}

} // namespace opdock

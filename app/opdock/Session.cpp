/*
 * Runs a session: a table of named commands, fed line by line from a stream. The constructor fills
 * the table from the built-in groups and the extensions, Run splits each line into words, and
 * Execute checks the argument count and calls the command. Commands report failure by throwing,
 * and Run turns that into one error line with the file and line number. Tracing hooks observers
 * into the host and global services that point back at the session, so they are removed when it
 * ends.
 */
#include "app/opdock/Session.h"

#include "app/opdock/Extensions.h"
#include "app/opdock/SessionLine.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/prefs/CAppPrefManager.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Text.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>

namespace opdock {

Session::Session(Host& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {
    DefineBindingCommands();
    DefineSettingCommands();
    DefineDocumentCommands();
    DefineShowCommand();
    InstallExtensions(*this);
    Define("trace", 1, 1, "trace notify|host|all|off", [this](const Words& w) {
        const std::string& what = w[1];
        // `notify` and `host` each switch on one kind and keep the other as it is; only `off`
        // switches anything off.
        if (what == "notify")
            SetTrace(true, traceHost_);
        else if (what == "host")
            SetTrace(traceNotify_, true);
        else if (what == "all")
            SetTrace(true, true);
        else if (what == "off")
            SetTrace(false, false);
        else
            throw CommandError("trace takes notify, host, all or off, not '" + what + "'");
    });
    // Stays attached for the whole session and checks the flag at each change, unlike the host
    // tracing, whose observers exist only while it is on.
    host_.SetChangeObserver([this](const std::wstring& source, const std::wstring& names) {
        if (traceNotify_)
            out_ << "~ " << velor::ToUtf8(source) << ' ' << velor::ToUtf8(names) << '\n';
    });
}

// The host and the global services outlive the session, and their callbacks capture `this`; they
// must be detached before the members go.
Session::~Session() {
    host_.SetChangeObserver(nullptr);
    SetTrace(false, false);
}

// Sets both kinds to the given state and may be called repeatedly. An observer id below zero means
// not attached, so a second `trace host` adds no duplicate and a second `off` removes nothing.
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
                try {
                    // An argument of a type the printer does not know becomes a question mark; the
                    // exception must not escape into the code that sent the event.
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

void Session::Define(const std::string& name, std::size_t minArgs, std::size_t maxArgs,
                     std::string usage, std::function<void(const Words&)> run) {
    // Assignment, so defining a name again replaces the earlier command.
    commands_[name] = Command{minArgs, maxArgs, std::move(usage), std::move(run)};
}

void Session::Execute(const Words& words) {
    // A line without words does nothing and counts as passed.
    if (words.empty())
        return;
    auto found = commands_.find(words[0]);
    if (found == commands_.end())
        throw CommandError("unknown command '" + words[0] + "'");
    const Command& command = found->second;
    // The command name is not an argument: `get DS PROP` is three words but two arguments,
    // matching the counts given to Define.
    const std::size_t args = words.size() - 1;
    if (args < command.minArgs || args > command.maxArgs)
        throw CommandError("usage: " + command.usage);
    command.run(words);
}

void Session::Warn(const std::string& what) {
    // Output is flushed before the error stream is written, so that both appear in order when they
    // go to the same place.
    out_ << std::flush;
    err_ << "opdock: warning: " << what << std::endl;
}

void Session::ReportPreferenceWarnings() {
    // Taking the warnings hands them over, so calling this after each command reports only what is
    // new.
    for (const auto& warning : CAppPrefManager::GetInstance().TakeWarnings())
        Warn(warning);
}

// A null prompt means a script, which stops at the first failure unless keepGoing is set. With a
// prompt the loop goes on after failures. In both cases the result is false if any line failed.
bool Session::Run(std::istream& in, const std::string& file, bool keepGoing, const char* prompt) {
    bool allPassed = true;
    // A script in a folder makes that folder the base directory: "samples/a.ops" gives "samples".
    // A bare file name has no folder and leaves the base directory unchanged.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!prompt && !folder.empty())
        baseDirectory_ = folder.string();
    // What happened before the session (the store's own complaints, the first docker update).
    ReportPreferenceWarnings();
    std::string line;
    // Counts every line read, empty ones included, so that error messages match the file.
    for (int number = 1;; ++number) {
        if (prompt)
            out_ << prompt << std::flush;
        if (!std::getline(in, line))
            break;
        try {
            Execute(SplitSessionLine(line));
        } catch (const std::exception& failure) {
            // Every failure, ours or the host libraries', is one line and never ends the process.
            out_ << std::flush;
            err_ << file << ':' << number << ": error: " << failure.what() << std::endl;
            allPassed = false;
        }
        // A save that failed did not fail the command (the value holds for the run), but the
        // user must hear of it.
        ReportPreferenceWarnings();
        if (!allPassed && !keepGoing && !prompt)
            break;
    }
    // The loop ends the same way at end of input and on a read error; only the latter sets badbit.
    if (in.bad()) {
        // A stream that failed to read is not a session that ended.
        out_ << std::flush;
        err_ << file << ": error: cannot be read" << std::endl;
        allPassed = false;
    }
    // End of input leaves the cursor behind the prompt; this moves it to a fresh line.
    if (prompt)
        out_ << '\n';
    return allPassed;
}

} // namespace opdock

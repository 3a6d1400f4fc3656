// opdock: a minimal editor shell that loads the object-properties module and replays a session.
#include "app/opdock/commands/Settings.h"
#include "app/opdock/host/Host.h"
#include "app/opdock/serve/ServeCommand.h"
#include "app/opdock/session/EmbeddedSamples.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/session/SessionFile.h"
#include "app/opdock/terminal/Greeting.h"
#include "app/opdock/terminal/LineEditor.h"
#include "app/opdock/text/ControlEscaping.h"
#include "platform/utils/FirstExistingPlace.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <unistd.h>

#if !defined(OP_MODULE_RELPATH) || !defined(OP_SAMPLES_RELDIR) ||                                  \
    !defined(OP_MODULE_INSTALLED_RELPATH) || !defined(OP_SAMPLES_INSTALLED_RELDIR)
#error "the module and the samples, relative to opdock as built and as installed, are not given"
#endif
#ifndef OP_VERSION
#error "OP_VERSION is the project's version"
#endif

namespace {

// Where this program's file is, so the module and the samples are found beside it whatever the
// working folder; empty (the working folder) when the kernel does not say.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// Where opdock is installed the module and the samples are where the install put them; in the
// build tree, where the build did.
std::string BesideProgram(const char* installed, const char* built) {
    return velor::FirstExistingPlace(ProgramFolder(), {installed, built}).string();
}

std::string ModuleBesideProgram() {
    return BesideProgram(OP_MODULE_INSTALLED_RELPATH, OP_MODULE_RELPATH);
}

std::string SamplesBesideProgram() {
    return BesideProgram(OP_SAMPLES_INSTALLED_RELDIR, OP_SAMPLES_RELDIR);
}

/// The history of typed lines, kept beside the preferences; none when the preferences are no
/// file in a folder (a device such as /dev/null).
std::string HistoryBeside(const std::string& prefsPath) {
    std::error_code error;
    const std::filesystem::path prefs(prefsPath);
    const auto status = std::filesystem::status(prefs, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {};
    return (prefs.parent_path() / "history").string();
}

/// The session commands, as the command table of a session on the module has them, so that the
/// list cannot drift from what runs.
std::string SessionCommandsHelp(opdock::HostOptions options) {
    options.prefsPath.clear();      // listing commands reads and writes no preferences
    options.extensionPaths.clear(); // nor needs the further modules
    std::ostringstream text;
    text << "\nSession commands (opdock runs them from SESSION, or from standard input with -i;\n"
            "help COMMAND there shows more):\n";
    try {
        opdock::Host host(options);
        std::ostringstream out, err;
        opdock::Session session(host, out, err);
        for (const std::string& usage : session.Usages())
            text << "  " << usage << '\n';
    } catch (const std::exception& error) {
        text << "  (listed once the module loads: " << error.what() << ")\n";
    }
    return text.str();
}

/// A bad command line reads like opdock's other errors: one prefixed line, then where to look.
std::string CommandLineFailure(const CLI::App* cli, const CLI::Error& error) {
    std::string what = error.what();
    if (!what.empty())
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    return "opdock: error: " + what + " (see " + cli->get_name() + " --help)\n";
}

/// The command line of `opdock serve`, writing into options: for the command and for the help of
/// opdock itself, which lists it.
void DefineServeOptions(CLI::App& cli, opdock::ServeOptions& options) {
    cli.name("opdock serve");
    cli.failure_message(CommandLineFailure);
    options.host.modulePath = ModuleBesideProgram();
    options.samplesFolder = SamplesBesideProgram();
    cli.add_option("--port", options.port, "the port on 127.0.0.1 (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--drawing", options.drawings,
                   "a drawing the page can open (more than once; default: the sample)");
    cli.add_option("--module", options.host.modulePath, "the module to load")
        ->capture_default_str();
    cli.add_option("--extension", options.host.extensionPaths,
                   "a property editor module to load beside it (more than once)");
    cli.add_option("--lang", options.host.language, "language of the display texts")
        ->capture_default_str();
    cli.add_option("--prefs", options.host.prefsPath, "where persisted preferences live")
        ->default_str(opdock::DefaultPreferencesPath());
}

constexpr const char* kServeTitle =
    "opdock serve: a live page of the docker on 127.0.0.1, behind a per-run token";

/// `opdock serve`'s help, as a part of opdock's: what it is, then its options under a heading
/// of their own.
std::string ServeHelp() {
    CLI::App cli{kServeTitle};
    opdock::ServeOptions options;
    DefineServeOptions(cli, options);
    const std::string help = cli.help();
    const std::string heading = "Options:\n";
    const std::size_t listed = help.find(heading);
    return "opdock serve [OPTIONS]: a live page of the docker on 127.0.0.1, behind a per-run "
           "token\n\nServe options:\n" +
           (listed == std::string::npos ? help : help.substr(listed + heading.size()));
}

/// `opdock serve ...`: the docker's live page.
int ServeMain(int argc, char** argv) {
    CLI::App cli{kServeTitle};
    opdock::ServeOptions options;
    DefineServeOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    if (options.host.prefsPath.empty())
        options.host.prefsPath = opdock::DefaultPreferencesPath();
    try {
        return opdock::Serve(options);
    } catch (const std::exception& error) {
        std::cerr << "opdock: error: " << error.what() << '\n';
        return 2;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Whatever opdock prints, a drawing's or a session's text among it, reaches the terminal with
    // its control characters escaped.
    opdock::ControlEscapingBuffer safeOut(std::cout.rdbuf()), safeErr(std::cerr.rdbuf());
    struct Restore {
        std::streambuf* out = std::cout.rdbuf();
        std::streambuf* err = std::cerr.rdbuf();
        ~Restore() {
            std::cout.rdbuf(out);
            std::cerr.rdbuf(err);
        }
    } restore;
    std::cout.rdbuf(&safeOut);
    std::cerr.rdbuf(&safeErr);
    if (argc > 1 && std::string_view(argv[1]) == "serve")
        return ServeMain(argc - 1, argv + 1);
    CLI::App cli{"opdock: the object-properties docker in a minimal editor shell"};
    cli.name("opdock");
    cli.failure_message(CommandLineFailure);
    std::string sessionFile;
    opdock::HostOptions options;
    options.modulePath = ModuleBesideProgram();
    std::string trace;
    std::string drawing;
    bool keepGoing = false;
    bool interactive = false;
    cli.add_option("SESSION", sessionFile, "session file (default: the embedded default session)");
    cli.add_option(
        "--drawing", drawing,
        "a drawing to open before the session; alone, it is shown with nothing selected");
    cli.add_option("--module", options.modulePath, "the module to load")->capture_default_str();
    cli.add_option("--extension", options.extensionPaths,
                   "a property editor module to load beside it (more than once)");
    cli.add_option("--lang", options.language, "language of the display texts")
        ->capture_default_str();
    cli.add_option("--prefs", options.prefsPath, "where persisted preferences live")
        ->default_str(opdock::DefaultPreferencesPath());
    cli.add_option("--trace", trace, "print announcements and/or host calls: notify,host");
    cli.add_flag("--keep-going", keepGoing, "go on after a failed command");
    cli.add_flag("-i", interactive,
                 "read commands from standard input (at a prompt when it is a terminal)");
    cli.set_version_flag("--version", "opdock " OP_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::cout << cli.help() << ServeHelp() << SessionCommandsHelp(options);
        return 0;
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    if (options.prefsPath.empty())
        options.prefsPath = opdock::DefaultPreferencesPath();

    // `opdock help` asks for help: a person does not mean a session file of that name.
    std::error_code noFile;
    if (sessionFile == "help" && !std::filesystem::exists(sessionFile, noFile)) {
        std::cerr << "opdock: error: 'help' is no session file; opdock --help lists the options "
                     "and the session commands, and help at the opdock> prompt tells of each\n";
        return 2;
    }

    std::ifstream file;
    std::istringstream embedded;
    std::istream* input = nullptr;
    std::string inputName;
    if (!sessionFile.empty()) {
        const opdock::SessionFileCheck check = opdock::CheckSessionFile(sessionFile);
        if (!check.problem.empty()) {
            std::cerr << "opdock: error: cannot read session " << sessionFile << ": "
                      << check.problem << '\n';
            return 2;
        }
        // A drawing named where a session goes is the drawing to show (opdock -i F.svg).
        if (check.isDrawing && drawing.empty()) {
            drawing = sessionFile;
            sessionFile.clear();
        } else if (check.isDrawing) {
            std::cerr << "opdock: error: " << sessionFile
                      << " is a drawing, not a session (--drawing names the drawing to open)\n";
            return 2;
        }
    }
    if (!sessionFile.empty()) {
        file.open(sessionFile);
        if (!file) {
            std::cerr << "opdock: error: cannot read session " << sessionFile << ": "
                      << std::generic_category().message(errno) << '\n';
            return 2;
        }
        input = &file;
        inputName = sessionFile;
    } else if (!interactive && drawing.empty()) {
        embedded.str(opdock::kDefaultSession);
        input = &embedded;
        inputName = "default-session";
    }

    try {
        opdock::Host host(options);
        opdock::Session session(host, std::cout, std::cerr);
        bool notify = false;
        bool hostCalls = false;
        std::stringstream channels(trace);
        for (std::string channel; std::getline(channels, channel, ',');) {
            if (channel == "notify")
                notify = true;
            else if (channel == "host")
                hostCalls = true;
            else if (channel == "all")
                notify = hostCalls = true;
            else {
                std::cerr << "opdock: error: --trace takes notify, host or all\n";
                return 2;
            }
        }
        session.SetTrace(notify, hostCalls);

        // The embedded session, and the prompt without a session, walk the embedded drawing
        // unless another one is named.
        DocumentId sample = DocumentId::None;
        try {
            if (!drawing.empty()) {
                host.Editor().OpenDrawing(drawing);
                for (const std::string& warning : host.Editor().TakeOpenWarnings())
                    std::cerr << "opdock: warning: " << warning << '\n';
            } else if (input == &embedded || (interactive && sessionFile.empty())) {
                session.OpenEmbeddedDrawing(opdock::kDefaultDrawing, "default.json",
                                            SamplesBesideProgram());
                sample = host.Editor().ActiveDocument()->GetDocumentId();
            }
        } catch (const velor::DrawingError& error) {
            // The drawing's error names its file (and line) itself.
            std::cerr << error.what() << '\n';
            return 1;
        } catch (const std::exception& error) {
            std::cerr << (drawing.empty() ? "default.json" : drawing) << ": error: " << error.what()
                      << '\n';
            return 1;
        }

        bool passed = true;
        if (input) {
            passed = session.Run(*input, inputName, keepGoing);
        } else if (!drawing.empty() && sessionFile.empty()) {
            // A drawing alone is shown with nothing selected, as the docker first meets it.
            std::istringstream show("select\nshow\n");
            passed = session.Run(show, std::filesystem::path(drawing).filename().string(), false);
        }
        if (interactive && (passed || keepGoing)) {
            // A person at the prompt is told what is open and how to go on.
            if (::isatty(STDIN_FILENO))
                std::cout << opdock::Greeting(host.Editor(), sample) << std::endl;
            // The prompt, line editing and history are for a person at a terminal; piped
            // commands print only their output.
            if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
                opdock::LineEditor editor(session, HistoryBeside(options.prefsPath));
                opdock::Session::RunOptions atPrompt;
                atPrompt.interactive = true;
                passed = session.RunLines([&editor] { return editor.ReadLine("opdock> "); },
                                          "stdin", atPrompt) &&
                         passed;
            } else {
                // Typed lines whose output goes elsewhere get the plain prompt, without editing.
                const char* prompt = ::isatty(STDIN_FILENO) ? "opdock> " : nullptr;
                passed = session.Run(std::cin, "stdin", true, prompt) && passed;
            }
        }
        return passed ? 0 : 1;
    } catch (const opdock::ModuleLoader::LoadError& error) {
        std::cerr << "opdock: error: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "opdock: error: " << error.what() << '\n';
        return 2;
    }
}

// opdock: a minimal editor shell that loads the object-properties module and replays a session.
#include "app/opdock/EmbeddedSamples.h"
#include "app/opdock/Host.h"
#include "app/opdock/Session.h"
#include "app/opdock/Settings.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#if !defined(OP_MODULE_RELPATH) || !defined(OP_SAMPLES_RELDIR)
#error "OP_MODULE_RELPATH and OP_SAMPLES_RELDIR name the module and the samples relative to opdock"
#endif

namespace {

// Where this program's file is, so the module and the samples are found beside it whatever the
// working folder; empty (the working folder) when the kernel does not say.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::string BesideProgram(const char* relative) {
    return (ProgramFolder() / relative).lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"opdock: the object-properties docker in a minimal editor shell"};
    std::string sessionFile;
    opdock::HostOptions options;
    options.modulePath = BesideProgram(OP_MODULE_RELPATH);
    std::string trace;
    std::string drawing;
    bool keepGoing = false;
    bool interactive = false;
    cli.add_option("SESSION", sessionFile, "session file (default: the embedded default session)");
    cli.add_option("--drawing", drawing, "a drawing to open before the session");
    cli.add_option("--module", options.modulePath, "the module to load");
    cli.add_option("--lang", options.language, "language of the display texts");
    cli.add_option("--prefs", options.prefsPath, "where persisted preferences live");
    cli.add_option("--trace", trace, "print announcements and/or host calls: notify,host");
    cli.add_flag("--keep-going", keepGoing, "go on after a failed command");
    cli.add_flag("-i", interactive, "read commands from standard input at a prompt");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    if (options.prefsPath.empty())
        options.prefsPath = opdock::DefaultPreferencesPath();

    std::ifstream file;
    std::istringstream embedded;
    std::istream* input = nullptr;
    std::string inputName;
    if (!sessionFile.empty()) {
        // A folder opens as a stream that reads nothing: it would pass as an empty session.
        std::error_code folder;
        if (std::filesystem::is_directory(sessionFile, folder)) {
            std::cerr << "opdock: error: cannot read session " << sessionFile << ": is a folder\n";
            return 2;
        }
        file.open(sessionFile);
        if (!file) {
            std::cerr << "opdock: error: cannot read session " << sessionFile << '\n';
            return 2;
        }
        input = &file;
        inputName = sessionFile;
    } else if (!interactive) {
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

        // The embedded session walks the embedded drawing unless another one is named.
        try {
            if (!drawing.empty())
                host.Editor().OpenDrawing(drawing);
            else if (input == &embedded)
                session.OpenEmbeddedDrawing(opdock::kDefaultDrawing, "default.json",
                                            BesideProgram(OP_SAMPLES_RELDIR));
        } catch (const std::exception& error) {
            std::cerr << (drawing.empty() ? "default.json" : drawing) << ": error: " << error.what()
                      << '\n';
            return 1;
        }

        bool passed = true;
        if (input)
            passed = session.Run(*input, inputName, keepGoing);
        if (interactive && (passed || keepGoing))
            passed = session.Run(std::cin, "stdin", true, "opdock> ") && passed;
        return passed ? 0 : 1;
    } catch (const opdock::ModuleLoader::LoadError& error) {
        std::cerr << "opdock: error: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "opdock: error: " << error.what() << '\n';
        return 2;
    }
}

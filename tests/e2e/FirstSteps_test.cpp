// What a person trying opdock meets first: --help, `opdock help`, a session file that cannot be
// read, a drawing named where a session goes.
#include "e2e/ShellOpdock.h"
#include "platform/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(FirstSteps, HelpListsServeWithItsOptions) {
    const auto help = e2e::RunOpdockInShell("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    const auto serve = help.output.find("opdock serve [OPTIONS]: a live page of the docker");
    const auto options = help.output.find("\nServe options:\n");
    const auto sessions = help.output.find("\nSession commands");
    ASSERT_NE(serve, std::string::npos) << help.output;
    ASSERT_NE(options, std::string::npos) << help.output;
    EXPECT_LT(serve, options);
    EXPECT_LT(options, sessions);
    // serve's own options, as `opdock serve --help` has them.
    const std::string own = help.output.substr(options, sessions - options);
    for (const char* option : {"--port INT", "--drawing TEXT ...", "--module TEXT=", "--prefs"})
        EXPECT_TRUE(Has(own, option)) << option << own;
    const auto served = e2e::RunOpdockInShell("serve --help");
    EXPECT_EQ(served.status, 0);
    EXPECT_TRUE(Has(served.output, "--port INT:INT in [0 - 65535]=8765")) << served.output;
}

// Each is answered with why, in the system's words where the system gave them, and ends the run
// before a module is loaded.
TEST(FirstSteps, ASessionThatCannotBeReadSaysWhy) {
    const fs::path dir = fs::temp_directory_path() / ("opdock-first-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path latin1 = dir / "latin1.ops";
    std::ofstream(latin1) << "heading caf\xe9\n";
    struct Case {
        std::string arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"help", "opdock: error: 'help' is no session file; opdock --help lists the options"},
        {(dir / "none.ops").string(),
         "cannot read session " + (dir / "none.ops").string() + ": No such file or directory"},
        {dir.string(), "cannot read session " + dir.string() + ": is a folder"},
        {OP_SAMPLES_DIR "/logo.png",
         "cannot read session " OP_SAMPLES_DIR "/logo.png: not UTF-8 text"},
        {latin1.string(), "cannot read session " + latin1.string() + ": not UTF-8 text"},
        {"/dev/zero", "cannot read session /dev/zero: not a regular file or a pipe"},
    };
    for (const Case& c : cases) {
        const auto run = e2e::RunOpdockInShell(c.arguments + " --prefs /dev/null/none.json");
        EXPECT_EQ(run.status, 2) << c.arguments << run.output;
        EXPECT_TRUE(Has(run.output, c.error)) << c.arguments << ": " << run.output;
        EXPECT_FALSE(Has(run.output, ":1: error:")) << c.arguments << ": " << run.output;
    }

    // A file this user may not read (root reads every file: the check runs as nobody).
    const fs::path closed = dir / "closed.ops";
    std::ofstream(closed) << "heading x\n";
    ::chmod(closed.c_str(), 0);
    ::chmod(dir.c_str(), 0755);
    const int unprivileged = testsupport::RunUnprivileged([&] {
        const auto run = e2e::RunOpdockInShell(closed.string() + " --prefs /dev/null/none.json");
        const std::string want = "cannot read session " + closed.string() + ": Permission denied";
        if (run.status == 2 && Has(run.output, want))
            return true;
        std::cerr << run.status << ": " << run.output << '\n';
        return false;
    });
    if (unprivileged == testsupport::kCannotDropPrivileges)
        GTEST_SKIP() << "cannot give up root's privileges here";
    EXPECT_EQ(unprivileged, 0);
    fs::remove_all(dir);
}

// A drawing named where a session goes is the drawing to show: JSON as SVG is.
TEST(FirstSteps, ADrawingNamedAsTheSessionIsShown) {
    const auto run =
        e2e::RunOpdockInShell("-i " OP_SAMPLES_DIR "/default.json --prefs /dev/null/none.json",
                              "select title\\nshow summary\\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "  selection: Nothing selected\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "  words: 5\n")) << run.output;
    EXPECT_FALSE(Has(run.output, "error")) << run.output;
    // With --drawing naming the drawing, a drawing is no session.
    const auto both =
        e2e::RunOpdockInShell("--drawing " OP_SAMPLES_DIR "/default.json " OP_SAMPLES_DIR
                              "/default.json --prefs /dev/null/none.json");
    EXPECT_EQ(both.status, 2) << both.output;
    EXPECT_TRUE(Has(both.output, "default.json is a drawing, not a session")) << both.output;
}

} // namespace

/*
 * Checks which links may be handed to the desktop's opener and how they get there. Most tests go
 * through ExecuteW with a recording opener installed by the fixture, so they compare the answer
 * with what arrived in opened and start no program. The last two call SpawnOpener directly, which
 * starts a real process and returns its id, or -1 when it cannot. The fixture makes its files anew
 * for each test and removes them afterwards.
 */
#include "host/utils/ShellUtils.h"
#include "platform/utils/ShellOpener.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace VlrUtils::ShellUtils;

/// A scratch folder with a plain file, an executable file and a desktop launcher in it, and an
/// opener that records what it is given instead of starting anything.
class ShellOpen : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("shell-open-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        plain = Write("notes.txt", "text", 0644);
        executable = Write("run me.sh", "#!/bin/sh\n", 0755);
        launcher = Write("app.desktop", "[Desktop Entry]\n", 0644);
        // The lambda refers to the fixture, so it reads openerStarts at the time of each call and
        // a test can change the answer midway.
        velor::shell::SetOpener([this](const std::string& link) {
            opened.push_back(link);
            return openerStarts;
        });
    }
    void TearDown() override {
        // The installed lambda holds this, so it has to be taken out before the fixture is
        // destroyed.
        velor::shell::SetOpener({});
        fs::remove_all(dir);
    }

    // Returns the full path of a new file in dir. The stream is a temporary and closes at the end
    // of its statement, so a script written here is complete and can be run at once. The mode is
    // set explicitly afterwards, so the umask has no say in it.
    std::string Write(const std::string& name, const std::string& content, unsigned mode) {
        const fs::path file = dir / name;
        std::ofstream(file) << content;
        fs::permissions(file, static_cast<fs::perms>(mode));
        return file.string();
    }

    // Widens char by char, which fits ASCII text only.
    static std::wstring Wide(const std::string& s) { return {s.begin(), s.end()}; }

    std::intptr_t Open(const std::wstring& link) {
        return ExecuteW(nullptr, nullptr, link.c_str(), nullptr, nullptr, 1);
    }

    fs::path dir;
    std::string plain, executable, launcher;
    std::vector<std::string> opened;
    // What the recording opener answers; false plays a program that could not be started.
    bool openerStarts = true;
};

TEST_F(ShellOpen, OpensOnlyWebAndMailUrlsAndLocalDocuments) {
    struct Case {
        std::wstring link;
        bool opens;
    };
    const std::vector<Case> cases = {
        {L"https://example.org/photos/meadow", true},
        {L"HTTP://example.org/", true},
        {L"mailto:someone@example.org", true},
        {Wide(plain), true},
        {L"file://" + Wide(plain), true},
        {L"file://localhost" + Wide(plain), true},
        {Wide(dir.string()), true}, // a folder is shown, not run
        // Nothing of the link is interpreted: it reaches the opener as it is.
        {L"https://example.org/$(touch x);`id`|cat", true},
        {L"/no/such/file.png", true},
        // Programs, launchers and options are never opened.
        {Wide(executable), false},
        {L"file://" + Wide(executable), false},
        {L"/bin/sh", false},
        {L"file:///bin/%73h", false},
        {Wide(launcher), false},
        {L"-n", false},
        {L"--help", false},
        // Anything that is not an absolute path or a URL of the four schemes.
        {L"docs/notes.txt", false},
        {L"notes.txt", false},
        {L"javascript:alert(1)", false},
        {L"ftp://example.org/file", false},
        {L"http:example.org", false},
        {L"mailto:", false},
        {L"file://server/share/notes.txt", false},
        {L"file:notes.txt", false},
        {L"file://" + Wide(plain) + L"?x=1", false},
        {L"file:///tmp/%zz", false},
        {L"file:///tmp/a%00b", false},
        {L"https://example.org/\nrm -rf /", false},
        {std::wstring(L"https://example.org/") + static_cast<wchar_t>(0xD800), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link.begin(), c.link.end()));
        // The cases share one fixture, so what the previous link left must not count for this one.
        opened.clear();
        EXPECT_EQ(velor::shell::IsOpenableLink(c.link), c.opens);
        EXPECT_EQ(Open(c.link), c.opens ? kShellOpened : kShellAccessDenied);
        if (c.opens)
            EXPECT_EQ(opened, std::vector<std::string>{std::string(c.link.begin(), c.link.end())});
        else
            EXPECT_TRUE(opened.empty());
    }
}

TEST_F(ShellOpen, NonAsciiLinksReachTheOpenerAsUtf8) {
    EXPECT_EQ(Open(L"https://example.org/\u00e9t\u00e9"), kShellOpened);
    // U+00E9 becomes the two bytes C3 A9; it is not percent-encoded.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/\xc3\xa9t\xc3\xa9"});
}

TEST_F(ShellOpen, CallsThatAskForMoreThanOpeningAreRefused) {
    const wchar_t* link = L"https://example.org/";
    // Each kind of refusal has its own code: no link at all is file not found, a verb other than
    // open has no association, and parameters for the opener are denied.
    EXPECT_EQ(ExecuteW(nullptr, nullptr, nullptr, nullptr, nullptr, 1), kShellFileNotFound);
    EXPECT_EQ(ExecuteW(nullptr, nullptr, L"", nullptr, nullptr, 1), kShellFileNotFound);
    EXPECT_EQ(ExecuteW(nullptr, L"print", link, nullptr, nullptr, 1), kShellNoAssociation);
    EXPECT_EQ(ExecuteW(nullptr, nullptr, link, L"--new-window", nullptr, 1), kShellAccessDenied);
    EXPECT_TRUE(opened.empty());
    // The open verb spelled out, empty parameters, a working folder and another show number are
    // all accepted.
    EXPECT_EQ(ExecuteW(nullptr, L"open", link, L"", L"/tmp", 5), kShellOpened);
    openerStarts = false;
    EXPECT_EQ(ExecuteW(nullptr, L"", link, nullptr, nullptr, 1), kShellNoAssociation);
    // The failed attempt counts too, because the opener was called and answered false; the four
    // refused calls never reached it.
    EXPECT_EQ(opened.size(), 2u);
}

// Polls for up to about 20 seconds (2000 times 10 ms) until the process id is gone. Signal 0
// delivers nothing and only asks whether the process exists; ESRCH says it does not.
bool Reaped(pid_t child) {
    // A child that ended but was not waited for still answers signal 0.
    for (int i = 0; i < 2000; ++i) {
        if (::kill(child, 0) == -1 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(ShellOpen, TheOpenerGetsTheLinkAsItsOneArgumentAndIsReaped) {
    // A stand-in opener that writes down how many arguments it got and the first one.
    const std::string program =
        Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out\"\n", 0755);
    // Each of these would make a shell create the file "z".
    const std::string z = (dir / "z").string();
    // Mixes a space, both kinds of quotes, &, $(), backticks, a semicolon and a pipe, so any shell
    // on the way would split or run part of it.
    const std::string link =
        "https://example.org/a b?q='x'\"y\"&$(touch " + z + ");`touch " + z + "`|touch " + z;
    const pid_t child = velor::shell::SpawnOpener(program, link);
    ASSERT_GT(child, 0);
    // The output is read only after this: once the child is gone, the script has finished writing
    // its file.
    ASSERT_TRUE(Reaped(child));
    std::ifstream out(program + ".out");
    std::string count, argument;
    std::getline(out, count);
    std::getline(out, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    EXPECT_FALSE(fs::exists(dir / "z"));
}

TEST_F(ShellOpen, AProgramThatCannotBeStartedAnswersMinusOne) {
    // Three failures: a name found nowhere, a file without the execute bit (plain has mode 0644)
    // and an empty name. The caller must learn of each from the return value.
    EXPECT_EQ(velor::shell::SpawnOpener("no-such-opener-program", "https://example.org/"), -1);
    EXPECT_EQ(velor::shell::SpawnOpener(plain, "https://example.org/"), -1);
    EXPECT_EQ(velor::shell::SpawnOpener("", "https://example.org/"), -1);
}

} // namespace

// opdock at a real terminal (a tmux pane): line editing, Tab completion, the history across runs
// and Ctrl-D.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Runs a command for what it does. Its output goes nowhere: a tmux server it starts keeps the
/// descriptors it was given, so a pipe would never end.
void Do(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1 </dev/null").c_str());
    (void)status;
}

/// Runs a command of a running server (capture-pane) for what it prints.
std::string Shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

/// One tmux server of its own, with opdock -i in its only pane. When opdock ends, the pane's
/// shell writes its status and waits for the test to have looked at the pane.
class Pane {
public:
    /// arguments: more of opdock's, after `-i --prefs FILE`; environment: variables set for it
    /// (`NAME=VALUE ...`).
    explicit Pane(const fs::path& folder, const std::string& arguments = "",
                  const std::string& environment = "")
        : folder_(folder) {
        socket_ = (folder / "tmux").string(); // goes with the folder
        // The pane's shell outlives a Ctrl-C meant for opdock; a trapped signal (unlike an
        // ignored one) is back to its default in opdock.
        const std::string run = "trap : INT; " + environment + " " + std::string(OP_OPDOCK_PATH) +
                                " -i --prefs " + (folder / "prefs.json").string() + " " +
                                arguments + "; echo $? > " + (folder / "status").string() + "; " +
                                Tmux("wait-for -S ended") + "; " + Tmux("wait-for looked");
        Do(Tmux("new-session -d -x 160 -y 50 '" + run + "'"));
    }
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;
    ~Pane() { Do(Tmux("kill-server")); }

    void Keys(const std::string& keys) { Do(Tmux("send-keys " + keys)); }
    std::string Screen() { return Shell(Tmux("capture-pane -p")); }
    /// Waits until the screen shows the text (the pane drops blanks at the ends of lines); what it
    /// shows then. Gives up after a minute, which
    /// only a hung opdock takes.
    std::string WaitFor(const std::string& text) {
        std::string screen;
        for (int i = 0; i < 1200; ++i) {
            screen = Screen();
            if (screen.find(text) != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return screen;
    }
    /// Waits for opdock to end; the screen it left and its exit status.
    std::pair<std::string, std::string> Ended() {
        Do(Tmux("wait-for ended"));
        const std::string screen = Screen();
        Do(Tmux("wait-for -S looked"));
        std::ifstream status(folder_ / "status");
        std::string code;
        status >> code;
        return {screen, code};
    }

private:
    std::string Tmux(const std::string& arguments) const {
        return "tmux -u -S " + socket_ + " " + arguments;
    }
    fs::path folder_;
    std::string socket_;
};

/// A folder of the test's own in the temporary folder, empty at first, removed at the end.
class TestFolder {
public:
    explicit TestFolder(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder() { fs::remove_all(path_); }

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(Terminal, EditsCompletesRemembersAndEndsAtCtrlD) {
    ASSERT_FALSE(Shell("command -v tmux").empty()) << "tmux is installed by scripts/bootstrap.sh";
    const TestFolder scratch("opdock-e2e-tty");
    const fs::path& folder = scratch.Path();
    {
        Pane pane(folder);
        pane.WaitFor("opdock>");
        // Tab completes the data source and its property; Up brings the line back; Tab after
        // `select` offers the drawing's object ids.
        pane.Keys("'get Dock' Tab 'Wid' Tab Enter");
        pane.WaitFor("WidgetVisibility = 1");
        pane.Keys("Up Enter");
        pane.Keys("'sel' Tab 'tit' Tab Enter");
        pane.Keys("'show summary' Enter");
        pane.WaitFor("words: 5");
        pane.Keys("C-d");
        const auto [screen, status] = pane.Ended();
        EXPECT_EQ(status, "0") << screen;
        EXPECT_EQ(Count(screen, "opdock> get DockerPreferencesDS WidgetVisibility"), 2u) << screen;
        EXPECT_EQ(Count(screen, "DockerPreferencesDS.WidgetVisibility = 1"), 2u) << screen;
        EXPECT_NE(screen.find("opdock> select title"), std::string::npos) << screen;
        EXPECT_NE(screen.find("  words: 5"), std::string::npos) << screen;
    }
    // The next run at the terminal has the lines typed in this one.
    std::ifstream history(folder / "history");
    std::stringstream kept;
    kept << history.rdbuf();
    EXPECT_NE(kept.str().find("select"), std::string::npos) << kept.str();
    {
        Pane pane(folder);
        pane.WaitFor("opdock>");
        pane.Keys("Up Enter 'nonsense' Enter C-d");
        const auto [screen, status] = pane.Ended();
        EXPECT_NE(screen.find("opdock> show summary"), std::string::npos) << screen;
        EXPECT_NE(screen.find("stdin:2: error: unknown command 'nonsense'"), std::string::npos)
            << screen;
        EXPECT_EQ(status, "1") << screen;
    }
}

// What a person meets at the prompt: a first line saying what is open, Ctrl-C clearing the line
// (never ending opdock, told once how to end), Tab completing the words commands take from a fixed
// set, and the end of input starting a line of its own.
TEST(Terminal, GreetsClearsAtCtrlCCompletesFixedWordsAndEndsOnANewLine) {
    const TestFolder scratch("opdock-e2e-tty-ctrlc");
    const fs::path& folder = scratch.Path();
    {
        Pane pane(folder);
        const std::string first = pane.WaitFor("opdock>");
        EXPECT_EQ(first.rfind("The sample drawing (18 objects) is open; type 'help' for commands, "
                              "Ctrl-D to end.\nopdock>",
                              0),
                  0u)
            << first;
        pane.Keys("'show su' Tab");
        pane.WaitFor("opdock> show summary");
        pane.Keys("C-c");
        pane.WaitFor("(Ctrl-D ends opdock)\nopdock>");
        pane.Keys("'click 0 vis' Tab");
        pane.WaitFor("opdock> click 0 visibility");
        pane.Keys("C-c");
        pane.WaitFor("opdock> click 0 visibility ^C\nopdock>");
        pane.Keys("'key Del' Tab");
        pane.WaitFor("opdock> key Delete");
        pane.Keys("C-c");
        pane.WaitFor("opdock> key Delete ^C\nopdock>");
        pane.Keys("C-c"); // on an empty line
        pane.WaitFor("opdock> key Delete ^C\nopdock> ^C\nopdock>");
        pane.Keys("'expect DockerPreferencesDS WidgetVisibility 1' Enter");
        pane.WaitFor("opdock> expect DockerPreferencesDS WidgetVisibility 1\nopdock>");
        pane.Keys("C-d");
        const auto [screen, status] = pane.Ended();
        EXPECT_EQ(status, "0") << screen;
        EXPECT_EQ(Count(screen, "^C\n"), 4u) << screen;
        EXPECT_EQ(Count(screen, "(Ctrl-D ends opdock)"), 1u) << screen;
        for (const char* cleared : {"opdock> show summary ^C\n", "opdock> click 0 visibility ^C\n",
                                    "opdock> key Delete ^C\n", "opdock> ^C\n"})
            EXPECT_NE(screen.find(cleared), std::string::npos) << cleared << screen;
        // The cleared lines ran nothing; the closing count starts a line of its own.
        EXPECT_EQ(screen.find("summary:"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("error"), std::string::npos) << screen;
        EXPECT_NE(screen.find("\n1 check passed\n"), std::string::npos) << screen;
    }
}

// Tab puts an id with blanks or quotes in quotes, so the line keeps it one word; a word begun
// with a quote completes too.
TEST(Terminal, CompletesIdsWithBlanksInQuotes) {
    const TestFolder scratch("opdock-e2e-tty-quoted");
    const fs::path& folder = scratch.Path();
    std::ofstream(folder / "ids.json")
        << R"({"format": "velor-drawing", "title": "Ids", "objects": [
        {"id": "plain", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
        {"id": "Layer 1 box", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
        {"id": "Layer 2 box", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
        {"id": "say \"hi\"", "kind": "rectangle", "bounds": [0, 0, 1, 1]}]})";
    {
        Pane pane(folder, (folder / "ids.json").string());
        pane.WaitFor("opdock>");
        pane.Keys("'select La' Tab");
        pane.WaitFor("opdock> select \"Layer");
        pane.Keys("'1' Tab '\"pl' Tab 'sa' Tab Enter");
        pane.WaitFor("opdock> select \"Layer 1 box\" \"plain\" \"say \\\"hi\\\"\"");
        pane.Keys("'show summary' Enter");
        pane.WaitFor("selection: 3 objects selected");
        pane.Keys("C-d");
        const auto [screen, status] = pane.Ended();
        EXPECT_EQ(status, "0") << screen;
        EXPECT_NE(screen.find("opdock> select \"Layer 1 box\" \"plain\" \"say \\\"hi\\\"\""),
                  std::string::npos)
            << screen;
        EXPECT_NE(screen.find("selection: 3 objects selected"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("error"), std::string::npos) << screen;
    }
}

// Text that is not ASCII, typed at the prompt, reaches the command whole and stays in the history,
// whatever locale opdock was started in (in the C locale the line reader dropped every such
// character: "Café" was set as "Caf").
TEST(Terminal, TypedTextThatIsNotAsciiIsKept) {
    const TestFolder scratch("opdock-e2e-tty-utf8");
    const fs::path& folder = scratch.Path();
    for (const char* environment : {"LC_ALL=C", "LC_ALL=C.UTF-8"}) {
        fs::remove(folder / "history");
        Pane pane(folder, "", environment);
        pane.WaitFor("opdock>");
        pane.Keys("'select box' Enter");
        pane.Keys("'set InternetPropertiesDS AltComments \"Café ☕ naïve\"' Enter");
        pane.Keys("'get InternetPropertiesDS AltComments' Enter");
        pane.WaitFor("AltComments = \"Café ☕ naïve\"");
        pane.Keys("C-d");
        const auto [screen, status] = pane.Ended();
        EXPECT_EQ(status, "0") << environment << "\n" << screen;
        EXPECT_NE(screen.find("InternetPropertiesDS.AltComments = \"Café ☕ naïve\""),
                  std::string::npos)
            << environment << "\n"
            << screen;
        std::ifstream history(folder / "history");
        std::stringstream kept;
        kept << history.rdbuf();
        // The history file writes blanks as \040.
        EXPECT_NE(kept.str().find("Café\\040☕\\040naïve"), std::string::npos) << kept.str();
    }
}

} // namespace

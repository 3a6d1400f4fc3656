/*
 * Runs the built opdock program from outside and checks its exit status and the text it prints,
 * errors and warnings included. Most tests hand a command line and standard input to a shell and
 * compare what comes back; the server test keeps a pipe open to a running process, and the prompt
 * test drives a pseudo-terminal. The statuses follow one scheme throughout: 0 for a run without
 * errors, 1 when a session line or a drawing is at fault, 2 when the command line, a module or the
 * session file keeps opdock from starting. Files a test writes carry its process id in their
 * names, or in their directory's, and are removed at its end.
 */
#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "e2e/ShellOpdock.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Outcome = e2e::ShellOutcome;

// The input is written in printf's escapes, not as raw text: "\\n" in a C++ literal arrives as a
// backslash and an n and becomes a line break on opdock's standard input. A literal backslash in a
// test's input therefore needs care.
Outcome RunOpdock(const std::string& arguments, const std::string& input) {
    return e2e::RunOpdockInShell(arguments, input);
}

TEST(Opdock, DefaultSessionRunsAndExitsZero) {
    // /dev/null is not a directory, so no file can exist or be created below it. Passing such a
    // path as --prefs keeps the run from reading or changing the preferences of whoever runs the
    // tests, at the price of one warning in the output.
    const auto outcome = RunOpdock("--prefs /dev/null/none.json", "");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

TEST(Opdock, ReadsCommandsFromAPipeWithDashI) {
    const auto outcome =
        RunOpdock("-i --prefs /dev/null/none.json", "get DockerPreferencesDS WidgetVisibility\\n");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // Commands on a pipe print their output alone: the prompt is for a terminal. (Before it,
    // the warning that the preferences cannot be read.)
    EXPECT_TRUE(outcome.output.ends_with("preferences\nDockerPreferencesDS.WidgetVisibility = 1\n"))
        << outcome.output;
    EXPECT_EQ(outcome.output.find("opdock>"), std::string::npos) << outcome.output;
}

TEST(Opdock, BadLineExitsOneWithFileAndLine) {
    // The input starts with an empty line, which counts: the bad command is on the second line,
    // hence stdin:2 below.
    const auto outcome = RunOpdock("-i --prefs /dev/null/none.json", "\\nnonsense\\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("stdin:2: error: unknown command 'nonsense'"), std::string::npos)
        << outcome.output;
}

TEST(Opdock, BadCommandLineOrModuleExitsTwo) {
    // A bad command line is one error line like any other of opdock's, pointing at the help.
    struct Case {
        // The arguments are pasted into a shell command, so the words in them are split at the
        // spaces: "a.ops b.ops" is two arguments, of which the second is one too many.
        const char* arguments;
        const char* output;
    };
    for (const Case& c :
         {Case{"--no-such-option", "opdock: error: the following argument was not expected: "
                                   "--no-such-option (see opdock --help)\n"},
          Case{"a.ops b.ops", "opdock: error: the following argument was not expected: b.ops "
                              "(see opdock --help)\n"},
          Case{"serve --port 70000", "opdock: error: --port: Value 70000 not in range 0 to 65535 "
                                     "(see opdock serve --help)\n"}}) {
        const auto outcome = RunOpdock(c.arguments, "");
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        // The whole output is compared, not a part of it, so that a usage text or a second message
        // beside the error line fails the test. 70000 is refused because it lies above 65535, the
        // highest port number.
        EXPECT_EQ(outcome.output, c.output);
    }
    // The command line is well formed in these two, but what it names cannot be opened. That is
    // still a failure to start, so the status is 2 and not the 1 of a failing session line.
    EXPECT_EQ(RunOpdock("--module /nonexistent.so", "").status, 2);
    EXPECT_EQ(RunOpdock("/nonexistent/session.ops", "").status, 2);
}

// A module that cannot be loaded beside the docker's is one error line and exit status 2.
TEST(Opdock, AnExtensionThatCannotBeLoadedExitsTwo) {
    struct Case {
        std::string arguments;
        // The expected beginning of the message, after "opdock: error: ". Where the dynamic loader
        // gives the reason, the text stops at the colon, since the loader's wording is its own.
        std::string error;
    };
    // The cases fail at different stages: a path that does not exist, one that opens but is no
    // shared library, a directory, a library that loads but yields no component, and the docker's
    // own module given a second time.
    for (const Case& c : {
             Case{"--extension /nonexistent.so", "cannot load /nonexistent.so: "},
             Case{"--extension /dev/null", "cannot load /dev/null: "},
             Case{"--extension " OP_SAMPLES_DIR, "cannot load " OP_SAMPLES_DIR ": "},
             Case{"--extension " OP_NULL_COMPONENT_MODULE,
                  OP_NULL_COMPONENT_MODULE " makes no component"},
             Case{"--extension " OP_MODULE_PATH, OP_MODULE_PATH " is loaded already"},
             Case{"--module " OP_NULL_COMPONENT_MODULE,
                  OP_NULL_COMPONENT_MODULE " makes no component"},
         }) {
        // Each case runs twice, as a plain session and as a server. Port 0 lets the system choose
        // a free port, so the server runs cannot clash with one in use; the load has to fail
        // before serving starts, for a server would not end by itself.
        for (const std::string& command : {std::string(), std::string("serve --port 0 ")}) {
            const auto outcome =
                RunOpdock(command + c.arguments + " --prefs /dev/null/none.json", "");
            EXPECT_EQ(outcome.status, 2) << command << c.arguments << '\n' << outcome.output;
            // One error line, the last, after the warning that the preferences cannot be read.
            std::vector<std::string> errors;
            std::istringstream lines(outcome.output);
            for (std::string line; std::getline(lines, line);)
                if (line.find("error") != std::string::npos)
                    errors.push_back(line);
            // An assertion, not an expectation, because the lines below read errors[0], which does
            // not exist when nothing was collected.
            ASSERT_EQ(errors.size(), 1u) << command << c.arguments << '\n' << outcome.output;
            // rfind with position 0 can match only at the very start, so this asks whether the
            // line begins with the text, without searching the rest of it.
            EXPECT_EQ(errors[0].rfind("opdock: error: " + c.error, 0), 0u) << errors[0];
            EXPECT_TRUE(outcome.output.ends_with(errors[0] + "\n")) << outcome.output;
        }
    }
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Opdock, VersionIsTheProjectsVersion) {
    // The expected version is read from the build's own top-level CMakeLists.txt, beside the
    // module's source directory, so a version bump needs no change here.
    std::ifstream lists(std::filesystem::path(OP_MODULE_SOURCE_DIR).parent_path() /
                        "CMakeLists.txt");
    std::stringstream text;
    text << lists.rdbuf();
    std::smatch match;
    // The match keeps iterators into the string it searched, so the text needs a named string that
    // lives as long as match[1] is read. For project(Name VERSION 1.2.3 the group holds 1.2.3, and
    // the output must be "opdock 1.2.3" and a line break.
    const std::string project = text.str();
    ASSERT_TRUE(
        std::regex_search(project, match, std::regex(R"(project\(\w+\s+VERSION\s+([0-9.]+))")))
        << "no VERSION in the top-level project()";
    const auto outcome = RunOpdock("--version", "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "opdock " + match[1].str() + "\n");
}

TEST(Opdock, HelpListsEverySessionCommandAndTheDefaults) {
    const auto outcome = RunOpdock("--help", "");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // A session built in this process from the same module supplies the list of commands, so a new
    // command is checked against the help without being added here.
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    const auto usages = session.Usages();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(usages.size(), 20u);
    for (const std::string& usage : usages)
        EXPECT_TRUE(Has(outcome.output, "\n  " + usage + "\n")) << usage << outcome.output;
    // The defaults of --module and --prefs are matched only up to their first slash and by their
    // last parts: they must be absolute paths, but the directories between depend on the machine.
    for (const char* fragment : {"--lang TEXT=en", "--module TEXT=/", "libObjectProperties.so",
                                 "--prefs TEXT=/", "opdock/prefs.json"})
        EXPECT_TRUE(Has(outcome.output, fragment)) << fragment << outcome.output;
    // A module that cannot be loaded still leaves the options' help.
    const auto without = RunOpdock("--help --module /nonexistent.so", "");
    EXPECT_EQ(without.status, 0);
    EXPECT_TRUE(Has(without.output, "--keep-going")) << without.output;
    EXPECT_TRUE(Has(without.output, "listed once the module loads")) << without.output;
}

TEST(Opdock, StandardInputRunsAgainstTheRightDrawing) {
    struct Case {
        // Each case is one run. All of shown must occur in the output and none of notShown may, in
        // no particular order; the prompt, for instance, must not appear when the input is a pipe.
        const char* arguments;
        const char* input;
        int status;
        std::vector<const char*> shown;
        std::vector<const char*> notShown;
    };
    const std::string sample = OP_SAMPLES_DIR "/default.json";
    for (const Case& c : {
             // The prompt alone opens the sample drawing.
             Case{"-i", "select title\\nshow summary\\n", 0, {"  words: 5\n"}, {"opdock>"}},
             // End of input ends with the status of what ran.
             Case{"-i",
                  "expect GeneralPropertiesDS WordCount nonsense\\n",
                  1,
                  {"stdin:1: error: expected GeneralPropertiesDS.WordCount"},
                  {}},
             Case{"-i",
                  "expect DockerPreferencesDS WidgetVisibility 1\\n",
                  0,
                  {"1 check passed\n"},
                  {}},
             Case{"-i", "quit\\nnonsense\\n", 0, {}, {"nonsense"}},
             Case{"-i", "help quit\\n", 0, {"ends the session here", "\nusage: quit\n"}, {}},
         }) {
        // In the quit case the word after quit would give status 1 and an error naming it if it
        // were still run, so status 0 and its absence show that reading stopped there.
        const auto outcome =
            RunOpdock(std::string(c.arguments) + " --prefs /dev/null/none.json", c.input);
        EXPECT_EQ(outcome.status, c.status) << c.input << outcome.output;
        for (const char* part : c.shown)
            EXPECT_TRUE(Has(outcome.output, part)) << c.input << outcome.output;
        for (const char* part : c.notShown)
            EXPECT_FALSE(Has(outcome.output, part)) << c.input << outcome.output;
    }
}

TEST(Opdock, ADrawingAloneIsShownWithNothingSelected) {
    const std::string sample = OP_SAMPLES_DIR "/default.json";
    // With neither a session nor -i, opdock prints one look at the drawing and ends. The test for
    // "default-session" below makes sure the built-in session did not run in its place.
    const auto alone = RunOpdock("--drawing " + sample + " --prefs /dev/null/none.json", "");
    EXPECT_EQ(alone.status, 0) << alone.output;
    for (const char* part : {"buttons: [Outline] [Fill] [Transparency] [Halo]\n",
                             "  selection: Nothing selected\n", "internet:\n", "effects:"})
        EXPECT_TRUE(Has(alone.output, part)) << part << alone.output;
    EXPECT_FALSE(Has(alone.output, "default-session")) << alone.output;
    EXPECT_FALSE(Has(alone.output, "error")) << alone.output;

    // With -i, the commands follow the first look.
    const auto then = RunOpdock("--drawing " + sample + " -i --prefs /dev/null/none.json",
                                "select title\\nshow summary\\n");
    EXPECT_EQ(then.status, 0) << then.output;
    const auto first = then.output.find("Nothing selected");
    const auto later = then.output.find("words: 5");
    // Both positions are checked before they are compared: npos is the largest value of its type,
    // so a missing "words: 5" would otherwise count as coming later and pass.
    EXPECT_NE(first, std::string::npos) << then.output;
    EXPECT_NE(later, std::string::npos) << then.output;
    EXPECT_LT(first, later) << then.output;
}

// An SVG drawing opens as the JSON ones do, whether named by --drawing or where a session goes;
// what its reading left out is a warning, and select all takes its objects.
TEST(Opdock, SvgDrawingsOpenFromTheCommandLine) {
    const std::string svg =
        std::string(OP_SAMPLES_DIR) + "/../tests/platform/svg/fixtures/layers.svg";
    const std::string odd = std::filesystem::temp_directory_path() /
                            ("opdock-odd-" + std::to_string(::getpid()) + ".svg");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before opdock opens it. One unknown element beside a known one gives a drawing that
    // opens with a warning.
    std::ofstream(odd) << "<svg xmlns='http://www.w3.org/2000/svg'><foo/><rect width='1' "
                          "height='1'/></svg>";
    // The same fixture once as the drawing to show and once in the place of a session file; both
    // must give the same output for the same commands.
    for (const std::string& arguments : {"--drawing " + svg + " -i", "-i " + svg}) {
        SCOPED_TRACE(arguments);
        const auto run =
            RunOpdock(arguments + " --prefs /dev/null/none.json", "select all\\nshow summary\\n");
        EXPECT_EQ(run.status, 0) << run.output;
        // The first look, taken before the commands run, shows nothing selected; the 7 objects
        // come from select all and the summary after it.
        EXPECT_TRUE(Has(run.output, "  selection: Nothing selected\n")) << run.output;
        EXPECT_TRUE(Has(run.output, "  selection: 7 objects selected\n")) << run.output;
        EXPECT_TRUE(Has(run.output, "  size: 200.00 mm × 100.00 mm\n")) << run.output;
    }
    const auto warned = RunOpdock("--drawing " + odd + " --prefs /dev/null/none.json", "");
    // Elements left out are a warning and no error, so the status stays 0.
    EXPECT_EQ(warned.status, 0) << warned.output;
    EXPECT_TRUE(Has(warned.output, "opdock: warning: " + odd +
                                       ": 1 element of kinds the editor does not know: foo\n"))
        << warned.output;
    std::filesystem::remove(odd);
}

// The effects of a filter an SVG object uses are its rows in the docker, the filter's last
// primitive on top; a filter the list cannot show, or one that is not there, gives none.
TEST(Opdock, AnSvgObjectsFilterIsListedAsItsEffects) {
    const std::string svg =
        std::string(OP_SAMPLES_DIR) + "/../tests/platform/svg/fixtures/filters.svg";
    // Four selections, each followed by show effects, so the output ends in four effect blocks in
    // this order: one effect, two effects, then twice an empty list, for a filter that cannot be
    // shown and for one that is missing.
    const auto run = RunOpdock("--drawing " + svg + " -i --prefs /dev/null/none.json",
                               "select blurred\\nshow effects\\nselect also-grey\\nshow effects\\n"
                               "select noisy\\nshow effects\\nselect dangling\\nshow effects\\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string blurred = "effects:\n  [ ] Gaussian Blur  [settings]\n  delete: disabled\n";
    const std::string grey = "effects:\n  [ ] Grayscale  [settings]\n"
                             "  [ ] Gaussian Blur  [settings]\n  delete: disabled\n";
    const std::string none = "effects:\n  delete: disabled\n";
    // Finds where the first of the four blocks starts and so skips the warnings and the first
    // look. The block with two effects cannot match by mistake, as its heading is followed by
    // Grayscale and not by Gaussian Blur.
    const auto at = run.output.find(blurred);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Compares everything from there to the end, which fixes the order of the blocks and rules out
    // anything between or after them.
    EXPECT_EQ(run.output.substr(at), blurred + grey + none + none) << run.output;
    EXPECT_TRUE(Has(run.output, "opdock: warning: " + svg +
                                    ":19: the <rect> refers to '#gone' as its filter, which is "
                                    "not a filter in the drawing\n"))
        << run.output;
}

// opdock serve tells what the first drawing's reading left out where it was started, before it
// serves.
TEST(Opdock, ServeWarnsOfTheFirstDrawingsReading) {
    const std::string odd = std::filesystem::temp_directory_path() /
                            ("opdock-serve-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(odd) << "<svg xmlns='http://www.w3.org/2000/svg'><foo/></svg>";
    // The server's pid comes first, then what it prints; it is stopped once it serves.
    const std::string command = "sh -c '" OP_OPDOCK_PATH " serve --port 0 --drawing " + odd +
                                " --prefs /dev/null/none.json 2>&1 & echo $!; wait'";
    // The single quotes keep $! from the outer shell, so the inner one expands it to the pid of
    // the server it put in the background. Its wait keeps that shell alive until the server has
    // ended, and pclose below waits for the shell in turn.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> line{};
    ASSERT_NE(fgets(line.data(), line.size(), pipe), nullptr);
    // The conversion stops at the line break that fgets leaves in the buffer.
    const pid_t server = std::stoi(line.data());
    std::string printed;
    // Reading has to stop at the serving line: the server prints on only when there is something
    // to tell, and a further fgets could block for good. If the server dies early instead, fgets
    // returns null and the checks below fail with what was printed.
    while (fgets(line.data(), line.size(), pipe)) {
        printed += line.data();
        if (Has(printed, "serving http://127.0.0.1:"))
            break;
    }
    ::kill(server, SIGTERM);
    // Comes after the signal, since it waits for the command to end and the server would otherwise
    // run on.
    pclose(pipe);
    std::filesystem::remove(odd);
    // Nothing after the serving line was collected, so finding the warning here also shows that it
    // was printed before serving began.
    EXPECT_TRUE(Has(printed, "opdock: warning: " + odd +
                                 ": 1 element of kinds the editor does not know: foo\n"))
        << printed;
    EXPECT_TRUE(Has(printed, "serving http://127.0.0.1:")) << printed;
}

/// opdock with its standard input on a terminal (the slave of a pseudo-terminal) and its output
/// on a pipe: what it prints when the keys are typed and the terminal ends its input.
std::string RunAtATerminal(const std::string& typed) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // program itself.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return "(no pseudo-terminal)";
    const char* slaveName = ::ptsname(master);
    int out[2];
    if (!slaveName || ::pipe(out) != 0)
        return "(no pipe)";
    // ptsname returns a pointer to storage that later calls may overwrite, so the path is copied
    // before the fork.
    const std::string slavePath = slaveName;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        // The child has just become the leader of a new session without a terminal, so on Linux
        // opening the slave also makes it the child's controlling terminal. It then stands in for
        // standard input only; both outputs go to the pipe.
        const int slave = ::open(slavePath.c_str(), O_RDWR);
        ::dup2(slave, 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(master);
        ::execl(OP_OPDOCK_PATH, OP_OPDOCK_PATH, "-i", "--prefs", "/dev/null/none.json",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The keys go in once the terminal is there; the line discipline keeps them until read.
    // Ctrl-D on an empty line is the end of input.
    const std::string keys = typed + "\x04";
    // Written to the master side, the keys reach opdock as if typed. The call must take all of
    // them, since a missing Ctrl-D would leave opdock waiting for input and the read below waiting
    // for opdock.
    if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        return "(not typed)";
    std::string printed;
    std::array<char, 4096> buffer{};
    // The read returns 0 only when no process holds the pipe's writing end any more. That is why
    // the parent closed its own copy above: with it open, this loop would not end after opdock had
    // exited.
    for (ssize_t n; (n = ::read(out[0], buffer.data(), buffer.size())) > 0;)
        printed.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(out[0]);
    // The child is waited for before the master is closed, because closing it hangs up the
    // terminal and could end opdock by a signal in place of its own exit status.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    // The status is appended to the text so that one string tells both, such as "...(status 0)";
    // -1 stands for an end by a signal.
    return printed + "(status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
           ")";
}

TEST(Opdock, ThePromptIsForATerminal) {
    // The terminal echoes typed keys to the master side, which nobody reads, and not to the pipe.
    // So the command itself is missing from the expected text, and its result follows straight
    // after the first "opdock> ".
    const std::string printed = RunAtATerminal("get DockerPreferencesDS WidgetVisibility\n");
    // The first line says what is open; a prompt before each line, and one more before the end
    // of input.
    EXPECT_TRUE(printed.ends_with("preferences\nThe sample drawing (18 objects) is open; type "
                                  "'help' for commands, Ctrl-D to end.\nopdock> "
                                  "DockerPreferencesDS.WidgetVisibility = 1\nopdock> \n(status 0)"))
        << printed;
    const std::string failed = RunAtATerminal("nonsense\n");
    EXPECT_TRUE(Has(failed, "stdin:1: error: unknown command 'nonsense'")) << failed;
    EXPECT_TRUE(failed.ends_with("(status 1)")) << failed;
}

} // namespace

namespace {

// What opdock prints of a drawing or a session is safe for a person's terminal, short enough to
// read, and names where it went wrong once.
TEST(OpdockMessages, ControlCharactersAreEscapedLongWordsCutAndDrawingErrorsPrefixedOnce) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("opdock-messages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // printf turns \033 and \007 into the terminal's escape and bell.
    const auto shown =
        RunOpdock("-i --prefs /dev/null/none.json", "heading \"A\\033]0;retitled\\007B\"\\n");
    EXPECT_NE(shown.output.find("== A\\x1b]0;retitled\\x07B =="), std::string::npos)
        << shown.output;
    // The escaped form being there does not rule out a raw copy elsewhere, so the escape byte
    // itself must not occur anywhere in the output.
    EXPECT_EQ(shown.output.find('\033'), std::string::npos);

    const std::string longWord(5000, 'x');
    const auto cut = RunOpdock("-i --prefs /dev/null/none.json", longWord + "\\n");
    // Of the 5000 letters 79 are kept and an ellipsis takes the place of the rest, which makes 80
    // characters between the quotes.
    EXPECT_NE(cut.output.find("unknown command '" + std::string(79, 'x') + "\u2026'"),
              std::string::npos)
        << cut.output.substr(0, 300);
    // A run of 100 would mean that the uncut word got out by some other way, such as an echo of
    // the line.
    EXPECT_EQ(cut.output.find(std::string(100, 'x')), std::string::npos);

    const auto drawing = dir / "bad.json";
    std::ofstream(drawing) << "{\"format\": \"velor-drawing\", \"objects\": 3}";
    const auto opened =
        RunOpdock("--drawing " + drawing.string() + " --prefs /dev/null/none.json", "");
    EXPECT_EQ(opened.status, 1);
    const std::string prefix = drawing.string() + ":1: error: ";
    EXPECT_NE(opened.output.find(prefix), std::string::npos) << opened.output;
    // The form without a line number must be absent: it would mean that the file name was put
    // before the message a second time.
    EXPECT_EQ(opened.output.find(drawing.string() + ": error: "), std::string::npos)
        << opened.output;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// Text from a drawing, a session or an error reaches the terminal with its controls written out:
// a NUL ends no message, and a bidirectional override or isolate reorders nothing after it.
TEST(OpdockMessages, NulsAndBidirectionalControlsReachTheTerminalWrittenOut) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("opdock-bidi-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string sample;
    {
        // The block closes the stream once the sample has been read whole.
        std::ifstream in(OP_SAMPLES_DIR "/default.json");
        sample.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t layer = sample.find("\"Layer 1\"");
    ASSERT_NE(layer, std::string::npos);
    // The 9 characters replaced are the 7 of Layer 1 and its two quotes. The new name holds JSON
    // escapes, not raw bytes, so the control characters only come into being when opdock parses
    // the drawing.
    sample.replace(layer, 9, "\"Layer\\u202e 1\\u2069\"");
    const auto drawing = dir / "bidi.json";
    std::ofstream(drawing) << sample;
    // The altered drawing lies in a directory of its own, so the sample's images are copied in
    // beside it.
    for (const char* image : {"photo.png", "logo.png"})
        std::filesystem::copy_file(std::filesystem::path(OP_SAMPLES_DIR) / image, dir / image,
                                   std::filesystem::copy_options::overwrite_existing);

    struct Case {
        const char* line; // for printf: \000 is a NUL, \342\200\256 is U+202E
        std::string shown;
    };
    const Case cases[] = {
        {"heading \"A\\342\\200\\256B\\342\\201\\246C\\342\\200\\217D\"",
         "== A\\u202eB\\u2066C\\u200fD =="},
        {"select \"box\\000x\"", "error: unknown object id 'box\\x00x'"},
        {"select \"\\342\\200\\256gnp.exe\"", "error: unknown object id '\\u202egnp.exe'"},
        {"tool \"pen\\000x\"", "error: unknown tool 'pen\\x00x'"},
        {"image ObjectPropertiesDS ColorImages \"Sk\\000y\" 96 out.png",
         "error: ObjectPropertiesDS.ColorImages has no image 'Sk\\x00y'"},
        {"get \"Internet\\000PropertiesDS\" AnchorName",
         "error: no data source 'Internet\\x00PropertiesDS'"},
        {"select shape\\nshow summary", "Layer\\u202e 1\\u2069"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto run = RunOpdock("--drawing " + drawing.string() +
                                       " -i --keep-going --prefs /dev/null/none.json",
                                   std::string(c.line) + "\\n");
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
        // These literals hold the characters themselves in UTF-8, so the loop looks for any that
        // slipped through unescaped, in whichever part of the output.
        for (const char* raw : {"\u202e", "\u2066", "\u2069", "\u200f"})
            EXPECT_EQ(run.output.find(raw), std::string::npos) << run.output;
        // Searches for the character, not for a string: as a C string, "\0" would be empty and be
        // found at position 0 of any output.
        EXPECT_EQ(run.output.find('\0'), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(OpdockMessages, SessionsAreFilesOrPipesWithLinesOfAtMostAMegabyte) {
    // /dev/zero never ends and holds no line break, so it has to be refused by its kind before a
    // line is read from it; otherwise the run would not come back.
    const auto device = RunOpdock("/dev/zero --prefs /dev/null/none.json", "");
    EXPECT_EQ(device.status, 2);
    EXPECT_NE(device.output.find("cannot read session /dev/zero: not a regular file or a pipe"),
              std::string::npos)
        << device.output;

    const auto file = std::filesystem::temp_directory_path() /
                      ("opdock-long-line-" + std::to_string(::getpid()) + ".ops");
    // 2 << 20 is 2097152 letters, twice the megabyte allowed, with no line break at the end. The
    // short heading before them puts the long line second, as the :2: below expects.
    std::ofstream(file) << "heading first\n" << std::string(2 << 20, 'x');
    const auto long_ = RunOpdock(file.string() + " --prefs /dev/null/none.json", "");
    // The file itself could be opened, so this counts as a failing line with status 1, unlike the
    // device above with status 2.
    EXPECT_EQ(long_.status, 1);
    EXPECT_NE(long_.output.find(":2: error: the line is longer than 1 MB"), std::string::npos)
        << long_.output.substr(0, 300);
    std::filesystem::remove(file);
}

} // namespace

// What opdock tells the user when its preference store, session or language cannot be used, and
// two runs of it sharing one store.
#include "OpdockProcess.h"
#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "host/prefs/CAppPrefManager.h"
#include "host/resources/IGLB_UILanguage.h"
#include "platform/document/Application.h"
#include "platform/resources/UILanguage.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Opdock = e2e::OpdockProcess;

/// A whole run: its exit status and everything it printed.
Opdock::Finished RunOpdock(const std::vector<std::string>& arguments, const std::string& input,
                           bool asNobody = false) {
    Opdock opdock(arguments, asNobody ? Opdock::As::Nobody : Opdock::As::Self);
    opdock.Send(input);
    // Nothing was read before this, so the rest it answers is the whole output.
    return opdock.Finish();
}

// Gives each test its own folder, named after the process and the test so that runs side by side
// do not meet, and holds the shared check for saves that must fail.
class StartAndStore : public testing::Test {
protected:
    // SIGPIPE is ignored because writing to an opdock that has already exited would otherwise kill
    // the test process.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("op-e2e-store-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted run may bear this name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        // Goes first because it gives back the write permission without which an ordinary user
        // could not remove the read-only folder's contents.
        Clear();
        fs::remove_all(dir_);
    }
    /// Empties the test's folder, whatever a case made read-only in it.
    void Clear() {
        std::error_code ignored;
        // Deleting a file needs write permission on its folder, not on the file. Most tests have
        // no "ro" folder, and the error from that is ignored.
        fs::permissions(dir_ / "ro", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    static void Write(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before an opdock is started on it.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as empty text, so comparing it with expected content
        // fails.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        // Moves on by one character, so overlapping matches count too: "aa" is found twice in
        // "aaa".
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    // One way to make a save fail. The obstacle is built by make, and unchanged tells whether it
    // survived the run. The text in says follows the path in the warning. Both functions are plain
    // pointers, so the lambdas given for them can capture nothing and get the folder as an
    // argument.
    struct Place {
        const char* name;
        std::string (*make)(const fs::path& dir); // answers the --prefs path
        bool (*unchanged)(const fs::path& dir);
        const char* says;
    };

    // However the value is written (through the docker or by key), a save that fails is one
    // warning after that command; the value holds for the rest of the run and the run passes.
    void ExpectWarningAfterTheCommand(const Place& place, bool asNobody) {
        for (const char* command :
             {"set DockerPreferencesDS WidgetVisibility 0", "pref WidgetVisibility 0"}) {
            SCOPED_TRACE(std::string(place.name) + ": " + command);
            // Each command meets a freshly built obstacle, not one the previous run may have
            // touched.
            Clear();
            const std::string prefs = place.make(dir_);
            const auto outcome = RunOpdock(
                {"-i", "--prefs", prefs},
                std::string(command) + "\nget DockerPreferencesDS WidgetVisibility\n", asNobody);
            EXPECT_EQ(outcome.status, 0) << outcome.rest;
            const std::string warning = "opdock: warning: " + prefs + place.says;
            const auto warned = outcome.rest.find(warning);
            EXPECT_NE(warned, std::string::npos) << outcome.rest;
            // Counted rather than just found: a second warning for the same save, even at exit,
            // would make it 2.
            EXPECT_EQ(Count(outcome.rest, "holds for this run only"), 1U) << outcome.rest;
            const auto next = outcome.rest.find("DockerPreferencesDS.WidgetVisibility = 0");
            EXPECT_NE(next, std::string::npos) << outcome.rest;
            // A failed find answers npos, the largest value, so a missing value line would pass
            // this comparison; the check before it rules that out.
            EXPECT_LT(warned, next) << outcome.rest;
            EXPECT_TRUE(place.unchanged(dir_));
        }
    }

    fs::path dir_;
};

TEST_F(StartAndStore, FailedSaveIsAWarningAfterTheCommand) {
    const Place places[] = {
        {"folder in place of the file",
         [](const fs::path& dir) {
             // The inner folder is the witness: it would be gone if a save had removed prefs.json
             // to make room for a file.
             fs::create_directories(dir / "prefs.json" / "inside");
             return (dir / "prefs.json").string();
         },
         [](const fs::path& dir) { return fs::is_directory(dir / "prefs.json" / "inside"); },
         ": is a folder, not a regular file; it is left as it is"},
        {"file as the parent",
         [](const fs::path& dir) {
             // A path that runs through a regular file makes the system answer "Not a directory",
             // which ends the expected warning.
             Write(dir / "parent", "x");
             return (dir / "parent" / "prefs.json").string();
         },
         [](const fs::path& dir) { return Read(dir / "parent") == "x"; },
         ": cannot be written: Not a directory"},
    };
    for (const Place& place : places)
        ExpectWarningAfterTheCommand(place, false);
}

TEST_F(StartAndStore, SaveIntoAReadOnlyFolderIsAWarning) {
    // Root writes into any folder: the run is made as "nobody" then.
    const bool asNobody = ::geteuid() == 0;
    if (asNobody) {
        // Tries a run that needs no store first. If "nobody" cannot start opdock here, the test is
        // skipped instead of blaming the save.
        const auto probe = RunOpdock({"--help"}, "", true);
        if (probe.status != 0)
            GTEST_SKIP() << "root writes into read-only folders, and opdock cannot be run "
                            "without root's privileges here: "
                         << probe.rest;
    }
    ExpectWarningAfterTheCommand({"read-only folder",
                                  [](const fs::path& dir) {
                                      fs::create_directories(dir / "ro");
                                      // Written before the folder loses its write permission, or
                                      // an ordinary user could not create it. The file itself ends
                                      // up writable by everyone, so the refusal can come only from
                                      // the folder: saving needs to change the entries there, not
                                      // just the file's content.
                                      Write(dir / "ro" / "prefs.json", "{}");
                                      ::chmod((dir / "ro" / "prefs.json").c_str(), 0666);
                                      ::chmod((dir / "ro").c_str(), 0555);
                                      return (dir / "ro" / "prefs.json").string();
                                  },
                                  [](const fs::path& dir) {
                                      // Listing the folder as well catches a temporary file left
                                      // beside the store.
                                      std::vector<std::string> names;
                                      for (const auto& entry : fs::directory_iterator(dir / "ro"))
                                          names.push_back(entry.path().filename().string());
                                      return Read(dir / "ro" / "prefs.json") == "{}" &&
                                             names == std::vector<std::string>{"prefs.json"};
                                  },
                                  ": cannot be written: Permission denied"},
                                 asNobody);
}

TEST_F(StartAndStore, SessionThatIsAFolderIsAnError) {
    const auto outcome = RunOpdock({dir_.string(), "--prefs", (dir_ / "prefs.json").string()}, "");
    EXPECT_EQ(outcome.status, 2);
    // Compared whole, so no other message may come with the error.
    EXPECT_EQ(outcome.rest,
              "opdock: error: cannot read session " + dir_.string() + ": is a folder\n");
}

// A session whose reading fails part way is not a session that ended there.
TEST(SessionInput, ReadFailureFailsTheRun) {
    // The istream catches what the buffer throws and sets its bad bit. A loop that only reads
    // until the stream fails would take that for the end of input, so the session has to tell the
    // two apart.
    struct FailingInput : std::streambuf {
        int_type underflow() override { throw std::runtime_error("input/output error"); }
    } failing;
    std::istream in(&failing);
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session(host, out, err);
    EXPECT_FALSE(session.Run(in, "broken.ops", false));
    // Unlike a command's error, this one carries no line number.
    EXPECT_EQ(err.str(), "broken.ops: error: cannot be read\n");
}

TEST_F(StartAndStore, LanguageWithoutATableStopsTheStart) {
    // The store path lies under a device and cannot be used, yet the output holds only the
    // language error: no word on the store and no answer to the command.
    const auto outcome = RunOpdock({"-i", "--lang", "xx", "--prefs", "/dev/null/none"},
                                   "get DockerPreferencesDS WidgetVisibility\n");
    EXPECT_EQ(outcome.status, 2);
    // Worked out in this process, so the test relies on opdock finding its tables in the same
    // directory.
    const auto table =
        IGLB_UILanguage::GetInst().GetResourceDirectory() / "ObjectPropertiesIntl.xx.json";
    EXPECT_EQ(outcome.rest, "opdock: error: " + table.string() + ": no such resource table\n");
}

// The host in this process, with tables of the test's own.
class HostLanguage : public StartAndStore {
protected:
    void SetUp() override {
        // Must come first, since it makes the folder the table is copied into.
        StartAndStore::SetUp();
        const auto shipped = IGLB_UILanguage::GetInst().GetResourceDirectory();
        // Once the directory is switched, the shipped tables are no longer looked up, so English
        // has to be present in the new one.
        fs::copy_file(shipped / "ObjectPropertiesIntl.en.json",
                      dir_ / "ObjectPropertiesIntl.en.json");
        IGLB_UILanguage::GetInst().SetResourceDirectory(dir_);
    }
    void TearDown() override {
        // The language object is shared by the whole process and outlives the test. It lets go of
        // the test's folder before English is set again and the folder is deleted.
        IGLB_UILanguage::GetInst().SetResourceDirectory({});
        IGLB_UILanguage::GetInst().SetLanguage(L"en");
        StartAndStore::TearDown();
    }
};

TEST_F(HostLanguage, BadTableStopsTheHostBeforeAnythingIsSetUp) {
    // Valid JSON, but "texts" is a list where the host wants an object.
    Write(dir_ / "ObjectPropertiesIntl.de.json", R"({"texts": []})");
    const opdock::HostOptions options{OP_MODULE_PATH, (dir_ / "prefs.json").string(), "de"};
    try {
        opdock::Host host(options);
        ADD_FAILURE() << "the host started";
    } catch (const velor::resources::LanguageError& e) {
        EXPECT_NE(std::string(e.what()).find("ObjectPropertiesIntl.de.json: \"texts\" is not"),
                  std::string::npos)
            << e.what();
    }
    // The options name a store and German, so a host that had gone further before failing would
    // show it in one of these three checks.
    EXPECT_FALSE(CAppPrefManager::GetInstance().HasStore());
    EXPECT_EQ(velor::Application::Current(), nullptr);
    EXPECT_EQ(IGLB_UILanguage::GetInst().GetLanguage(), L"en");
}

TEST_F(HostLanguage, TableMissingTextsWarnsOnceAndStarts) {
    // A well-formed table with a single text: every other one is missing, and still only one
    // warning is expected.
    Write(dir_ / "ObjectPropertiesIntl.de.json",
          R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Wörter: %d"}})");
    testing::internal::CaptureStderr();
    {
        // The inner scope ends the host before the captured text is taken, so anything printed
        // while it shuts down is counted too.
        opdock::Host host(opdock::HostOptions{OP_MODULE_PATH, "", "de"});
        EXPECT_EQ(IGLB_UILanguage::GetInst().GetLanguage(), L"de");
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(printed, "opdock: warning: "), 1U) << printed;
    // Pins the start of the output and leaves open which missing texts are named.
    EXPECT_EQ(printed.rfind("opdock: warning: " + (dir_ / "ObjectPropertiesIntl.de.json").string() +
                                ": no text for ",
                            0),
              0U)
        << printed;
}

// Two runs on one store, each changing its own key while the other runs: neither save brings
// back what the other run changed.
TEST_F(StartAndStore, ConcurrentRunsDoNotRevertEachOther) {
    const auto prefs = dir_ / "prefs.json";
    Write(prefs, R"({"Test/Other": "a"})");
    // Commands on a pipe print no prompt: a heading after each one says it has run, and that
    // it printed nothing else.
    const auto step = [](Opdock& run, const std::string& command) {
        run.Send(command + "heading ready\n");
        const std::string printed = run.ReadUntil("== ready ==\n");
        // The heading may be set off by a blank line. Anything more means the command itself
        // printed something, such as a warning about its save.
        EXPECT_TRUE(printed == "== ready ==\n" || printed == "\n== ready ==\n") << printed;
    };
    Opdock first({"-i", "--prefs", prefs.string()});
    // With no command this only waits for the heading. Both runs are thus up, each with the store
    // as it was at the start, before either changes it.
    step(first, "");
    Opdock second({"-i", "--prefs", prefs.string()});
    step(second, "");

    step(second, "set DockerPreferencesDS WidgetVisibility 0\n");
    // The first run has not seen the 0 just saved by the second. Writing out all it holds would
    // lose that key, so only its own change may go into the file.
    step(first, "pref Test/Other b\n");
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(
        nlohmann::json::parse(Read(prefs)),
        nlohmann::json::parse(R"({"ObjectProperties/WidgetVisibility": "0", "Test/Other": "b"})"));

    // The second run still holds the "a" it read at its start.
    step(second, "set DockerPreferencesDS WidgetVisibility 1\n");
    EXPECT_EQ(
        nlohmann::json::parse(Read(prefs)),
        nlohmann::json::parse(R"({"ObjectProperties/WidgetVisibility": "1", "Test/Other": "b"})"));

    // Both runs end before the folder is listed, so files they leave behind on exit are seen as
    // well.
    EXPECT_EQ(first.Finish().status, 0);
    EXPECT_EQ(second.Finish().status, 0);
    // Nothing but the store is left in its folder.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

} // namespace

// Saving through opdock: the session's save on an SVG drawing edited in the docker (a link's
// alternative text, a bookmark, the effects stack), undone and redone; the check of a file
// changed on disk, also by another opdock saving at the same time; the page's save action; and
// the refusal for drawing files.
#include "OpdockProcess.h"
#include "ShellOpdock.h"
#include "app/opdock/host/Host.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/session/Session.h"
#include "platform/prefs/StoreFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::filesystem::path kFilters =
    std::filesystem::path(OP_SAMPLES_DIR) / ".." / "tests/platform/svg/fixtures/filters.svg";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A copy of the filters fixture in a folder of the test's own.
class SvgSave : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("svg-save-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "drawing.svg";
        std::filesystem::copy_file(kFilters, file_);
        original_ = ReadAll(file_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    e2e::ShellOutcome Run(const std::string& lines) {
        return e2e::RunOpdockInShell("--prefs /dev/null -i " + file_.string(), lines);
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string original_;
};

const std::string kEdits = "select blurred\\n"
                           "run EffectsPropertiesDS OnInvert\\n"
                           "run EffectsPropertiesDS OnSepia\\n"
                           "drag 0 to 1 below\\n"
                           "click 2 visibility\\n"
                           "set InternetPropertiesDS AltComments \"Blue box\"\\n"
                           "set InternetPropertiesDS AnchorName top\\n";

TEST_F(SvgSave, EditsAreSavedAndUndoneEditsLeaveTheOriginalBytes) {
    // Every edit undone: the file as it was. Redone: the edits again, as the first save wrote
    // them.
    const auto run = Run(kEdits + "save " + (folder_ / "edited.svg").string() +
                         "\\nrows\\nundo\\nundo\\nundo\\nundo\\nundo\\nundo\\nsave\\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("saved " + file_.string()));
    EXPECT_EQ(ReadAll(file_), original_);

    const std::string edited = ReadAll(folder_ / "edited.svg");
    EXPECT_THAT(edited, HasSubstr("<a aria-label=\"Blue box\"><rect id=\"blurred\""));
    EXPECT_THAT(edited, HasSubstr("velor:bookmark=\"top\""));
    EXPECT_THAT(edited, HasSubstr("velorfx:key=\"Sepia\""));
    // The rows read back from the saved file are the rows the docker showed at the save.
    const auto rowsAt = [](const std::string& output) {
        std::string rows;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.size() > 2 && line[0] >= '0' && line[0] <= '9' && line[1] == ' ') {
                // Which rows are selected is the docker's, not the drawing's.
                const auto at = line.find(" selected=");
                rows += line.erase(at, line.find(' ', at + 1) - at) + "\n";
            }
        return rows;
    };
    const auto reread = e2e::RunOpdockInShell(
        "--prefs /dev/null -i " + (folder_ / "edited.svg").string(), "select blurred\\nrows\\n");
    ASSERT_EQ(reread.status, 0) << reread.output;
    EXPECT_EQ(rowsAt(reread.output), rowsAt(run.output));
    EXPECT_THAT(rowsAt(reread.output), HasSubstr("visible=no"));

    const auto redone = Run(kEdits + "undo\\nundo\\nredo\\nredo\\nsave\\n");
    ASSERT_EQ(redone.status, 0) << redone.output;
    EXPECT_EQ(ReadAll(file_), edited);
}

TEST_F(SvgSave, AFileChangedOnDiskIsNotOverwrittenUnlessForced) {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    session.Execute({"open", file_.string()});
    session.Execute({"select", "blurred"});
    session.Execute({"set", "InternetPropertiesDS", "AnchorName", "top"});
    std::ofstream(file_, std::ios::app) << "<!-- changed elsewhere -->\n";
    const std::string changed = ReadAll(file_);

    try {
        session.Execute({"save"});
        ADD_FAILURE() << "saved over a file changed on disk";
    } catch (const opdock::CommandError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr(file_.string() + " changed on disk since it was opened: 'save "
                                               "--force' writes over it"));
    }
    EXPECT_EQ(ReadAll(file_), changed);
    // Another file is written; the drawing's own is still refused.
    session.Execute({"save", (folder_ / "other.svg").string()});
    EXPECT_THAT(ReadAll(folder_ / "other.svg"), HasSubstr("velor:bookmark=\"top\""));
    EXPECT_THROW(session.Execute({"save", file_.string()}), opdock::CommandError);
    // Forced, the save writes the drawing as opdock has it, the change elsewhere gone; from then
    // on the file is what opdock wrote, and saves go ahead.
    session.Execute({"save", "--force"});
    EXPECT_EQ(ReadAll(file_), ReadAll(folder_ / "other.svg"));
    session.Execute({"undo"});
    session.Execute({"save"});
    EXPECT_EQ(ReadAll(file_), original_);
    EXPECT_THAT(out.str(), HasSubstr("saved " + file_.string()));
}

// Two opdock runs save one drawing at the same instant, each with an edit of its own: the saves
// take turns, and the second finds the file changed on disk instead of writing over the first's
// edit. The test holds the file's lock (as a third save under way would) until both wait for it.
TEST_F(SvgSave, OfTwoProgramsSavingAtOnceTheSecondFindsTheFileChanged) {
    const std::string name = file_.string();
    const std::vector<std::string> words = {"first", "second"};
    std::vector<std::unique_ptr<e2e::OpdockProcess>> runs;
    for (const std::string& word : words) {
        runs.push_back(std::make_unique<e2e::OpdockProcess>(
            std::vector<std::string>{"--prefs", "/dev/null", "-i", name}));
        ASSERT_TRUE(runs.back()->Started());
        runs.back()->Send("select blurred\nset InternetPropertiesDS AnchorName " + word +
                          "\nheading edited\n");
        ASSERT_THAT(runs.back()->LinesUpTo("== edited =="), HasSubstr("== edited =="));
    }
    const std::string waiting = "waiting for another save of " + name + " to finish";
    std::vector<std::string> outputs(runs.size());
    std::vector<int> statuses(runs.size());
    {
        const velor::prefs::StoreLock held(file_);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i]->Send("save\n");
            EXPECT_EQ(runs[i]->NextLine(), waiting) << words[i] << " did not wait for the lock";
        }
        EXPECT_EQ(ReadAll(file_), original_);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i]->Send("heading saved\n");
        outputs[i] = runs[i]->LinesUpTo("== saved ==");
        statuses[i] = runs[i]->Finish().status;
    }
    const auto saved = [&](std::size_t i) {
        return outputs[i].find("saved " + name + "\n") != std::string::npos;
    };
    ASSERT_NE(saved(0), saved(1)) << outputs[0] << "--\n" << outputs[1];
    const std::size_t winner = saved(0) ? 0 : 1;
    EXPECT_EQ(statuses[winner], 0) << outputs[winner];
    EXPECT_EQ(statuses[1 - winner], 1) << outputs[1 - winner];
    EXPECT_THAT(outputs[1 - winner],
                HasSubstr(name + " changed on disk since it was opened: 'save --force' writes "
                                 "over it"));
    EXPECT_THAT(ReadAll(file_), HasSubstr("velor:bookmark=\"" + words[winner] + "\""));
    // Nothing is left beside it: no lock file, no temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(SvgSave, HelpSaysWhatSaveDoesAndDrawingFilesAreRefused) {
    const auto help = Run("help save\\n");
    EXPECT_THAT(help.output, HasSubstr("saves the active drawing"));
    EXPECT_THAT(help.output, HasSubstr("usage: save [--force] [FILE]"));
    EXPECT_THAT(help.output, HasSubstr("unless --force"));
    const auto json = e2e::RunOpdockInShell("--prefs /dev/null -i", "save\\n");
    EXPECT_NE(json.status, 0);
    EXPECT_THAT(json.output, HasSubstr("saving JSON drawings is not supported"));
}

TEST_F(SvgSave, ThePageSavesTheDrawingToItsFile) {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    opdock::DockerPage page(session, out, err,
                            {{"drawing.svg", file_.string(), nullptr, {}},
                             {"sample.json", OP_SAMPLES_DIR "/default.json", nullptr, {}}},
                            [](const std::string&, const std::string&) {});
    page.OpenFirst();
    page.Act(json::parse(R"({"action":"select","ids":["grey"]})"));
    page.Act(
        json::parse(R"({"action":"run","source":"EffectsPropertiesDS","command":"OnInvert"})"));
    const json saved = page.Act(json::parse(R"({"action":"save"})"));
    // The page names the drawing by its file, never by a path of this machine.
    EXPECT_THAT(saved["output"].get<std::string>(), HasSubstr("saved drawing.svg"));
    const std::string text = ReadAll(file_);
    // The chain is shared with the other grey object, which keeps it.
    EXPECT_THAT(text, HasSubstr("style=\"filter:url(#filter-1)\""));
    EXPECT_THAT(text, HasSubstr("filter=\"url(#chain)\""));

    EXPECT_THROW(page.Act(json::parse(R"({"action":"save","to":"/tmp/x.svg"})")),
                 opdock::BadRequest);
    EXPECT_THROW(page.Act(json::parse(R"({"action":"save","force":"yes"})")), opdock::BadRequest);
    page.Act(json::parse(R"({"action":"open","drawing":1})"));
    try {
        page.Act(json::parse(R"({"action":"save"})"));
        ADD_FAILURE() << "a drawing file was saved";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("saving JSON drawings is not supported"));
    }
}

} // namespace

#include "app/opdock/host/Host.h"
#include "app/opdock/session/SessionLine.h"
#include "dockermodel/DropOrder.h"
#include "dockermodel/ModelRun.h"
#include "dockermodel/NextAction.h"
#include "dockermodel/RandomDrawing.h"
#include "dockermodel/RandomRun.h"
#include "dockermodel/SeededRandom.h"
#include "e2e/ShellOpdock.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/Style.h"
#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/undo/UndoRecord.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace dockermodel;

std::unique_ptr<opdock::Host> MakeHost() {
    return std::make_unique<opdock::Host>(opdock::HostOptions{OP_MODULE_PATH, "", "en"});
}

// How many seeds and steps the suite runs: a count, not a time. DOCKER_MODEL_SEEDS=N or A-B
// runs other seeds (DOCKER_MODEL_SHRINK=0: a failure is told as it happened, not cut down).
constexpr std::uint64_t kSeeds = 30;
constexpr std::size_t kStepsPerSeed = 200;

std::pair<std::uint64_t, std::uint64_t> Seeds() {
    const char* text = std::getenv("DOCKER_MODEL_SEEDS");
    if (!text)
        return {1, kSeeds};
    char* end = nullptr;
    const std::uint64_t first = std::strtoull(text, &end, 10);
    return {first, *end == '-' ? std::strtoull(end + 1, nullptr, 10) : first};
}

// Seeded runs, each on a host of its own; a failure is cut down and told with the drawing and the
// session that replay it.
TEST(DockerModel, SeededRunsKeepEveryInvariant) {
    ModelOptions options;
    options.closeAndHold = CloseAndHoldFromEnvironment();
    const char* shrinkText = std::getenv("DOCKER_MODEL_SHRINK");
    const bool shrink = !shrinkText || std::string(shrinkText) != "0";
    const auto [first, last] = Seeds();
    std::size_t steps = 0;
    for (std::uint64_t seed = first; seed <= last; ++seed) {
        const auto host = MakeHost();
        SeededRandom random(seed);
        const RunOutcome outcome = RunRandom(*host, random, options, kStepsPerSeed);
        steps += outcome.steps + outcome.closingSteps;
        if (outcome.failure)
            ADD_FAILURE() << "seed " << seed << ": "
                          << Report(shrink ? Shrink(*outcome.failure, options, MakeHost, 400)
                                           : *outcome.failure);
    }
    RecordProperty("steps", std::to_string(steps));
}

// A drawing small enough to reason about: one rectangle, selected, with two effects.
const nlohmann::json kDrawing = nlohmann::json::parse(R"({
    "objects": [{"id": "r", "kind": "rectangle", "effects": [
        {"category": "Emboss", "name": "Emboss", "type": 38},
        {"category": "Sepia", "name": "Sepia", "type": 98}]}],
    "selection": ["r"]})");

/// An undo record of the test's own, undoing and redoing as it is told.
class PlantedRecord final : public velor::UndoRecord {
public:
    PlantedRecord(std::function<void()> undo, std::function<void()> redo)
        : undo_(std::move(undo)), redo_(std::move(redo)) {}
    std::wstring Text() const override { return L"Planted"; }
    void Undo() override { undo_(); }
    void Redo() override { redo_(); }

private:
    std::function<void()> undo_, redo_;
};

/// A run on kDrawing, with what plants a fault in it.
struct PlantedRun {
    std::unique_ptr<opdock::Host> host = MakeHost();
    ModelRun run{*host, {}};

    PlantedRun() { run.Start(kDrawing); }

    /// Hides or shows Emboss behind the docker's back, telling the docker (or not).
    void SetEmbossVisible(bool visible, bool tell = true) {
        host->Editor()
            .FindObject("r")
            ->GetStyle(true)
            ->GetSubstyle(Styles::PropertyKey(L"StackedBitmapEffects"), true)
            ->SetProperty(Styles::PropertyKey(L"Emboss_Visible"), visible);
        if (tell)
            IAppEventBroadcaster::GetInstance().Raise(L"ObjectStyleChanged");
    }
    void Record(std::function<void()> undo, std::function<void()> redo) {
        host->Editor().ActiveDocument()->History().Push(
            std::make_unique<PlantedRecord>(std::move(undo), std::move(redo)));
    }
    std::function<void()> Hide() {
        return [this] { SetEmbossVisible(false); };
    }
    std::function<void()> Show() {
        return [this] { SetEmbossVisible(true); };
    }
};

// The model catches each fault planted in a change of the drawing, and passes the sound change.
TEST(DockerModel, FaultsInTheUndoHistoryOrTheRowsAreCaught) {
    const auto nothing = [] {};
    struct Case {
        const char* fault;
        std::function<void(PlantedRun&)> step;
        const char* kind; // of the violation met; none for the sound change
    };
    const Case cases[] = {
        {"none: a change with its undo step",
         [](PlantedRun& p) { p.Hide()(), p.Record(p.Show(), p.Hide()); }, ""},
        {"a change without an undo step", [](PlantedRun& p) { p.Hide()(); }, "undo steps"},
        {"an undo step that changes nothing", [&](PlantedRun& p) { p.Record(nothing, nothing); },
         "undo steps"},
        {"one change, two undo steps",
         [](PlantedRun& p) {
             p.Hide()();
             p.Record(p.Show(), p.Hide());
             p.Record(p.Show(), p.Hide());
         },
         "undo steps"},
        {"an undo that gives nothing back",
         [&](PlantedRun& p) { p.Hide()(), p.Record(nothing, p.Hide()); }, "undo state"},
        {"a redo that gives nothing back",
         [&](PlantedRun& p) { p.Hide()(), p.Record(p.Show(), nothing); }, "undo state"},
        {"a change the list is not told of",
         [](PlantedRun& p) {
             p.SetEmbossVisible(false, false);
             p.Record(p.Show(), p.Hide());
         },
         "rows"},
    };
    for (const Case& c : cases) {
        PlantedRun planted;
        std::string kind;
        try {
            planted.run.Step(c.fault, [&] { c.step(planted); });
            planted.run.Finish();
        } catch (const ModelViolation& violation) {
            kind = violation.Kind();
        }
        EXPECT_EQ(kind, c.kind) << c.fault;
    }
}

// The list keeps rows chosen by effect across drawings: a run after another on the same host (as
// the fuzz target has them) starts from what the list shows.
TEST(DockerModel, ARunAfterAnotherOnTheSameHostStartsFromTheRowsShown) {
    const auto host = MakeHost();
    ModelRun before(*host, {});
    before.Start(kDrawing);
    before.Step("click 0");
    ModelRun after(*host, {});
    EXPECT_NO_THROW(after.Start(kDrawing));
    ASSERT_EQ(after.Rows().size(), 2u);
    EXPECT_TRUE(after.Rows()[0].selected);
    // From there the model follows the list as ever.
    EXPECT_NO_THROW(after.Step("click 1 ctrl"));
    EXPECT_NO_THROW(after.Step("key Delete"));
    EXPECT_NO_THROW(after.Finish());
}

// While an event is held the list may show what the drawing no longer has, so the model does not
// follow the clicks then; once nothing is held it takes the rows chosen from the list.
TEST(DockerModel, RowsChosenWhileAnEventIsHeldAreTakenFromTheList) {
    const auto host = MakeHost();
    ModelOptions options;
    options.closeAndHold = true;
    ModelRun run(*host, options);
    run.Start(kDrawing);
    EXPECT_NO_THROW(run.Step("hold-event SelectionChange"));
    EXPECT_NO_THROW(run.Step("click 1"));
    EXPECT_NO_THROW(run.Step("release-event SelectionChange"));
    EXPECT_NO_THROW(run.Step("click 0 shift"));
    EXPECT_NO_THROW(run.Step("click 1 visibility"));
    EXPECT_NO_THROW(run.Finish());
}

TEST(DockerModelDrop, RowsMoveAsOneBlockToTheDropLine) {
    // Rows A to E are 0 to 4; the order is given by letters, top first.
    struct Case {
        std::vector<std::size_t> selected;
        std::size_t target;
        bool above;
        const char* order;
    };
    const Case cases[] = {
        {{0}, 2, true, "BACDE"},
        {{0}, 2, false, "BCADE"},
        {{3}, 1, true, "ADBCE"},
        {{3}, 1, false, "ABDCE"},
        {{1}, 2, true, "ABCDE"},
        {{0, 1}, 3, false, "CDABE"},
        {{0, 1}, 3, true, "CABDE"},
        {{3, 4}, 1, false, "ABDEC"},
        {{0, 4}, 2, true, "BAECD"},
        {{4, 0}, 2, true, "BAECD"},
        {{0, 4}, 2, false, "BCAED"},
        {{1, 2}, 2, false, "ABCDE"},
        {{0, 1, 2, 3, 4}, 2, true, "ABCDE"},
        {{2}, 2, false, "ABCDE"},
    };
    for (const Case& c : cases) {
        std::string order;
        for (std::size_t row : OrderAfterDrop(5, c.selected, c.target, c.above))
            order += static_cast<char>('A' + row);
        EXPECT_EQ(order, c.order) << "onto " << c.target << (c.above ? " above" : " below");
    }
}

using Outcome = e2e::ShellOutcome;

Outcome RunOpdock(const std::string& arguments) {
    return e2e::RunOpdockInShell(arguments);
}

// What a run prints as its reproducer is an opdock session on the drawing: it runs in opdock, and
// fails at the same lines as in the run.
TEST(DockerModel, ARunReplaysInOpdock) {
    const auto host = MakeHost();
    SeededRandom random(7);
    ModelRun run(*host, {});
    run.Start(RandomDrawing(random));
    for (int i = 0; i < 120; ++i)
        run.Step(NextAction(run, random));
    run.Finish();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("docker-model-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ModelRun::kDrawingName) << run.Drawing().dump(1);
    std::ofstream(folder / "run.ops") << run.Session();
    const Outcome outcome =
        RunOpdock((folder / "run.ops").string() + " --keep-going --prefs /dev/null/none.json");
    std::filesystem::remove_all(folder);

    std::vector<std::size_t> failed;
    for (const std::string& line : opdock::SplitPrintedLines(outcome.output)) {
        const std::string mark = "run.ops:";
        const auto at = line.find(mark);
        if (at != std::string::npos && line.find(": error: ") != std::string::npos)
            failed.push_back(std::stoul(line.substr(at + mark.size())));
    }
    EXPECT_EQ(failed, run.FailedLines()) << outcome.output;
    EXPECT_EQ(outcome.status, run.FailedLines().empty() ? 0 : 1) << outcome.output;
}

} // namespace

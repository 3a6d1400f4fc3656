// A selection of a million objects of mixed kinds, locks, layers and groups gives the docker the
// same answers whether the host's selection pass and the docker's walk run in parallel or on one
// thread, and whether the objects come in the order they were made or in random order.
#include "host/document/SelectionBox.h"
#include "host/document/SelectionDescription.h"
#include "host/styles/StyleCategories.h"
#include "module/docker/DockerFixture.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <algorithm>
#include <limits>
#include <random>

namespace {

using docker_test::DockerFixture;

/// Everything the docker and the summary read of a selection.
struct Answers {
    std::wstring type, tab, panels, buttons;
    int locked = 0, unknown = 0, fillable = 0, outlineable = 0;
    std::wstring count, layers, kinds;
    CRect box;
    std::vector<WNodeHandle*> active;
    bool operator==(const Answers&) const = default;
};

struct LargeSelection : DockerFixture {
    velor::Document* doc = nullptr;
    std::vector<WNodeHandle*> all;

    void SetUp() override {
        DockerFixture::SetUp();
        OpenDocker();
        velor::LargeDrawingSpec plan;
        plan.objects = 1'000'000;
        plan.kinds = {{1, 1}, {1, 2}, {1, 3}, {1, 20}, {1, 6}, {0, 1}, {4, 0}};
        plan.lockEvery = 97;
        plan.groupSize = 0;
        plan.selectAll = false;
        auto document = velor::BuildLargeDrawing(plan);
        document->AddLayer(velor::Layer{L"Second"});
        std::int32_t i = 0;
        for (Node* node : document->TopLevel())
            node->layer = (i++ % 1000 == 999) ? 1 : 0;
        all.assign(document->TopLevel().begin(), document->TopLevel().end());
        // The selection starts at a rectangle, so the walk goes over every object.
        doc = &editor->Adopt(std::move(document));
    }
    void TearDown() override {
        velor::SetTraverseParallelCutoff(1024);
        DockerFixture::TearDown();
    }
    using Node = velor::Node;

    Answers Read(std::vector<WNodeHandle*> nodes) {
        editor->Select(std::vector<WNodeHandle*>{}); // a real change each time
        editor->Select(nodes);
        Answers a;
        a.type = Guid(L"SelectedObjectType");
        a.tab = Guid(L"PreferredTab");
        for (const auto& ref : Panels())
            a.panels += ref + L";";
        for (const auto& ref : Buttons())
            a.buttons += ref + L";";
        a.locked = Int(L"ObjectLocked");
        a.unknown = Int(L"ObjectUnknown");
        a.fillable = Int(L"Fillable");
        a.outlineable = Int(L"Outlineable");
        a.count = DSMGetSelectionCount(doc);
        a.layers = DSMGetSelectionLayerDetails(doc);
        a.kinds = DSMGetSelectionTypeDetails(doc);
        STACalculateSelectionBox(doc, a.box, 0, 0);
        a.active = GetActiveNodesForStyleAction(doc, nodes);
        return a;
    }
};

TEST_F(LargeSelection, ParallelAndSerialPassesGiveTheSameAnswers) {
    std::vector<WNodeHandle*> unlocked;
    for (WNodeHandle* node : all)
        if (!Node::Of(node).locked)
            unlocked.push_back(node);
    std::vector<WNodeHandle*> twice(all.begin(), all.begin() + 5000);
    twice.push_back(all[17]);

    for (const auto* nodes : {&all, &unlocked, &twice}) {
        velor::SetTraverseParallelCutoff(1024);
        const Answers parallel = Read(*nodes);
        velor::SetTraverseParallelCutoff(std::numeric_limits<std::size_t>::max());
        const Answers serial = Read(*nodes);
        EXPECT_EQ(parallel, serial);
    }
    // The same objects in random order, as a rubber band or a search hands them over: the
    // answers that do not follow the order are those of the allocation order.
    std::mt19937_64 random(7);
    for (const auto* nodes : {&all, &unlocked, &twice}) {
        std::vector<WNodeHandle*> shuffled = *nodes;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        velor::SetTraverseParallelCutoff(1024);
        Answers parallel = Read(shuffled);
        velor::SetTraverseParallelCutoff(std::numeric_limits<std::size_t>::max());
        const Answers serial = Read(shuffled);
        EXPECT_EQ(parallel, serial);
        Answers ordered = Read(*nodes);
        EXPECT_EQ(parallel.active.size(), ordered.active.size());
        std::sort(parallel.active.begin(), parallel.active.end());
        std::sort(ordered.active.begin(), ordered.active.end());
        EXPECT_EQ(parallel.active, ordered.active);
        EXPECT_EQ(parallel.box, ordered.box);
        EXPECT_EQ(std::tie(parallel.locked, parallel.unknown, parallel.fillable,
                           parallel.outlineable, parallel.count, parallel.layers),
                  std::tie(ordered.locked, ordered.unknown, ordered.fillable, ordered.outlineable,
                           ordered.count, ordered.layers));
    }
    // The answers themselves, for the whole selection.
    velor::SetTraverseParallelCutoff(1024);
    const Answers whole = Read(all);
    EXPECT_EQ(whole.count, L"1000000 objects selected");
    EXPECT_EQ(whole.layers, L"on 2 layers");
    EXPECT_EQ(whole.active.size(), all.size() - all.size() / 97);
    const Answers once = Read(twice);
    EXPECT_EQ(once.active.size(), twice.size() - 1 - (5000 / 97)); // listed once, unlocked only
}

} // namespace

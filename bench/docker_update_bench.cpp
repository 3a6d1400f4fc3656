// The docker's full update cycle (one "SelectionChange", end to end, through the real module loaded
// with dlopen) at 1 to 1,000,000 selected objects, in a drawing where the first object makes every
// category apply (the walk stops at once) and one where none does (the whole walk). In the same
// run, the floor: a serial loop calling the platform probe on the same objects, and a plain copy of
// the selection's handles.
#include "app/opdock/Host.h"
#include "host/document/ISelectionList.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/StyleCategories.h"
#include "platform/drawing/LargeDrawing.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

enum class Walk { EarlyStop, Whole };

/// One host with the module loaded, and the large drawings it has open, made once per shape.
struct Bench {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::map<std::pair<Walk, std::size_t>, velor::Document*> documents;

    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    velor::Document& Drawing(Walk walk, std::size_t objects) {
        auto& doc = documents[{walk, objects}];
        if (!doc) {
            velor::LargeDrawingSpec plan;
            plan.objects = objects;
            // Paragraph text carries every category; rectangles and curves never character text.
            plan.kinds = walk == Walk::EarlyStop
                             ? std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 6}}
                             : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 1}, {1, 3}};
            doc = &host.Editor().Adopt(velor::BuildLargeDrawing(plan));
        }
        return *doc;
    }
};

void FullUpdate(benchmark::State& state, Walk walk) {
    Bench& bench = Bench::Get();
    velor::Document& doc = bench.Drawing(walk, static_cast<std::size_t>(state.range(0)));
    bench.host.App().SetActiveDocument(&doc);
    auto& events = IAppEventBroadcaster::GetInstance();
    events.Raise(L"SelectionChange"); // settle the classification: later updates change nothing
    for (auto _ : state)
        events.Raise(L"SelectionChange");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ProbeFloor(benchmark::State& state) {
    velor::Document& doc =
        Bench::Get().Drawing(Walk::Whole, static_cast<std::size_t>(state.range(0)));
    const auto nodes = doc.GetSelectionList()->GetObjects();
    const Styles::PropertyKey& character = GetCharacterStyleCategoryName();
    for (auto _ : state) {
        bool any = false;
        for (WNodeHandle* node : nodes)
            any |= IsStyleCategoryApplicable(&doc, node, character, true);
        benchmark::DoNotOptimize(any);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CopyHandles(benchmark::State& state) {
    velor::Document& doc =
        Bench::Get().Drawing(Walk::Whole, static_cast<std::size_t>(state.range(0)));
    const auto nodes = doc.GetSelectionList()->GetObjects();
    for (auto _ : state) {
        std::vector<WNodeHandle*> copy(nodes.begin(), nodes.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(FullUpdate, early_stop, Walk::EarlyStop)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullUpdate, whole_walk, Walk::Whole)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ProbeFloor)->Arg(1)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyHandles)->Arg(1)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// A real selection change at 1 to 1,000,000 objects: every iteration selects the other of two
// different sets of objects (A, then B, then A ...) in a drawing that holds both, through the real
// module loaded with dlopen, with the effects section's editor registered as it always is.
//
// - docker/...: the host sets the selection outside the timing; timed is the docker's handling of
//   "SelectionChange" (every per-selection total the summary asks for included).
// - select/...: Editor::Select plus the docker, end to end.
// - whole_walk: rectangles and curves (no category stops the walk); early_stop: paragraph texts
//   (every category applies at the first object); rebuild: A holds rectangles, B ellipses, so the
//   object type, and with it the layout, changes every time.
// - editors3: two more property editors registered beside the effects editor (registered for the
//   rest of the process: these run last).
// - idle: a 50 ms pause before each update, as between a user's clicks, so the task pool sleeps;
//   idle_serial: the same with every walk on the calling thread, the yardstick for it.
// Floors in the same run: the docker's probe as a plain serial loop over the objects, and one
// copy of the handles.
#include "app/opdock/Host.h"
#include "host/component/IPropertyEditor.h"
#include "host/component/IRegistrar.h"
#include "host/document/ISelectionList.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/StyleCategories.h"
#include "platform/document/Document.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace {

enum class Shape { WholeWalk, EarlyStop, Rebuild };
enum class Timed { Docker, Select };

using Kinds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

/// A drawing of 2n objects: the first n are set A, the others set B.
struct TwoSets {
    velor::Document* document = nullptr;
    std::vector<WNodeHandle*> a, b;
};

/// An editor that takes the objects it is handed, as a fill or outline panel would.
class TakingEditor final : public ObjectProperties::IPropertyEditor {
public:
    bool SetObjectStyles(IDazoDocComponent*, DataContext*,
                         std::span<WNodeHandle* const> objects) override {
        taken = objects.size();
        return true;
    }
    void SetTargetStyle(DataContext*, const std::vector<Styles::Style*>&, bool,
                        const std::vector<Styles::PropertyKey>&,
                        const std::set<std::vector<Styles::PropertyKey>>&) override {}
    std::int32_t GetSortOrderValue() const override { return 10; }
    std::size_t taken = 0;
};

struct Bench {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::map<std::pair<Shape, std::size_t>, TwoSets> drawings;
    TakingEditor editors[2];
    bool editorsRegistered = false;

    Bench() {
        // The process's first full update registers the effects section's property editor.
        IAppEventBroadcaster::GetInstance().Raise(L"SelectionChange");
    }
    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    TwoSets& Drawing(Shape shape, std::size_t n) {
        TwoSets& sets = drawings[{shape, n}];
        if (!sets.document) {
            velor::LargeDrawingSpec plan;
            plan.objects = 2 * n;
            plan.selectAll = false;
            plan.kinds = shape == Shape::EarlyStop ? Kinds{{1, 6}} : Kinds{{1, 1}, {1, 3}};
            auto document = velor::BuildLargeDrawing(plan);
            const auto top = document->TopLevel();
            sets.a.assign(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(n));
            sets.b.assign(top.begin() + static_cast<std::ptrdiff_t>(n), top.end());
            if (shape == Shape::Rebuild)
                for (WNodeHandle* node : sets.b)
                    node->GetObjectRecord()->typeCode = 2; // ellipses
            sets.document = &host.Editor().Adopt(std::move(document));
        }
        return sets;
    }

    void RegisterEditors() {
        if (editorsRegistered)
            return;
        ObjectProperties::IRegistrar* registrar = host.Registrar();
        for (TakingEditor& editor : editors)
            registrar->Register(&editor);
        editorsRegistered = true;
    }
};

void SelectionChange(benchmark::State& state, Shape shape, Timed timed, bool threeEditors,
                     bool idle, bool serial = false) {
    Bench& bench = Bench::Get();
    const auto n = static_cast<std::size_t>(state.range(0));
    TwoSets& sets = bench.Drawing(shape, n);
    velor::Editor& editor = bench.host.Editor();
    editor.Activate(sets.document->GetDocumentId());
    if (threeEditors)
        bench.RegisterEditors();
    auto& events = IAppEventBroadcaster::GetInstance();
    // The serial variant is the yardstick of an update after the pool has slept.
    const std::size_t cutoff = velor::TraverseParallelCutoff();
    if (serial)
        velor::SetTraverseParallelCutoff(std::numeric_limits<std::size_t>::max());
    bool useA = true;
    for (auto _ : state) {
        if (idle)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<WNodeHandle*>& next = useA ? sets.a : sets.b;
        useA = !useA;
        if (timed == Timed::Select) {
            const auto start = std::chrono::steady_clock::now();
            editor.Select(next);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        } else {
            sets.document->Select(next);
            const auto start = std::chrono::steady_clock::now();
            events.Raise(L"SelectionChange");
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    velor::SetTraverseParallelCutoff(cutoff);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ProbeFloor(benchmark::State& state) {
    TwoSets& sets =
        Bench::Get().Drawing(Shape::WholeWalk, static_cast<std::size_t>(state.range(0)));
    const Styles::PropertyKey& character = GetCharacterStyleCategoryName();
    for (auto _ : state) {
        bool any = false;
        for (WNodeHandle* node : sets.a)
            any |= IsStyleCategoryApplicable(sets.document, node, character, true);
        benchmark::DoNotOptimize(any);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CopyHandles(benchmark::State& state) {
    TwoSets& sets =
        Bench::Get().Drawing(Shape::WholeWalk, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<WNodeHandle*> copy(sets.a.begin(), sets.a.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}
void Timed(benchmark::internal::Benchmark* b) {
    Sizes(b);
    b->UseManualTime();
}

} // namespace

BENCHMARK(ProbeFloor)->Apply(Sizes);
BENCHMARK(CopyHandles)->Apply(Sizes);
BENCHMARK_CAPTURE(SelectionChange, docker_whole_walk, Shape::WholeWalk, Timed::Docker, false, false)
    ->Apply(Timed);
BENCHMARK_CAPTURE(SelectionChange, docker_early_stop, Shape::EarlyStop, Timed::Docker, false, false)
    ->Apply(Timed);
BENCHMARK_CAPTURE(SelectionChange, docker_rebuild, Shape::Rebuild, Timed::Docker, false, false)
    ->Apply(Timed);
BENCHMARK_CAPTURE(SelectionChange, select_whole_walk, Shape::WholeWalk, Timed::Select, false, false)
    ->Apply(Timed);
BENCHMARK_CAPTURE(SelectionChange, select_early_stop, Shape::EarlyStop, Timed::Select, false, false)
    ->Apply(Timed);
BENCHMARK_CAPTURE(SelectionChange, docker_early_stop_idle, Shape::EarlyStop, Timed::Docker, false,
                  true)
    ->Apply(Timed)
    ->Iterations(20);
BENCHMARK_CAPTURE(SelectionChange, docker_early_stop_idle_serial, Shape::EarlyStop, Timed::Docker,
                  false, true, true)
    ->Apply(Timed)
    ->Iterations(20);
BENCHMARK_CAPTURE(SelectionChange, docker_whole_walk_editors3, Shape::WholeWalk, Timed::Docker,
                  true, false)
    ->Apply(Timed);

BENCHMARK_MAIN();

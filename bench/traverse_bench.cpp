// The classification walk over the selection: TraverseNodesWhile, serial and parallel, against a
// bare loop calling the same probe (the floor). The probe is the docker's: for every category not
// yet known to apply, ask the object, and OR the answer into shared flags.
#include "host/document/ISelectionList.h"
#include "host/parallel/TraverseNodesWhile.h"
#include "host/styles/StyleCategories.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>

namespace {

/// Drawings by size, made once: rectangles and curves, so that the character, paragraph and frame
/// categories never apply and every walk goes to the end.
velor::Document& DrawingOf(std::size_t objects) {
    // A new size gets a null entry from operator[], which the test below takes as the sign to
    // build. Callers fetch their drawing before the timed loop, so building it is not measured.
    static std::map<std::size_t, std::unique_ptr<velor::Document>> drawings;
    auto& doc = drawings[objects];
    if (!doc) {
        velor::LargeDrawingSpec plan;
        plan.objects = objects;
        plan.kinds = {{1, 1}, {1, 3}};
        plan.styles = false;
        doc = velor::BuildLargeDrawing(plan);
    }
    return *doc;
}

// One instance serves a whole walk, from several threads at once if the walk is parallel; flags_
// is the only state that changes, hence the atomic.
class Probe {
public:
    explicit Probe(IDazoDocComponent* doc) : doc_(doc) {}

    bool operator()(WNodeHandle* node) {
        for (unsigned i = 0; i < std::size(keys_); ++i) {
            const unsigned bit = 1u << i;
            // Relaxed order is enough because the bits guard no other data. Two threads may both
            // find a bit clear and both ask, which costs a repeated question but sets the same
            // bit.
            if (!(flags_.load(std::memory_order_relaxed) & bit) &&
                IsStyleCategoryApplicable(doc_, node, keys_[i], true))
                flags_.fetch_or(bit, std::memory_order_relaxed);
        }
        // This bit asks whether the fill category is active on the node, a separate question from
        // bit 0, which asks whether it is applicable.
        if (!(flags_.load(std::memory_order_relaxed) & fillable_) &&
            IsStyleCategoryActiveOnNode(doc_, node, FillStyleCategoryName, true))
            flags_.fetch_or(fillable_, std::memory_order_relaxed);
        // True means keep walking. With the character, paragraph and frame bits (2, 3 and 4) never
        // set, the low byte reaches at most 0xe3, which differs from 0xff, so the walk goes on.
        return (flags_.load(std::memory_order_relaxed) & all_) != all_;
    }

    unsigned Flags() const { return flags_.load(); }

private:
    IDazoDocComponent* doc_;
    // A key's index is its bit in flags_: the transparency key at index 5 sets 0x20. The eight
    // keys fill 0xff, so a ninth would collide with fillable_ and would need both masks changed.
    const Styles::PropertyKey keys_[8] = {FillStyleCategoryName,
                                          OutlineStyleCategoryName,
                                          GetCharacterStyleCategoryName(),
                                          GetParagraphStyleCategoryName(),
                                          GetFrameStyleCategoryName(),
                                          TransparencyStyle::TransparencyStyleCategoryName,
                                          Styles::PropertyKey(L"StackedBitmapEffects"),
                                          HaloStyle::HaloStyleCategoryName};
    static constexpr unsigned fillable_ = 1u << 8;
    // Covers the eight keys only; fillable_ lies outside it and does not keep a walk going.
    static constexpr unsigned all_ = 0xffu;
    std::atomic<unsigned> flags_{0};
};

VexCore::TraverseOptions Options(bool parallel) {
    VexCore::TraverseOptions options = VexCore::TraverseOptions::RecursiveVisibleOnly;
    options.parallel = parallel;
    options.visitGroups = 0;
    // The probe only ORs bits together, so its result does not depend on the order of the visits.
    options.ordered = 0;
    return options;
}

void BM_BareLoop(benchmark::State& state) {
    auto& doc = DrawingOf(static_cast<std::size_t>(state.range(0)));
    const auto nodes = doc.GetSelectionList()->GetObjects();
    for (auto _ : state) {
        // Made anew for each iteration: flags left from the last pass would skip questions already
        // answered and make later passes cheaper.
        Probe probe(&doc);
        for (WNodeHandle* node : nodes)
            if (!probe(node))
                break;
        benchmark::DoNotOptimize(probe.Flags());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Walk(benchmark::State& state, bool parallel) {
    auto& doc = DrawingOf(static_cast<std::size_t>(state.range(0)));
    const auto nodes = doc.GetSelectionList()->GetObjects();
    const auto options = Options(parallel);
    for (auto _ : state) {
        Probe probe(&doc);
        // The lambda holds the probe by reference, so every call adds to the same flags that are
        // read after the walk.
        VexCore::Parallel::TraverseNodesWhile(options, &doc, nodes,
                                              [&](WNodeHandle* n) { return probe(n); });
        benchmark::DoNotOptimize(probe.Flags());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TraverseSerial(benchmark::State& state) {
    Walk(state, false);
}
void BM_TraverseParallel(benchmark::State& state) {
    Walk(state, true);
}

/// The parallel path forced at every size, to find where it starts to pay (the cutoff).
void BM_TraverseParallelNoCutoff(benchmark::State& state) {
    // The cutoff is global to the process, so it is put back afterwards; otherwise later
    // benchmarks would run with 0 too.
    const std::size_t cutoff = velor::TraverseParallelCutoff();
    velor::SetTraverseParallelCutoff(0);
    Walk(state, true);
    velor::SetTraverseParallelCutoff(cutoff);
}

} // namespace

BENCHMARK(BM_BareLoop)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraverseSerial)
    ->RangeMultiplier(10)
    ->Range(1000, 1'000'000)
    ->Unit(benchmark::kMicrosecond);
// Measured by wall clock, since CPU time by default covers the main thread only and would miss
// work done on others.
BENCHMARK(BM_TraverseParallel)
    ->RangeMultiplier(10)
    ->Range(1000, 1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// Doubles from 256 to 32768, eight sizes, for a finer view of small selections than the steps of
// ten above.
BENCHMARK(BM_TraverseParallelNoCutoff)
    ->RangeMultiplier(2)
    ->Range(256, 32768)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

BENCHMARK_MAIN();

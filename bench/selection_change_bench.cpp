// A real selection change at 1 to 10,000,000 objects: every iteration selects the other of two
// different sets of objects (A, then B, then A ...) in a drawing that holds both, through the real
// module loaded with dlopen, with the effects section's editor registered as it always is. Each set
// is taken in allocation order and, as a rubber band, a select-by-style or a search hands it over,
// in random order (the same objects shuffled, the primary object kept first).
//
// Cases are named <timed>_<shape>[_<variant>]/<order>/<objects>:
// - docker_...: the host sets the selection outside the timing; timed is the docker's handling of
//   "SelectionChange" (every per-selection total the summary asks for included).
// - select_...: Editor::Select plus the docker, end to end (the list is made before the timing and
//   handed over, as a caller that built it would).
// - whole_walk: rectangles and curves, both sets opening with a rectangle (no category stops the
//   walk; the layout stays); early_stop: paragraph texts (every category applies at the first
//   object); rebuild: A holds rectangles, B ellipses, so the object type, and with it the layout,
//   changes every time.
// - editors3: two more property editors registered beside the effects editor (registered for the
//   rest of the process: these run last).
// - idle: a 50 ms pause right before the timed part (after the host's pass for docker_, before
//   Editor::Select for select_), as between a user's clicks, so the task pool sleeps;
//   idle_serial: the same with every walk on the calling thread, the yardstick for it;
//   cooled: the pause, then a write over twice the largest cache, so that the update finds none
//   of its code or data in the caches whatever else the machine runs (the worst a pause gives).
// Every timed case reports the median and 90th percentile of its iterations (p50_us, p90_us).
// Floors in the same run: the docker's exact probe as a plain serial loop (probe_floor_serial), a
// bare parallel read of the first cache line of every object (bare_read_parallel), and one copy
// of the handles into a buffer made before (copy_handles_warm). bytes_per_object: what building
// the drawing and selecting A added to the resident memory, per object of the drawing.
#include "DockerProbeFloor.h"
#include "app/opdock/host/Host.h"
#include "host/component/IPropertyEditor.h"
#include "host/component/IRegistrar.h"
#include "host/document/ISelectionList.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/StyleCategories.h"
#include "platform/document/Document.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

enum class Shape { WholeWalk, EarlyStop, Rebuild };
enum class Order { Allocation, Random };
enum class Timed { Docker, Select };

using Kinds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
using Handles = std::vector<WNodeHandle*>;

/// A drawing holding set A and set B, each in both orders.
struct TwoSets {
    velor::Document* document = nullptr;
    Handles a, b, randomA, randomB;
    /// What the drawing, with A selected, added to the process's resident memory, per object.
    double bytesPerObject = 0;

    const Handles& A(Order order) const { return order == Order::Random ? randomA : a; }
    const Handles& B(Order order) const { return order == Order::Random ? randomB : b; }
};

/// The same objects shuffled, with the first one kept first: the primary object, and so the
/// layout, is the allocation order's.
Handles Shuffled(const Handles& in, std::uint32_t seed) {
    Handles out = in;
    if (out.size() > 2) {
        std::mt19937_64 random(seed);
        std::shuffle(out.begin() + 1, out.end(), random);
    }
    return out;
}

/// The process's resident memory now.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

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
            // Whole walks alternate rectangles and curves: with n odd, B starts one further on,
            // so that it opens with a rectangle too.
            const std::size_t skip = shape == Shape::WholeWalk ? n % 2 : 0;
            const double before = ResidentBytes();
            velor::LargeDrawingSpec plan;
            plan.objects = 2 * n + skip;
            plan.selectAll = false;
            plan.kinds = shape == Shape::EarlyStop ? Kinds{{1, 6}} : Kinds{{1, 1}, {1, 3}};
            auto document = velor::BuildLargeDrawing(plan);
            const auto top = document->TopLevel();
            const auto half = static_cast<std::ptrdiff_t>(n);
            sets.a.assign(top.begin(), top.begin() + half);
            sets.b.assign(top.begin() + half + static_cast<std::ptrdiff_t>(skip), top.end());
            if (shape == Shape::Rebuild)
                for (WNodeHandle* node : sets.b)
                    node->GetObjectRecord()->typeCode = 2; // ellipses
            sets.document = &host.Editor().Adopt(std::move(document));
            sets.document->Select(sets.a);
            sets.bytesPerObject =
                (ResidentBytes() - before) / static_cast<double>(sets.document->NodeCount());
            sets.randomA = Shuffled(sets.a, 1);
            sets.randomB = Shuffled(sets.b, 2);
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

/// The median and 90th percentile of the iterations' times, as counters of the run.
void ReportPercentiles(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty())
        return;
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double q) {
        return seconds[std::min(seconds.size() - 1,
                                static_cast<std::size_t>(q * static_cast<double>(seconds.size())))];
    };
    state.counters["p50_us"] = at(0.5) * 1e6;
    state.counters["p90_us"] = at(0.9) * 1e6;
}

struct Case {
    Shape shape;
    Timed timed;
    bool threeEditors = false;
    bool idle = false;
    bool serial = false;
    bool cooled = false;
};

/// Writes one byte of every line of a buffer twice the size of the largest cache, which leaves
/// nothing else in the caches.
void CoolCaches() {
    static std::vector<char> buffer = [] {
        std::size_t largest = 32u << 20;
        for (const auto& cache : benchmark::CPUInfo::Get().caches)
            largest = std::max(largest, static_cast<std::size_t>(cache.size));
        return std::vector<char>(2 * largest);
    }();
    static char value = 0;
    ++value;
    for (std::size_t i = 0; i < buffer.size(); i += 64)
        buffer[i] = value;
    benchmark::ClobberMemory();
}

void SelectionChange(benchmark::State& state, Case c, Order order) {
    Bench& bench = Bench::Get();
    const auto n = static_cast<std::size_t>(state.range(0));
    TwoSets& sets = bench.Drawing(c.shape, n);
    velor::Editor& editor = bench.host.Editor();
    editor.Activate(sets.document->GetDocumentId());
    if (c.threeEditors)
        bench.RegisterEditors();
    auto& events = IAppEventBroadcaster::GetInstance();
    // The serial variant is the yardstick of an update after the pool has slept.
    const std::size_t cutoff = velor::TraverseParallelCutoff();
    if (c.serial)
        velor::SetTraverseParallelCutoff(std::numeric_limits<std::size_t>::max());
    const auto pause = [&] {
        if (c.idle)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (c.cooled)
            CoolCaches();
    };
    std::vector<double> seconds;
    bool useA = true;
    for (auto _ : state) {
        const Handles& next = useA ? sets.A(order) : sets.B(order);
        useA = !useA;
        std::chrono::steady_clock::time_point start;
        if (c.timed == Timed::Select) {
            Handles handed = next;
            pause();
            start = std::chrono::steady_clock::now();
            editor.Select(std::move(handed));
        } else {
            sets.document->Select(next);
            pause();
            start = std::chrono::steady_clock::now();
            events.Raise(L"SelectionChange");
        }
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds.push_back(took);
    }
    velor::SetTraverseParallelCutoff(cutoff);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ReportPercentiles(state, seconds);
    state.counters["bytes_per_object"] = sets.bytesPerObject;
}

void ProbeFloor(benchmark::State& state, Order order) {
    TwoSets& sets =
        Bench::Get().Drawing(Shape::WholeWalk, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        bench::SerialProbe probe(sets.document, true);
        probe.Walk(sets.A(order));
        benchmark::DoNotOptimize(probe.Flags());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BareRead(benchmark::State& state, Order order) {
    TwoSets& sets =
        Bench::Get().Drawing(Shape::WholeWalk, static_cast<std::size_t>(state.range(0)));
    // Both sets in turn, as the timed cases do: neither is left in the caches by the last read.
    bool useA = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::BareParallelRead(useA ? sets.A(order) : sets.B(order)));
        useA = !useA;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CopyHandlesWarm(benchmark::State& state) {
    TwoSets& sets =
        Bench::Get().Drawing(Shape::WholeWalk, static_cast<std::size_t>(state.range(0)));
    Handles copy(sets.a.size());
    for (auto _ : state) {
        std::copy(sets.a.begin(), sets.a.end(), copy.begin());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const std::vector<std::int64_t> kSizes = {1, 1000, 100000, 1000000};
const std::vector<std::int64_t> kSizesTo10M = {1, 1000, 100000, 1000000, 10000000};

std::string OrderName(Order order) {
    return order == Order::Random ? "random" : "alloc";
}

/// A fixed count of iterations where each one does untimed work that grows with the selection
/// (the host's pass before the docker's handling), which would otherwise be run until the timed
/// parts alone add up to the minimum time; 0: as many as the library chooses.
int UntimedIterations(const Case& c, std::int64_t size) {
    if (c.timed != Timed::Docker || size < 100000)
        return 0;
    return size >= 10000000 ? 10 : size >= 1000000 ? 40 : 200;
}

void RegisterAll() {
    struct Named {
        const char* name;
        Case c;
        const std::vector<std::int64_t>* sizes;
        int iterations = 0;
    };
    const Named cases[] = {
        {"docker_whole_walk", {Shape::WholeWalk, Timed::Docker}, &kSizesTo10M},
        {"docker_early_stop", {Shape::EarlyStop, Timed::Docker}, &kSizes},
        {"docker_rebuild", {Shape::Rebuild, Timed::Docker}, &kSizes},
        {"select_whole_walk", {Shape::WholeWalk, Timed::Select}, &kSizesTo10M},
        {"select_early_stop", {Shape::EarlyStop, Timed::Select}, &kSizes},
        {"docker_rebuild_idle", {Shape::Rebuild, Timed::Docker, false, true}, &kSizes, 40},
        {"docker_rebuild_cooled",
         {Shape::Rebuild, Timed::Docker, false, true, false, true},
         &kSizes,
         40},
        {"docker_early_stop_idle", {Shape::EarlyStop, Timed::Docker, false, true}, &kSizes, 20},
        {"docker_early_stop_idle_serial",
         {Shape::EarlyStop, Timed::Docker, false, true, true},
         &kSizes,
         20},
        {"select_early_stop_idle", {Shape::EarlyStop, Timed::Select, false, true}, &kSizes, 20},
        {"docker_whole_walk_editors3", {Shape::WholeWalk, Timed::Docker, true}, &kSizes},
    };
    for (const Order order : {Order::Allocation, Order::Random}) {
        const std::string suffix = "/" + OrderName(order);
        auto* probe = benchmark::RegisterBenchmark(("probe_floor_serial" + suffix).c_str(),
                                                   ProbeFloor, order);
        auto* bare =
            benchmark::RegisterBenchmark(("bare_read_parallel" + suffix).c_str(), BareRead, order);
        for (const auto size : kSizesTo10M) {
            probe->Arg(size);
            bare->Arg(size);
        }
        probe->Unit(benchmark::kMicrosecond);
        bare->Unit(benchmark::kMicrosecond)->UseRealTime();
    }
    auto* copy = benchmark::RegisterBenchmark("copy_handles_warm", CopyHandlesWarm);
    for (const auto size : kSizesTo10M)
        copy->Arg(size);
    copy->Unit(benchmark::kMicrosecond);
    for (const Named& named : cases)
        for (const Order order : {Order::Allocation, Order::Random})
            for (const auto size : *named.sizes) {
                auto* b =
                    benchmark::RegisterBenchmark((named.name + ("/" + OrderName(order))).c_str(),
                                                 SelectionChange, named.c, order);
                b->Arg(size)->Unit(benchmark::kMicrosecond)->UseManualTime();
                if (const int iterations =
                        named.iterations ? named.iterations : UntimedIterations(named.c, size))
                    b->Iterations(iterations);
            }
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

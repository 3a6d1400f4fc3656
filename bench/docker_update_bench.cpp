// The docker's full update cycle re-raised over an unchanged selection (one "SelectionChange", end
// to end, through the real module loaded with dlopen, the selection and its totals as they were) at
// 1 to 1,000,000 selected objects, in a drawing where the first object makes every category apply
// (the walk stops at once) and one where none does (the whole walk). In the same run, the floors:
// the docker's exact probe as a plain serial loop over the same objects, and a plain copy of the
// selection's handles.
//
// Each shape is measured three ways around the effects section, which follows the first selected
// object only:
// - as opdock opens the docker (the plain names): the effects data source is there and the first
//   object's stack is empty;
// - "_effects": the same, with an effects stack of a few effects on the first object, so every
//   update lays out its rows afresh;
// - "_no_effects_ds": a docker context made here like opdock's but without the effects data
//   source. The property editor the effects section registers on the process's first full update
//   stays registered (Bench makes that update happen up front, so no figure depends on which
//   benchmarks run first): these figures still include the docker handing the selection to it.
#include "DockerProbeFloor.h"
#include "app/opdock/host/Host.h"
#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"
#include "host/document/ISelectionList.h"
#include "host/framework/AppEventListener.h"
#include "host/framework/DataContext.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"
#include "platform/controls/ListControl.h"
#include "platform/document/Node.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/links/WLinksAndAnchorsDS.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Walk { EarlyStop, Whole };
enum class Docker { AsOpened, WithEffects, NoEffectsSource };

constexpr const wchar_t* kEffectsSource = L"EffectsPropertiesDS";
// A few effects, as a styled object carries them.
constexpr int kStackEffects = 5;

std::wstring EffectKey(int i) {
    // Categories are unique in a stack: later instances of an effect are numbered from 2.
    return i == 0 ? std::wstring(L"GaussianBlur") : L"GaussianBlur" + std::to_wstring(i + 1);
}

Styles::Style& EffectsStack(WNodeHandle* object) {
    return *velor::Node::Of(object).GetStyle(true)->GetSubstyle(
        Styles::PropertyKey(L"StackedBitmapEffects"), true);
}

/// Gives the object the effects a drawing file's "effects" would: the first listed on top.
void AddEffects(WNodeHandle* object, int count) {
    Styles::Style& stack = EffectsStack(object);
    for (int i = 0; i < count; ++i) {
        const std::wstring key = EffectKey(i);
        auto effect = std::make_unique<Styles::Style>(Styles::PropertyKey(key), L"Gaussian Blur");
        effect->SetProperty(Styles::PropertyKey(L"EffectType"), 47);
        stack.SetSubstyle(Styles::PropertyKey(key), std::move(effect));
        stack.SetProperty(Styles::PropertyKey(key + L"_Z_Index"), count - 1 - i);
        stack.SetProperty(Styles::PropertyKey(key + L"_Visible"), true);
    }
}

/// Leaves the stack itself in place: the effects data source still points at it.
void RemoveEffects(WNodeHandle* object, int count) {
    Styles::Style& stack = EffectsStack(object);
    for (int i = 0; i < count; ++i) {
        const std::wstring key = EffectKey(i);
        stack.TakeSubstyle(Styles::PropertyKey(key));
        stack.RemoveProperty(Styles::PropertyKey(key + L"_Z_Index"));
        stack.RemoveProperty(Styles::PropertyKey(key + L"_Visible"));
    }
}

std::vector<AppEventListener*> AppEventListeners(DataContext& context) {
    std::vector<AppEventListener*> listeners;
    for (IDataSource* source : context.GetDataSourceProvider()->DataSources())
        if (auto* listener = dynamic_cast<AppEventListener*>(source->GetDataSourceBase()))
            listeners.push_back(listener);
    return listeners;
}

/// One host with the module loaded, and the large drawings it has open, made once per shape.
struct Bench {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::map<std::pair<Walk, std::size_t>, velor::Document*> documents;
    // Declared after the host: gone before the module is unloaded.
    std::unique_ptr<DataContext> withoutEffects;
    std::vector<ListenerConnection> withoutEffectsConnections;

    Bench() {
        // The process's first full update registers the effects section's property editor.
        IAppEventBroadcaster::GetInstance().Raise(L"SelectionChange");
    }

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

    /// A docker context opened the way opdock opens its own, from every registered factory but
    /// the effects data source's; its listeners subscribe only while WithoutEffectsDocker lives.
    DataContext& WithoutEffectsContext() {
        if (!withoutEffects) {
            withoutEffects = std::make_unique<DataContext>(std::vector<std::wstring>{},
                                                           host.App().GetFrameworkManager(),
                                                           &host.UserInterface());
            velor::links::AddLinksAndAnchors(*withoutEffects);
            for (IDataSourceFactory* factory : IDataSourceRegistrar::GetInstance().Factories())
                if (factory->GetDataSourceName() != kEffectsSource)
                    withoutEffects->CreateDataSource(factory->GetDataSourceName());
            // opdock listens to every data source's announcements: announcing costs the same here.
            for (IDataSource* source : withoutEffects->GetDataSourceProvider()->DataSources())
                if (auto* broadcaster = dynamic_cast<IBroadcaster*>(source))
                    withoutEffectsConnections.push_back(
                        broadcaster->AddChangeListener([](const std::wstring&) {}));
        }
        return *withoutEffects;
    }
};

/// While it lives, the framework hands out the context without the effects data source and only
/// its docker follows the application's events; afterwards opdock's docker is back.
class WithoutEffectsDocker {
public:
    explicit WithoutEffectsDocker(Bench& bench)
        : framework_(
              dynamic_cast<velor::FrameworkManager&>(*bench.host.App().GetFrameworkManager())),
          opdock_(bench.host.Docker()), own_(bench.WithoutEffectsContext()) {
        for (AppEventListener* listener : AppEventListeners(opdock_))
            listener->UnregisterAppEventListeners();
        framework_.SetDataContext(&own_);
        for (AppEventListener* listener : AppEventListeners(own_))
            listener->RegisterAppEventListeners();
    }
    WithoutEffectsDocker(const WithoutEffectsDocker&) = delete;
    WithoutEffectsDocker& operator=(const WithoutEffectsDocker&) = delete;
    ~WithoutEffectsDocker() {
        for (AppEventListener* listener : AppEventListeners(own_))
            listener->UnregisterAppEventListeners();
        framework_.SetDataContext(&opdock_);
        for (AppEventListener* listener : AppEventListeners(opdock_))
            listener->RegisterAppEventListeners();
    }

    bool HasEffectsSource() const { return own_.GetDataSource(kEffectsSource) != nullptr; }

private:
    velor::FrameworkManager& framework_;
    DataContext& opdock_;
    DataContext& own_;
};

void ReraiseUnchanged(benchmark::State& state, Walk walk, Docker docker) {
    Bench& bench = Bench::Get();
    velor::Document& doc = bench.Drawing(walk, static_cast<std::size_t>(state.range(0)));
    bench.host.App().SetActiveDocument(&doc);
    WNodeHandle* first = doc.GetSelectionList()->GetObjects().front();
    auto& events = IAppEventBroadcaster::GetInstance();

    std::optional<WithoutEffectsDocker> without;
    if (docker == Docker::NoEffectsSource) {
        without.emplace(bench);
        if (without->HasEffectsSource()) {
            state.SkipWithError("the docker context holds an effects data source");
            return;
        }
    }
    if (docker == Docker::WithEffects)
        AddEffects(first, kStackEffects);
    events.Raise(L"SelectionChange"); // settle the classification: later updates change nothing
    if (docker == Docker::WithEffects) {
        const velor::controls::ListControl list(*bench.host.Docker().GetDataSource(kEffectsSource));
        if (list.Count() != kStackEffects) {
            state.SkipWithError("the effects section shows no rows of the stack");
            RemoveEffects(first, kStackEffects);
            return;
        }
    }

    for (auto _ : state)
        events.Raise(L"SelectionChange");
    state.SetItemsProcessed(state.iterations() * state.range(0));

    if (docker == Docker::WithEffects) {
        RemoveEffects(first, kStackEffects);
        events.Raise(L"SelectionChange");
    }
}

void ProbeFloor(benchmark::State& state) {
    velor::Document& doc =
        Bench::Get().Drawing(Walk::Whole, static_cast<std::size_t>(state.range(0)));
    const auto nodes = doc.GetSelectionList()->GetObjects();
    for (auto _ : state) {
        bench::SerialProbe probe(&doc, true);
        probe.Walk(nodes);
        benchmark::DoNotOptimize(probe.Flags());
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

BENCHMARK_CAPTURE(ReraiseUnchanged, early_stop, Walk::EarlyStop, Docker::AsOpened)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReraiseUnchanged, whole_walk, Walk::Whole, Docker::AsOpened)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReraiseUnchanged, early_stop_effects, Walk::EarlyStop, Docker::WithEffects)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReraiseUnchanged, whole_walk_effects, Walk::Whole, Docker::WithEffects)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReraiseUnchanged, early_stop_no_effects_ds, Walk::EarlyStop,
                  Docker::NoEffectsSource)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReraiseUnchanged, whole_walk_no_effects_ds, Walk::Whole, Docker::NoEffectsSource)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ProbeFloor)->Arg(1)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyHandles)->Arg(1)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The effects section's rows at 10, 100 and 1,000 effects in the stack of the one selected object,
// through the real module loaded with dlopen:
// - RebuildRows: the rows laid out afresh from the stack, called as the docker's update calls it
//   (SetTargetStyle on the style data source base) so that nothing else of the update is timed;
//   "all_selected" with every row selected, which the rebuild carries over;
// - StyleChanged: the docker's whole update on "ObjectStyleChanged", for comparison;
// - ListWalk: "Count" and "TreeShownRowToIndex" for every shown row, as a list control reads them;
// - ListDraw: the walk and "IndexToItem" for every row: what drawing the whole list costs.
#include "app/opdock/host/Host.h"
#include "host/binding/IDataSource.h"
#include "host/document/ISelectionList.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/framework/KeyContext.h"
#include "host/styles/BaseStylePropertiesDatasource.h"
#include "host/styles/PropertyPath.h"
#include "host/styles/Style.h"
#include "host/xml/WXPath.h"
#include "host/xml/WXmlNode.h"
#include "platform/controls/ListControl.h"
#include "platform/document/Node.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/input/KeyState.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kEffectsSource = L"EffectsPropertiesDS";

const Styles::PropertyKey& StackKey() {
    static const Styles::PropertyKey key(L"StackedBitmapEffects");
    return key;
}

/// Gives the object the effects a drawing file's "effects" would: the first listed on top.
/// Categories are unique in a stack: later instances of an effect are numbered from 2.
void AddEffects(WNodeHandle* object, int count) {
    Styles::Style& stack = *velor::Node::Of(object).GetStyle(true)->GetSubstyle(StackKey(), true);
    for (int i = 0; i < count; ++i) {
        const std::wstring key =
            i == 0 ? std::wstring(L"GaussianBlur") : L"GaussianBlur" + std::to_wstring(i + 1);
        auto effect = std::make_unique<Styles::Style>(Styles::PropertyKey(key), L"Gaussian Blur");
        effect->SetProperty(Styles::PropertyKey(L"EffectType"), 47);
        stack.SetSubstyle(Styles::PropertyKey(key), std::move(effect));
        stack.SetProperty(Styles::PropertyKey(key + L"_Z_Index"), count - 1 - i);
        stack.SetProperty(Styles::PropertyKey(key + L"_Visible"), true);
    }
}

/// One host with the module loaded, and a one-object drawing per stack size.
struct Bench {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::map<int, velor::Document*> documents;

    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    IDataSource& Effects() { return *host.Docker().GetDataSource(kEffectsSource); }
    BaseStylePropertiesDatasource& EffectsStyles() {
        return *dynamic_cast<BaseStylePropertiesDatasource*>(Effects().GetDataSourceBase());
    }

    /// Makes the drawing of that many effects the active one, with no row selected, and lets the
    /// docker follow it. Answers the stack.
    Styles::Style& Open(int effects) {
        auto& doc = documents[effects];
        if (!doc) {
            velor::LargeDrawingSpec plan;
            plan.objects = 1;
            plan.kinds = {{1, 1}};
            doc = &host.Editor().Adopt(velor::BuildLargeDrawing(plan));
            AddEffects(doc->GetSelectionList()->GetObjects().front(), effects);
        }
        // Rows of another size's stack share categories with these: drop them and their
        // selection first.
        EffectsStyles().SetTargetStyle({}, false, Styles::MakePath(StackKey()), {});
        host.App().SetActiveDocument(doc);
        IAppEventBroadcaster::GetInstance().Raise(L"SelectionChange");
        WNodeHandle* object = doc->GetSelectionList()->GetObjects().front();
        return *velor::Node::Of(object).GetStyle(false)->GetSubstyle(StackKey(), false);
    }
};

/// Whether the list draws the row as selected.
bool Selected(const velor::controls::ListControl& list, std::uint64_t row) {
    static const WXPath container(L"container");
    return list.Item(row).GetNode(container).Attribute(L"@check").GetBool();
}

bool AllSelected(const velor::controls::ListControl& list) {
    for (std::uint64_t row : list.ShownRows())
        if (!Selected(list, row))
            return false;
    return true;
}

bool ShowsEvery(benchmark::State& state, const velor::controls::ListControl& list) {
    if (list.Count() == static_cast<std::uint64_t>(state.range(0)))
        return true;
    state.SkipWithError("the effects section does not show every effect of the stack");
    return false;
}

void RebuildRows(benchmark::State& state, bool allSelected) {
    Bench& bench = Bench::Get();
    const auto effects = static_cast<int>(state.range(0));
    Styles::Style& stack = bench.Open(effects);
    velor::controls::ListControl list(bench.Effects());
    if (!ShowsEvery(state, list))
        return;
    if (allSelected) {
        // A click on the top row, then a Shift-click on the bottom one.
        list.Click(0, L"");
        velor::input::SetKeyDown(IKeyContext::Shift, true);
        list.Click(static_cast<std::uint64_t>(effects - 1), L"");
        velor::input::SetKeyDown(IKeyContext::Shift, false);
        if (!AllSelected(list)) {
            state.SkipWithError("the clicks did not select every row");
            return;
        }
    }
    BaseStylePropertiesDatasource& styles = bench.EffectsStyles();
    const std::vector<Styles::Style*> targets{&stack};
    const Styles::PropertyPath path = Styles::MakePath(StackKey());
    for (auto _ : state)
        styles.SetTargetStyle(targets, false, path, {});
    state.SetItemsProcessed(state.iterations() * effects);
    if (allSelected && !AllSelected(list))
        state.SkipWithError("the rebuild did not keep the selection");
}

void StyleChanged(benchmark::State& state) {
    Bench& bench = Bench::Get();
    bench.Open(static_cast<int>(state.range(0)));
    if (!ShowsEvery(state, velor::controls::ListControl(bench.Effects())))
        return;
    auto& events = IAppEventBroadcaster::GetInstance();
    for (auto _ : state)
        events.Raise(L"ObjectStyleChanged");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ListWalk(benchmark::State& state) {
    Bench& bench = Bench::Get();
    bench.Open(static_cast<int>(state.range(0)));
    // The control reads its delegates once, as the framework's does.
    const velor::controls::ListControl list(bench.Effects());
    if (!ShowsEvery(state, list))
        return;
    for (auto _ : state) {
        const std::vector<std::uint64_t> rows = list.ShownRows();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ListDraw(benchmark::State& state) {
    Bench& bench = Bench::Get();
    bench.Open(static_cast<int>(state.range(0)));
    const velor::controls::ListControl list(bench.Effects());
    if (!ShowsEvery(state, list))
        return;
    for (auto _ : state) {
        for (std::uint64_t row : list.ShownRows()) {
            WXmlNode item = list.Item(row);
            benchmark::DoNotOptimize(item);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(RebuildRows, none_selected, false)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RebuildRows, all_selected, true)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StyleChanged)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListWalk)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListDraw)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

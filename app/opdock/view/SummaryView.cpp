// The summary of the selection, labelled as the docker's summary panel labels the same facts.
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/framework/DataContext.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace opdock {

// Reads the general properties source into a SummaryView, whose state then decides what the output
// functions write. A missing source leaves NotOpen, an empty selection description gives
// NoDocument, and in both cases the facts stay empty and the lock flags false. Otherwise the facts
// are gathered in a fixed order, which Print and to_json keep.
SummaryView ReadSummary(Session& session) {
    SummaryView view;
    IDataSource* summary = session.GetHost().Docker().GetDataSource(L"GeneralPropertiesDS");
    if (!summary)
        return view;
    const auto text = [summary](const wchar_t* property) {
        return velor::ToUtf8(velor::binding::ReadProperty(*summary, property).Get<std::wstring>());
    };
    const auto flag = [summary](const wchar_t* property) {
        return velor::binding::ReadProperty(*summary, property).Get<int>() != 0;
    };
    const std::string selection = text(L"SelectionDescription");
    // The description doubles as the test for a document, so it is read before the other
    // properties.
    if (selection.empty()) {
        view.state = SummaryView::State::NoDocument;
        return view;
    }
    view.state = SummaryView::State::Shown;
    const auto fact = [&view](const char* label, const std::string& value) {
        // Emptiness is tested on what WithoutOwnLabel returns, not on the raw value, so a fact
        // left without text gets no line at all.
        std::string shown = WithoutOwnLabel(label, value);
        if (!shown.empty())
            view.facts.push_back({label, std::move(shown)});
    };
    fact("selection", selection);
    fact("layer", text(L"LayerDescription"));
    fact("types", text(L"TypeDescription"));
    fact("size", text(L"SelectionDimension"));
    fact("center", text(L"SelectionCenter"));
    fact("rotation center", text(L"RotationCenter"));
    // The word count has a flag of its own to hide it; the other facts drop out only by being
    // empty.
    if (flag(L"ShowWordCount"))
        fact("words", text(L"WordCount"));
    fact("OLE type", text(L"OLEType"));
    fact("OLE location", text(L"OLELocation"));
    view.canLock = flag(L"EnableObjectLocking");
    view.canUnlock = flag(L"EnableObjectUnlocking");
    return view;
}

void Print(const SummaryView& view, std::ostream& out) {
    switch (view.state) {
    case SummaryView::State::NotOpen:
        out << "summary: (not open)\n";
        return;
    case SummaryView::State::NoDocument:
        out << "summary: (no document)\n";
        return;
    case SummaryView::State::Shown:
        break;
    }
    // Only the Shown state gets past the switch.
    out << "summary:\n";
    for (const FieldView& fact : view.facts)
        out << "  " << fact.label << ": " << fact.value << '\n';
    out << "  can lock: " << YesNo(view.canLock) << '\n';
    out << "  can unlock: " << YesNo(view.canUnlock) << '\n';
}

void to_json(nlohmann::json& json, const SummaryView& view) {
    // Unlike Print, the JSON carries the same members in each state, so a reader must look at
    // "state" to tell a false flag from one that was not read.
    const char* state = view.state == SummaryView::State::Shown        ? "shown"
                        : view.state == SummaryView::State::NoDocument ? "no document"
                                                                       : "not open";
    json = {{"state", state},
            {"facts", view.facts},
            {"canLock", view.canLock},
            {"canUnlock", view.canUnlock}};
}

} // namespace opdock

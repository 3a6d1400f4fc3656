// The facts of the selected bitmap.
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/framework/DataContext.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace opdock {

BitmapView ReadBitmap(Session& session) {
    BitmapView view;
    IDataSource* bitmap = session.GetHost().Docker().GetDataSource(L"BitmapPropertiesDS");
    if (!bitmap)
        return view;
    // Dereferences the data source, so it may be called only after the null test above.
    const auto text = [bitmap](const wchar_t* property) {
        return velor::ToUtf8(velor::binding::ReadProperty(*bitmap, property).Get<std::wstring>());
    };
    // The size decides whether a bitmap is selected: when it is empty, the other properties are
    // not read.
    const std::string size = text(L"Size");
    if (size.empty()) {
        view.state = BitmapView::State::NoBitmap;
        return view;
    }
    view.state = BitmapView::State::Shown;
    // A fact without a value is dropped, so the list holds just what there is to show, in the
    // order of the calls below.
    const auto fact = [&view](const char* label, std::string value) {
        if (!value.empty())
            view.facts.push_back({label, std::move(value)});
    };
    fact("size", size);
    fact("color mode", text(L"ColorMode"));
    fact("resolution", text(L"Resolution"));
    fact("external source", text(L"ExternalSource"));
    // The link is kept in its own field even when empty, while the fact of the same name is then
    // left out.
    view.sourceLink = text(L"SourceLink");
    fact("source link", view.sourceLink);
    return view;
}

void Print(const BitmapView& view, std::ostream& out) {
    switch (view.state) {
    case BitmapView::State::NotOpen:
        out << "bitmap: (not open)\n";
        return;
    case BitmapView::State::NoBitmap:
        out << "bitmap: (no bitmap selected)\n";
        return;
    case BitmapView::State::Shown:
        break;
    }
    out << "bitmap:\n";
    for (const FieldView& fact : view.facts)
        out << "  " << fact.label << ": " << fact.value << '\n';
}

// The facts and the link are written in every state, so a reader finds the same three keys and
// tells the cases apart by the state word.
void to_json(nlohmann::json& json, const BitmapView& view) {
    const char* state = view.state == BitmapView::State::Shown      ? "shown"
                        : view.state == BitmapView::State::NoBitmap ? "no bitmap"
                                                                    : "not open";
    json = {{"state", state}, {"facts", view.facts}, {"sourceLink", view.sourceLink}};
}

} // namespace opdock

// The effects rows as the list control draws them from the data source's items.
#include "app/opdock/sections/SelectedStack.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/binding/DataSourceImpl.h"
#include "host/effects/EffectTreeKey.h"
#include "host/effects/OrderedBitmapEffect.h"
#include "host/framework/DataContext.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"
#include "host/utils/Delegate.h"
#include "host/xml/WXPath.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/controls/ListControl.h"
#include "platform/document/Document.h"
#include "platform/effects/EffectCatalog.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace opdock {
namespace {

// Turns what the effects data source holds into plain view structs and renders those as indented
// text or JSON. ReadEffects looks the source up in the docker, has DrawRows build the rows and,
// when commands are asked for, adds the command list, the rows' categories and the reason why
// adding is blocked. The order counts there, because NameCategories only fills in rows that
// DrawRows has already made. Print and the to_json overloads work on the finished structs and need
// no session.
constexpr const wchar_t* kEffects = L"EffectsPropertiesDS";

// Asks a list control built on the source which rows it shows, then picks each row's item apart
// with the four paths. The category stays empty here, so rows from ReadEffectRows never carry one.
std::vector<EffectRowView> DrawRows(IDataSource& effects) {
    velor::controls::ListControl list(effects);
    const WXPath container(L"container");
    const WXPath caption(L"container/itemData[@id='caption']");
    const WXPath visibility(L"container/itemData[@id='visibility']");
    const WXPath settings(L"container/itemData[@id='settings']");
    std::vector<EffectRowView> rows;
    for (std::uint64_t index : list.ShownRows()) {
        const WXmlNode item = list.Item(index);
        // The values must keep the member order of EffectRowView. A checked visibility box means
        // hidden, hence the negation, while the settings flag depends only on the node being
        // there.
        rows.push_back({index,
                        velor::ToUtf8(item.GetNode(caption).Attribute(L"@text").GetString()),
                        item.GetNode(container).Attribute(L"@check").GetBool(),
                        !item.GetNode(visibility).Attribute(L"@check").GetBool(),
                        item.GetNode(settings).IsValid(),
                        {}});
    }
    return rows;
}

/// The commands that add an effect ("On" and the effect's category), with the effect's name.
std::vector<EffectCommandView> EffectCommandsOf(IDataSource& effects) {
    std::vector<EffectCommandView> commands;
    const auto* impl = dynamic_cast<const DataSourceImpl*>(&effects);
    // Command names come from the implementation class, so a source of another type yields no
    // commands instead of an error.
    if (!impl)
        return commands;
    for (const std::wstring& name : impl->CommandNames()) {
        if (!name.starts_with(L"On"))
            continue;
        // Cutting off the two characters of "On" leaves the key to look up: "OnInvert" asks the
        // catalog for "Invert". A name whose remainder the catalog does not find is left out.
        if (const auto* effect = velor::fx::FindEffect(std::wstring_view(name).substr(2)))
            commands.push_back({velor::ToUtf8(name), velor::ToUtf8(effect->displayName)});
    }
    return commands;
}

/// Each row's category name (its effect's key in the stack), found through "KeyToIndex" for every
/// effect of the stack: two rows of one effect are told apart by it ("Invert", "Invert2").
void NameCategories(Session& session, IDataSource& effects, std::vector<EffectRowView>& rows) {
    const auto keyToIndex = velor::binding::ReadProperty(effects, L"KeyToIndex");
    // Without a delegate to call, the categories stay empty.
    if (!keyToIndex.Is<VlrUtils::Delegate>())
        return;
    // The pop sits in the loop header so that each continue below still moves on to the next
    // effect.
    for (VlrFX::EffectsQueue queue = VlrFX::MakeEffectsQueue(FirstSelectedStack(session));
         !queue.empty(); queue.pop()) {
        if (!queue.top().style)
            continue;
        // An answer of another type than a 64-bit unsigned index means that this effect has no row
        // to name.
        const auto row = keyToIndex.Get<VlrUtils::Delegate>()(NDEModel::EffectTreeKey(queue.top()));
        if (!row.Is<std::uint64_t>())
            continue;
        // Compares the stored index, not the position in the vector, so the shown rows need not
        // start at 0 or be contiguous.
        for (EffectRowView& view : rows)
            if (view.index == row.Get<std::uint64_t>())
                view.category = velor::ToUtf8(queue.top().style->GetCategoryName().Text());
    }
}

/// Why adding an effect would change nothing, in the words the page shows; empty when it would
/// change some selected object. Stops at the first object that takes effects.
std::string WhyNoEffectFits(Session& session) {
    velor::Document* document = session.GetHost().Editor().ActiveDocument();
    if (!document)
        return "No drawing is open.";
    const auto objects = document->Selection().GetObjects();
    if (objects.empty())
        return "Select an object to add an effect to it.";
    const Styles::PropertyKey stack(L"StackedBitmapEffects");
    // Separates the two final messages: it turns true once any object yields an active node, even
    // if that node takes no effects.
    bool unlocked = false;
    for (WNodeHandle* node : objects) {
        // Passes one object at a time, as a span over the loop variable, so a fit on an early
        // object saves resolving the rest of the selection.
        for (WNodeHandle* active : GetActiveNodesForStyleAction(document, std::span(&node, 1))) {
            unlocked = true;
            if (IsStyleCategoryApplicable(document, active, stack, false))
                return "";
        }
    }
    return unlocked ? "The selected objects take no effects." : "The selected objects are locked.";
}

} // namespace

// Takes the source by name through the session and as a reference, so unlike ReadEffects it has no
// "not open" result.
std::vector<EffectRowView> ReadEffectRows(Session& session) {
    return DrawRows(session.DataSourceNamed(velor::ToUtf8(kEffects)));
}

EffectsView ReadEffects(Session& session, bool withCommands) {
    EffectsView view;
    IDataSource* effects = session.GetHost().Docker().GetDataSource(kEffects);
    // A missing source is an ordinary outcome: open stays false, the rest keeps its defaults, and
    // Print writes "(not open)".
    if (!effects)
        return view;
    view.open = true;
    view.rows = DrawRows(*effects);
    view.deleteEnabled =
        velor::binding::ReadProperty(*effects, L"IsDeleteEffectEnabled").Get<int>() != 0;
    // Print uses none of these values. When they are skipped, addBlocked is empty too, so an empty
    // reason means "can be added" only if commands were asked for.
    if (withCommands) {
        view.commands = EffectCommandsOf(*effects);
        NameCategories(session, *effects, view.rows);
        view.addBlocked = WhyNoEffectFits(session);
    }
    return view;
}

void Print(const EffectsView& view, std::ostream& out) {
    if (!view.open) {
        out << "effects: (not open)\n";
        return;
    }
    out << "effects:\n";
    // A selected, hidden row captioned "Invert" with settings prints as "[x] Invert  (hidden)
    // [settings]", indented by two spaces.
    for (const EffectRowView& row : view.rows)
        out << "  " << (row.selected ? "[x] " : "[ ] ") << row.caption
            << (row.visible ? "" : "  (hidden)") << (row.settings ? "  [settings]" : "") << '\n';
    out << "  delete: " << (view.deleteEnabled ? "enabled" : "disabled") << '\n';
}

void to_json(nlohmann::json& json, const EffectRowView& view) {
    json = {{"index", view.index},     {"caption", view.caption},   {"selected", view.selected},
            {"visible", view.visible}, {"settings", view.settings}, {"category", view.category}};
}

void to_json(nlohmann::json& json, const EffectCommandView& view) {
    json = {{"name", view.name}, {"caption", view.caption}};
}

// The vectors are converted through the two overloads above, which nlohmann finds by
// argument-dependent lookup, so they must stay in the namespace of the view types.
void to_json(nlohmann::json& json, const EffectsView& view) {
    json = {{"open", view.open},
            {"rows", view.rows},
            {"deleteEnabled", view.deleteEnabled},
            {"commands", view.commands},
            {"addBlocked", view.addBlocked}};
}

} // namespace opdock

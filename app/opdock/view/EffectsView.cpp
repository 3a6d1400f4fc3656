// The effects rows as the list control draws them from the data source's items.
#include "app/opdock/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/binding/DataSourceImpl.h"
#include "host/framework/DataContext.h"
#include "host/xml/WXPath.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/controls/ListControl.h"
#include "platform/effects/EffectCatalog.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace opdock {
namespace {

constexpr const wchar_t* kEffects = L"EffectsPropertiesDS";

std::vector<EffectRowView> DrawRows(IDataSource& effects) {
    velor::controls::ListControl list(effects);
    const WXPath container(L"container");
    const WXPath caption(L"container/itemData[@id='caption']");
    const WXPath visibility(L"container/itemData[@id='visibility']");
    const WXPath settings(L"container/itemData[@id='settings']");
    std::vector<EffectRowView> rows;
    for (std::uint64_t index : list.ShownRows()) {
        const WXmlNode item = list.Item(index);
        rows.push_back({index, velor::ToUtf8(item.GetNode(caption).Attribute(L"@text").GetString()),
                        item.GetNode(container).Attribute(L"@check").GetBool(),
                        !item.GetNode(visibility).Attribute(L"@check").GetBool(),
                        item.GetNode(settings).IsValid()});
    }
    return rows;
}

/// The commands that add an effect ("On" and the effect's category), with the effect's name.
std::vector<EffectCommandView> EffectCommandsOf(IDataSource& effects) {
    std::vector<EffectCommandView> commands;
    const auto* impl = dynamic_cast<const DataSourceImpl*>(&effects);
    if (!impl)
        return commands;
    for (const std::wstring& name : impl->CommandNames()) {
        if (!name.starts_with(L"On"))
            continue;
        if (const auto* effect = velor::fx::FindEffect(std::wstring_view(name).substr(2)))
            commands.push_back({velor::ToUtf8(name), velor::ToUtf8(effect->displayName)});
    }
    return commands;
}

} // namespace

std::vector<EffectRowView> ReadEffectRows(Session& session) {
    return DrawRows(session.DataSourceNamed(velor::ToUtf8(kEffects)));
}

EffectsView ReadEffects(Session& session, bool withCommands) {
    EffectsView view;
    IDataSource* effects = session.GetHost().Docker().GetDataSource(kEffects);
    if (!effects)
        return view;
    view.open = true;
    view.rows = DrawRows(*effects);
    view.deleteEnabled =
        velor::binding::ReadProperty(*effects, L"IsDeleteEffectEnabled").Get<int>() != 0;
    if (withCommands)
        view.commands = EffectCommandsOf(*effects);
    return view;
}

void Print(const EffectsView& view, std::ostream& out) {
    if (!view.open) {
        out << "effects: (not open)\n";
        return;
    }
    out << "effects:\n";
    for (const EffectRowView& row : view.rows)
        out << "  " << (row.selected ? "[x] " : "[ ] ") << row.caption
            << (row.visible ? "" : "  (hidden)") << (row.settings ? "  [settings]" : "") << '\n';
    out << "  delete: " << (view.deleteEnabled ? "enabled" : "disabled") << '\n';
}

void to_json(nlohmann::json& json, const EffectRowView& view) {
    json = {{"index", view.index},
            {"caption", view.caption},
            {"selected", view.selected},
            {"visible", view.visible},
            {"settings", view.settings}};
}

void to_json(nlohmann::json& json, const EffectCommandView& view) {
    json = {{"name", view.name}, {"caption", view.caption}};
}

void to_json(nlohmann::json& json, const EffectsView& view) {
    json = {{"open", view.open},
            {"rows", view.rows},
            {"deleteEnabled", view.deleteEnabled},
            {"commands", view.commands}};
}

} // namespace opdock

// The button bar and the panel stack, as the framework builds them from the docker's layout.
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/framework/DataContext.h"
#include "host/xml/WXmlNode.h"
#include "host/xml/WXmlValueAccessor.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/layout/BindingExpression.h"
#include "platform/layout/PanelResources.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace opdock {
namespace {

// A reference without a known panel is shown itself, in parentheses, so it still appears in the
// output.
std::string Title(const std::wstring& reference) {
    const auto* resource = velor::layout::FindPanelResource(reference);
    return resource ? velor::ToUtf8(resource->title) : "(" + velor::ToUtf8(reference) + ")";
}

PanelRef RefOf(const std::wstring& reference) {
    return {Title(reference), velor::ToUtf8(reference)};
}

/// The first element child of a fragment: the bar's or the panels' container.
WXmlNode Container(const WXmlNode& fragment) {
    // A fragment without element children gives a null node, which ReadDocker tests for before
    // walking the children.
    const auto children = fragment.GetChildren();
    return children.empty() ? WXmlNode() : children.front();
}

/// An attribute as the framework takes it: evaluated when it is an expression.
std::string Evaluated(const WXmlNode& node, const wchar_t* attribute, const DataContext& context) {
    const std::wstring text = node.Attribute(attribute).GetString();
    // Parsing and evaluating share the handler: an expression error becomes the value, in
    // parentheses, and the rest of the docker is still read. Other exceptions pass through.
    try {
        return velor::ToUtf8(velor::layout::BindingExpression::Parse(text).Evaluate(context));
    } catch (const velor::layout::ExpressionError& error) {
        return std::string("(") + error.what() + ")";
    }
}

/// A field as the panel shows it: text without quotes and without a label of its own, a blank
/// field as such, and a field that asks ("Can lock") answered yes or no.
std::string FieldText(Session& session, const std::string& label, const VlrUtils::Any& value) {
    // Both the label's prefix and the integer type must match: "Can lock" with 1 reads "yes",
    // while another type under that label goes on as ordinary text.
    if (label.starts_with("Can ") && value.Is<std::int32_t>())
        return YesNo(value.Get<std::int32_t>() != 0);
    // Plain leaves text unquoted, so a label at its start can match. It throws ValueError for a
    // type without a codec, which ends the whole reading.
    const std::string text = WithoutOwnLabel(label, session.Values().Plain(value));
    return text.empty() ? "(blank)" : text;
}

} // namespace

DockerView ReadDocker(Session& session) {
    DockerView view;
    DataContext& context = session.GetHost().Docker();
    IDataSource* docker = context.GetDataSource(L"ObjectPropertiesDS");
    if (!docker)
        return view;
    // Open means that the data source exists; whether the docker is open in the user interface is
    // asked separately for `shown`.
    view.open = true;
    view.shown = session.GetHost().UserInterface().IsDockerOpen(WCmnUI_Guid(Host::DockerGuid), 0);
    const WXmlNode bar =
        Container(velor::binding::ReadProperty(*docker, L"AutoScrollButtonBar").Get<WXmlNode>());
    const WXmlNode panels =
        Container(velor::binding::ReadProperty(*docker, L"ObjectPropertyPanels").Get<WXmlNode>());
    // A missing bar only leaves the buttons empty; the panels are still read.
    if (!bar.IsNull())
        for (const WXmlNode& button : bar.GetChildren())
            view.buttons.push_back(RefOf(button.Attribute(L"@ref").GetString()));
    // The collapse mode and the scroll target are attributes of this container, so without it they
    // stay unset too.
    if (panels.IsNull())
        return view;
    view.hasPanels = true;
    for (const WXmlNode& panel : panels.GetChildren()) {
        const std::wstring reference = panel.Attribute(L"@ref").GetString();
        // The reference stays valid because nothing is added to the vector until the next turn.
        // The panel is listed before its resource is looked up, so an unknown one still appears,
        // without fields.
        PanelView& shown = view.panels.emplace_back(PanelView{RefOf(reference), {}});
        const auto* resource = velor::layout::FindPanelResource(reference);
        if (!resource)
            continue;
        for (const auto& field : resource->fields) {
            IDataSource* source = context.GetDataSource(field.dataSource);
            const std::string label = velor::ToUtf8(field.label);
            std::string value = "(no data source)";
            if (source)
                value = FieldText(session, label,
                                  velor::binding::ReadProperty(*source, field.property));
            shown.fields.push_back({label, value});
        }
    }
    view.collapseMode = Evaluated(panels, L"@collapseMode", context);
    const std::string scrolledTo = Evaluated(panels, L"@scrollTo", context);
    // An empty result leaves the target unset, which prints as "(none)" and becomes null in JSON.
    if (!scrolledTo.empty())
        view.scrolledTo = RefOf(velor::FromUtf8(scrolledTo));
    return view;
}

void Print(const DockerView& view, std::ostream& out) {
    if (!view.open) {
        out << "docker: (not open)\n";
        return;
    }
    out << "buttons:";
    for (const PanelRef& button : view.buttons)
        out << " [" << button.title << ']';
    out << '\n';
    out << "panels:\n";
    // The heading is already out by now, so a docker without panels ends with an empty "panels:"
    // section.
    if (!view.hasPanels)
        return;
    for (const PanelView& panel : view.panels) {
        out << "  " << panel.ref.title << '\n';
        for (const FieldView& field : panel.fields)
            out << "    " << field.label << ": " << field.value << '\n';
    }
    out << "collapse mode: " << view.collapseMode << '\n';
    out << "scrolled to: " << (view.scrolledTo ? view.scrolledTo->title : "(none)") << '\n';
}

void to_json(nlohmann::json& json, const FieldView& view) {
    json = {{"label", view.label}, {"value", view.value}};
}

void to_json(nlohmann::json& json, const PanelRef& view) {
    json = {{"title", view.title}, {"reference", view.reference}};
}

void to_json(nlohmann::json& json, const PanelView& view) {
    // The assignment replaces the whole value with the title and reference, so it must come before
    // the fields are added beside them.
    json = view.ref;
    json["fields"] = view.fields;
}

void to_json(nlohmann::json& json, const DockerView& view) {
    // The target starts as null and is overwritten below when there is one, so its key is present
    // either way.
    json = {{"open", view.open},
            {"shown", view.shown},
            {"buttons", view.buttons},
            {"panels", view.panels},
            {"collapseMode", view.collapseMode},
            {"scrolledTo", nullptr}};
    if (view.scrolledTo)
        json["scrolledTo"] = *view.scrolledTo;
}

} // namespace opdock

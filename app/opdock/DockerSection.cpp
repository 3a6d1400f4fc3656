#include "app/opdock/DockerSection.h"

#include "app/opdock/Session.h"
#include "host/framework/DataContext.h"
#include "host/xml/WXmlNode.h"
#include "host/xml/WXmlValueAccessor.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/layout/BindingExpression.h"
#include "platform/layout/PanelResources.h"
#include "platform/utils/Text.h"

#include <ostream>

namespace opdock {
namespace {

std::string Title(const std::wstring& reference) {
    const auto* resource = velor::layout::FindPanelResource(reference);
    return resource ? velor::ToUtf8(resource->title) : "(" + velor::ToUtf8(reference) + ")";
}

/// The first element child of a fragment: the bar's or the panels' container.
WXmlNode Container(const WXmlNode& fragment) {
    const auto children = fragment.GetChildren();
    return children.empty() ? WXmlNode() : children.front();
}

/// An attribute as the framework takes it: evaluated when it is an expression.
std::string Evaluated(const WXmlNode& node, const wchar_t* attribute, const DataContext& context) {
    const std::wstring text = node.Attribute(attribute).GetString();
    try {
        return velor::ToUtf8(velor::layout::BindingExpression::Parse(text).Evaluate(context));
    } catch (const velor::layout::ExpressionError& error) {
        return std::string("(") + error.what() + ")";
    }
}

/// A field as the panel shows it: text without quotes and without a label of its own, a blank
/// field as such, and a field that asks ("Can lock") answered yes or no.
std::string FieldText(Session& session, const std::string& label, const VlrUtils::Any& value) {
    if (label.starts_with("Can ") && value.Is<std::int32_t>())
        return YesNo(value.Get<std::int32_t>() != 0);
    const std::string text = WithoutOwnLabel(label, session.Values().Plain(value));
    return text.empty() ? "(blank)" : text;
}

void PrintDocker(Session& session, std::ostream& out) {
    DataContext& context = session.GetHost().Docker();
    IDataSource* docker = context.GetDataSource(L"ObjectPropertiesDS");
    if (!docker) {
        out << "docker: (not open)\n";
        return;
    }
    const WXmlNode bar =
        Container(velor::binding::ReadProperty(*docker, L"AutoScrollButtonBar").Get<WXmlNode>());
    const WXmlNode panels =
        Container(velor::binding::ReadProperty(*docker, L"ObjectPropertyPanels").Get<WXmlNode>());

    out << "buttons:";
    if (!bar.IsNull())
        for (const WXmlNode& button : bar.GetChildren())
            out << " [" << Title(button.Attribute(L"@ref").GetString()) << ']';
    out << '\n';
    out << "panels:\n";
    if (panels.IsNull())
        return;
    for (const WXmlNode& panel : panels.GetChildren()) {
        const std::wstring reference = panel.Attribute(L"@ref").GetString();
        out << "  " << Title(reference) << '\n';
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
            out << "    " << label << ": " << value << '\n';
        }
    }
    out << "collapse mode: " << Evaluated(panels, L"@collapseMode", context) << '\n';
    const std::string scrolledTo = Evaluated(panels, L"@scrollTo", context);
    out << "scrolled to: " << (scrolledTo.empty() ? "(none)" : Title(velor::FromUtf8(scrolledTo)))
        << '\n';
}

} // namespace

void InstallDocker(Session& session) {
    session.AddShowSection("docker", [&session](std::ostream& out) { PrintDocker(session, out); });
    session.Define(
        "docker", 1, 1, "docker open|close",
        [&session](const Session::Words& w) {
            if (w[1] != "open" && w[1] != "close")
                throw CommandError("docker takes open or close, not '" + w[1] + "'");
            session.GetHost().SetDockerOpen(w[1] == "open");
        },
        "shows or hides the docker, as the host's window menu does");
}

} // namespace opdock

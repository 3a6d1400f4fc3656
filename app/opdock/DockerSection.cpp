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
            std::string value = "(no data source)";
            if (source)
                value =
                    session.Values().Print(velor::binding::ReadProperty(*source, field.property));
            out << "    " << velor::ToUtf8(field.label) << ": " << value << '\n';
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
}

} // namespace opdock

// The two layout fragments the docker's framework builds from: the stack of panels and the button
// bar that scrolls to them.
#include "docker/PanelLayout.h"

#include "docker/ObjectKinds.h"
#include "docker/PanelTables.h"
#include "docker/SelectionClassification.h"
#include "host/framework/XmlItemRef.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlValueAccessor.h"

namespace {

// The panels container is known by this GUID, made once for the process.
const WCmnUI_Guid& PanelsContainerGuid() {
    static const WCmnUI_Guid guid(PanelTables::PanelsContainerGuid);
    return guid;
}

void AddPanel(XmlContainer& bar, XmlContainer& panels, std::wstring_view button,
              std::wstring_view reference) {
    bar.CreateItemRef(std::wstring(button)).dock(L"left");
    panels.CreateContainer({}, std::wstring(reference)).dock(L"top");
}

} // namespace

PanelLayout EmptyPanelLayout(const WXmlDoc& doc) {
    PanelLayout layout;
    layout.panels = doc.CreateNode(L"uiConfigData", nullptr);
    layout.buttonBar = doc.CreateNode(L"uiConfigData", nullptr);
    return layout;
}

PanelLayout BuildPanelLayout(const WXmlDoc& doc, const SelectionClassification& classification) {
    // New nodes: readers holding a copy of the old fragments keep theirs.
    PanelLayout layout = EmptyPanelLayout(doc);

    XmlContainer bar = layout.buttonBar.CreateContainer();
    bar.Node().Attribute(L"@backgroundColour").SetString(L"shadowed");

    XmlContainer panels = layout.panels.CreateContainer(PanelsContainerGuid().GetString());
    panels.dock(L"fill");
    WXmlNode node = panels.Node();
    node.Attribute(L"@minItemWidth").SetInt(235);
    node.Attribute(L"@vertScrollable").SetBool(true);
    node.Attribute(L"@disableNoScroll").SetString(std::wstring(PanelTables::DisableNoScroll));
    node.Attribute(L"@scrollTo").SetString(std::wstring(PanelTables::ScrollTo));
    node.Attribute(L"@collapseMode").SetString(std::wstring(PanelTables::CollapseMode));
    node.Attribute(L"@preferredItem").SetString(std::wstring(PanelTables::PreferredItem));

    const ClassificationFlags& flags = classification.flags;
    const auto add = [&](const PanelTables::Panel& panel, bool applies) {
        if (applies)
            AddPanel(bar, panels, panel.button, panel.reference);
    };
    add(PanelTables::Outline, flags.outlineApplies);
    add(PanelTables::Fill, flags.fillApplies);
    add(PanelTables::Transparency, flags.transparencyApplies);
    add(PanelTables::Effects, flags.effectsApplies);
    add(PanelTables::Halo, flags.haloApplies);
    add(PanelTables::Character, flags.characterApplies);
    add(PanelTables::Paragraph, flags.paragraphApplies);
    add(PanelTables::Frame, flags.frameApplies);

    // The kind's own panel; else the tool's, for objects a tool made (and for the tool itself when
    // nothing is selected), never a second time a panel some kind already has.
    const WCmnUI_Guid& type = classification.objectType;
    if (!type.IsEmpty()) {
        if (const ObjectKinds::ObjectKind* kind = ObjectKinds::KindOfPanel(type.Value()))
            AddPanel(bar, panels, kind->button, kind->panel);
        else if (classification.toolPanel && classification.toolPanel->reference == type)
            AddPanel(bar, panels, classification.toolPanel->button, type.GetString());
    }

    add(PanelTables::Summary, flags.hasSelection);
    return layout;
}

// The two layout fragments the docker's framework builds from: the stack of panels and the button
// bar that scrolls to them.
#include "docker/ObjectPropertiesDS.h"

#include "docker/PanelTables.h"
#include "docker/ToolStateProperties.h"
#include "host/bitmap/BitmapObject.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/document/WNodeHandle.h"
#include "host/framework/XmlItemRef.h"
#include "host/tools/IStateProperties.h"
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

bool ObjectPropertiesDS::HasNonBitmapObject() const {
    ISelectionList* list = document ? document->GetSelectionList() : nullptr;
    if (!list)
        return false;
    for (WNodeHandle* object : list->GetObjects()) {
        const WObjectRecord* record = object->GetObjectRecord();
        const std::uint32_t classCode = record->ClassCode();
        if (record->typeCode == 5 ? BMPIsMonoBitmap(object) != 0 : classCode >= 1 && classCode <= 3)
            return true;
    }
    return false;
}

void ObjectPropertiesDS::BuildPanelLayout(WNodeHandle* primary) {
    // Readers holding a copy of the old fragments keep theirs.
    panelsLayout = layoutDoc.CreateNode(L"uiConfigData", nullptr);
    buttonBarLayout = layoutDoc.CreateNode(L"uiConfigData", nullptr);

    XmlContainer bar = buttonBarLayout.CreateContainer();
    bar.Node().Attribute(L"@backgroundColour").SetString(L"shadowed");

    XmlContainer panels = panelsLayout.CreateContainer(PanelsContainerGuid().GetString());
    panels.dock(L"fill");
    WXmlNode node = panels.Node();
    node.Attribute(L"@minItemWidth").SetInt(235);
    node.Attribute(L"@vertScrollable").SetBool(true);
    node.Attribute(L"@disableNoScroll").SetString(std::wstring(PanelTables::DisableNoScroll));
    node.Attribute(L"@scrollTo").SetString(std::wstring(PanelTables::ScrollTo));
    node.Attribute(L"@collapseMode").SetString(std::wstring(PanelTables::CollapseMode));
    node.Attribute(L"@preferredItem").SetString(std::wstring(PanelTables::PreferredItem));

    const auto add = [&](const PanelTables::Panel& panel, bool applies) {
        if (applies)
            AddPanel(bar, panels, panel.button, panel.reference);
    };
    add(PanelTables::Outline, flags.outlineApplies);
    add(PanelTables::Fill, flags.fillApplies);
    add(PanelTables::Transparency, flags.transparencyApplies);
    add(PanelTables::Effects, flags.effectsApplies);
    add(PanelTables::Halo, haloEnabled && flags.haloApplies);
    add(PanelTables::Character, flags.characterApplies);
    add(PanelTables::Paragraph, flags.paragraphApplies);
    add(PanelTables::Frame, flags.frameApplies);

    const std::wstring type = selectedObjectType.GetString();
    if (!type.empty()) {
        bool objectPanelAdded = false;
        for (const PanelTables::Panel& panel : PanelTables::ObjectPanels) {
            if (panel.reference == type) {
                AddPanel(bar, panels, panel.button, panel.reference);
                objectPanelAdded = true;
                break;
            }
        }

        // The tool's own panel, for objects a tool made (and for the tool itself when nothing is
        // selected). Never a second time the panel the object-specific row already added.
        bool toolRowApplies = true;
        if (primary) {
            ISelectionState* state = document ? document->GetSelectionState() : nullptr;
            const std::uint32_t typeCode = primary->GetObjectRecord()->typeCode;
            toolRowApplies = state && state->IsPrimaryMode() && HasNonBitmapObject() &&
                             (typeCode == 38 || typeCode == 39);
        }
        if (toolRowApplies) {
            if (const IStateProperties* properties = ToolStatePropertiesOf(primary)) {
                const std::wstring button = properties->GetButtonKey(primary);
                const std::wstring reference = properties->GetObjectTypeKey(primary);
                if (!button.empty() && !reference.empty() && reference != ObjectTypeKeys::Ellipse &&
                    reference != ObjectTypeKeys::Rectangle && reference == type &&
                    !objectPanelAdded)
                    AddPanel(bar, panels, button, reference);
            }
        }
    }

    add(PanelTables::Summary, flags.hasSelection);
    UpdateListeners(L"ScrollTo,PreferredTab");
}

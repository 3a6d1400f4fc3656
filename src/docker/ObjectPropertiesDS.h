#pragma once

#include "host/binding/DataSource.h"
#include "host/framework/AppEventListener.h"
#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_Guid.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/framework/XmlContainer.h"
#include "host/images/ImageList.h"
#include "host/styles/PropertyKey.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

class DataContext;
class IDazoDocComponent;
class WNodeHandle;

/// The object-properties docker's main data source: it follows the application's events, classifies
/// the selection, generates the docker's panels and button bar, and drives the property editors and
/// the docker's other data sources.
class ObjectPropertiesDS : public AppEventListener, public DataSource<ObjectPropertiesDS> {
public:
    ObjectPropertiesDS();
    ~ObjectPropertiesDS() override;

    void SetupAppEventListeners() override;
    void FillDataSourceMap();

    /// Brings the panel of the selected object's kind into view in the application's docker, when
    /// both arguments are true and the docker is open. Always answers true.
    static bool ScrollToObjectSpecificProperties(bool first, bool second);

    // The full update and the lighter roads of the application events.
    void UpdateObjectProperties();
    void OnStylePropertiesChange(Styles::PropertyKey key, std::wstring name);
    void OnStyleSheetChange(std::wstring name);
    void OnStyleDefaultsChange();
    void OnBitmapPropertyChange(std::wstring name);
    void OnDocUnitChange(unsigned a, unsigned b, double scale);
    void OnRulersUpdate(IDazoDocComponent* document, bool flag);

private:
    /// The eleven flags of the classification, in their order.
    struct Flags {
        bool hasSelection = false;
        bool outlineApplies = true;
        bool fillApplies = true;
        bool characterApplies = false;
        bool paragraphApplies = false;
        bool frameApplies = false;
        bool haloApplies = false;
        bool transparencyApplies = false;
        bool effectsApplies = false;
        bool fillable = true;
        bool outlineable = true;
        bool operator==(const Flags&) const = default;
    };
    /// The flags the walk over the selection raises, from any worker thread. They only ever go
    /// from false to true: each is loaded first and stored only while still false, so threads
    /// seldom write the same line, and no true is lost.
    struct ProbeFlags {
        std::atomic<bool> fillApplies{false}, outlineApplies{false}, characterApplies{false},
            paragraphApplies{false}, frameApplies{false}, transparencyApplies{false},
            effectsApplies{false}, haloApplies{false}, fillable{false}, outlineable{false};
    };

    void ClassifySelection();
    bool CategoryProbe(ProbeFlags& flags, WNodeHandle* object) const;
    std::wstring ObjectTypeOfNode(WNodeHandle* object) const;
    std::wstring PreferredTabOfNode(WNodeHandle* object) const;
    std::wstring ObjectTypeOfTool() const;
    void PreUpdateObjectProperties(std::span<WNodeHandle* const> nodes, bool documentChanged);
    void BuildPanelLayout(WNodeHandle* primary);
    bool HasNonBitmapObject() const;
    /// The docker's other data source of that name and class, or null when the context holds none.
    template <class T> T* Sibling(std::wstring_view name) const;
    /// Whether the document of the last full update is still open in the application.
    bool StoredDocumentIsOpen() const;

    // Bound properties.
    DataContext* GetObjectContext() const;
    Framework::ImageList GetPropertyWidgetImages() const { return widgetImages; }
    WCmnUI_BaseList<WCmnUI_PlaceholderContentData> GetColorResourceList();
    Framework::ImageList GetColorImages() const { return colorImages; }
    int GetObjectLocked() const { return objectLocked; }
    int GetObjectUnknown() const { return objectUnknown; }
    WCmnUI_Guid GetSelectedObjectType() const { return selectedObjectType; }
    WXmlNode GetMoreColorResourcesListContent();
    WXmlNode GetAutoScrollButtonBar() const { return buttonBarLayout.Node(); }
    WXmlNode GetObjectPropertyPanels() const { return panelsLayout.Node().Clone(true); }
    WCmnUI_Guid GetScrollTo() const { return scrollTo; }
    void SetScrollTo(const WCmnUI_Guid& value);
    int GetCollapseMode() const { return collapseMode; }
    void SetCollapseMode(const int& value);
    int GetFillable() const { return flags.fillable ? 1 : 0; }
    int GetOutlineable() const { return flags.outlineable ? 1 : 0; }
    WCmnUI_Guid GetPreferredTab() const { return preferredTab; }
    void OnScrollToObjectSpecificProperties();

    IDazoDocComponent* document = nullptr;
    Framework::ImageList widgetImages;
    Framework::ImageList colorImages;
    std::int32_t objectLocked = 0;
    std::int32_t objectUnknown = 0;
    WCmnUI_Guid scrollTo;
    WCmnUI_Guid preferredTab;
    std::int32_t collapseMode;
    std::int32_t colorListLimit = 18;
    std::int32_t colorStyleCount = 0;
    WXmlDoc layoutDoc;
    XmlContainer buttonBarLayout;
    XmlContainer panelsLayout;
    bool haloEnabled;
    Flags flags;
    WCmnUI_Guid selectedObjectType;

    friend class ObjectPropertiesDSTest;
};

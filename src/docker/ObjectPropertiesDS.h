#pragma once

#include "docker/PanelLayout.h"
#include "docker/PanelLayoutCache.h"
#include "docker/SelectionClassification.h"
#include "host/binding/DataSource.h"
#include "host/document/DocumentRef.h"
#include "host/framework/AppEventListener.h"
#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_Guid.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/images/ImageList.h"
#include "host/styles/PropertyKey.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class DataContext;
class IDazoDocComponent;
class WNodeHandle;

/// The object-properties docker's main data source: it follows the application's events, keeps the
/// classification of the selection (ClassifySelection) and the layout made from it
/// (BuildPanelLayout), announces what changed, and drives the property editors and the docker's
/// other data sources.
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
    /// Classifies the selection of the document and takes the result.
    void Reclassify(IDazoDocComponent* document);
    /// Keeps a classification: announces the lock states that changed, and, when the object type
    /// or a flag changed, rebuilds the layout and announces it.
    void TakeClassification(const SelectionClassification& next);
    /// selected: the document's selected objects, held through the editors' calls.
    void PreUpdateObjectProperties(IDazoDocComponent* document,
                                   const std::shared_ptr<const std::vector<WNodeHandle*>>& selected,
                                   bool documentChanged);
    /// The docker's other data source of that name and class, or null when the context holds none.
    template <class T> T* Sibling(std::wstring_view name) const;

    // Bound properties.
    DataContext* GetObjectContext() const;
    Framework::ImageList GetPropertyWidgetImages() const { return widgetImages; }
    WCmnUI_BaseList<WCmnUI_PlaceholderContentData> GetColorResourceList();
    Framework::ImageList GetColorImages() const { return colorImages; }
    int GetObjectLocked() const { return objectLocked; }
    int GetObjectUnknown() const { return objectUnknown; }
    WCmnUI_Guid GetSelectedObjectType() const { return selectedObjectType; }
    WXmlNode GetMoreColorResourcesListContent();
    WXmlNode GetAutoScrollButtonBar() const { return layout.buttonBar.Node(); }
    WXmlNode GetObjectPropertyPanels() const { return layout.panels.Node().Clone(true); }
    WCmnUI_Guid GetScrollTo() const { return scrollTo; }
    void SetScrollTo(const WCmnUI_Guid& value);
    int GetCollapseMode() const { return collapseMode; }
    void SetCollapseMode(const int& value);
    int GetFillable() const { return flags.fillable ? 1 : 0; }
    int GetOutlineable() const { return flags.outlineable ? 1 : 0; }
    WCmnUI_Guid GetPreferredTab() const { return preferredTab; }
    void OnScrollToObjectSpecificProperties();

    /// The document of the last full update; null once it is closed (the host may hold the event
    /// that would say so).
    DocumentRef document;
    Framework::ImageList widgetImages;
    Framework::ImageList colorImages;
    std::int32_t objectLocked = 0;
    std::int32_t objectUnknown = 0;
    WCmnUI_Guid scrollTo;
    WCmnUI_Guid preferredTab;
    std::int32_t collapseMode;
    std::int32_t colorListLimit = 18;
    WXmlDoc layoutDoc;
    PanelLayout layout;
    /// The layouts of the classifications seen lately, made by layoutDoc.
    PanelLayoutCache layouts;
    bool haloEnabled;
    /// As the docker starts, before the first classification: outline and fill apply.
    ClassificationFlags flags{
        .outlineApplies = true, .fillApplies = true, .fillable = true, .outlineable = true};
    WCmnUI_Guid selectedObjectType;
};

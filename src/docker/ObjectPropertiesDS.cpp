/*
 * Keeps the docker's bound state in step with the selection and announces changes by name.
 * Reclassify has the selection classified, and TakeClassification compares the result with what is
 * held, announces the differences and swaps in a new panel layout only when the object type or
 * flags changed. FillDataSourceMap ties the bound names to getters, setters and one command. The
 * colour lists are built on request and share a limit and an image list. Scrolling can also be
 * started from outside through a static method that finds the live docker in the application's
 * data context.
 */
#include "docker/ObjectPropertiesDS.h"

#include "component/BoundNames.h"
#include "component/ComponentIdentity.h"
#include "component/DataSourceNames.h"
#include "docker/CollapsePropertySectionsPref.h"
#include "docker/ColorResourceLists.h"
#include "docker/DockerNames.h"
#include "docker/ObjectPropertiesImageList.h"
#include "host/document/IDazoAppComponent.h"
#include "host/features/FeatureSet.h"
#include "host/framework/DataContext.h"
#include "host/framework/ICmnUI_FrameWrkMgr.h"
#include "host/framework/IUserInterfaceMgr.h"

ObjectPropertiesDS::ObjectPropertiesDS()
    : AppEventListener(true), widgetImages(new ObjectPropertiesImageList()),
      colorImages(new Framework::ImageListBase(0)),
      collapseMode(CollapsePropertySectionsPref.Get() ? 1 : 0),
      haloEnabled(FeatureManagement::FeatureSet().IsEnabled(FeatureManagement::Features::HaloUI)) {
    // The document gets its root element before EmptyPanelLayout is handed it to make the first
    // layout, so there is a layout to show before any selection has been classified.
    layoutDoc.LoadXml(L"<ObjectPropertiesDS/>");
    layout = EmptyPanelLayout(layoutDoc);
}

ObjectPropertiesDS::~ObjectPropertiesDS() = default;

// These are the same DockerNames constants that UpdateListeners is called with; a name registered
// under another spelling would miss its announcements. Only ScrollTo and CollapseMode can be
// written from the layout.
void ObjectPropertiesDS::FillDataSourceMap() {
    using Self = ObjectPropertiesDS;
    AddReadOnlyProperty(DockerNames::ObjectContext, this, &Self::GetObjectContext);
    AddReadOnlyProperty(DockerNames::PropertyWidgetImages, this, &Self::GetPropertyWidgetImages);
    AddReadOnlyProperty(DockerNames::ColorResourceList, this, &Self::GetColorResourceList);
    AddReadOnlyProperty(DockerNames::ColorImages, this, &Self::GetColorImages);
    AddReadOnlyProperty(DockerNames::ObjectLocked, this, &Self::GetObjectLocked);
    AddReadOnlyProperty(DockerNames::ObjectUnknown, this, &Self::GetObjectUnknown);
    AddReadOnlyProperty(DockerNames::SelectedObjectType, this, &Self::GetSelectedObjectType);
    AddReadOnlyProperty(DockerNames::MoreColorResourcesListContent, this,
                        &Self::GetMoreColorResourcesListContent);
    AddReadOnlyProperty(DockerNames::AutoScrollButtonBar, this, &Self::GetAutoScrollButtonBar);
    AddReadOnlyProperty(DockerNames::ObjectPropertyPanels, this, &Self::GetObjectPropertyPanels);
    AddProperty(DockerNames::ScrollTo, this, &Self::GetScrollTo, &Self::SetScrollTo);
    AddProperty(DockerNames::CollapseMode, this, &Self::GetCollapseMode, &Self::SetCollapseMode);
    AddReadOnlyProperty(DockerNames::Fillable, this, &Self::GetFillable);
    AddReadOnlyProperty(DockerNames::Outlineable, this, &Self::GetOutlineable);
    AddReadOnlyProperty(DockerNames::PreferredTab, this, &Self::GetPreferredTab);
    AddCommand(DockerNames::ScrollToObjectSpecificProperties, this,
               &Self::OnScrollToObjectSpecificProperties);
}

DataContext* ObjectPropertiesDS::GetObjectContext() const {
    return GetDataContext();
}

WCmnUI_BaseList<WCmnUI_PlaceholderContentData> ObjectPropertiesDS::GetColorResourceList() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    std::int32_t styleCount = 0;
    // Besides building the list, this sets colorListLimit, which GetMoreColorResourcesListContent
    // reads later. With 25 styles the limit becomes 9, so the short list shows nine and the longer
    // one the remaining 16; with 18 styles the limit is 18 and nothing remains. The style count is
    // not kept.
    return BuildColorResourceList(app ? app->GetActiveDocument() : nullptr, colorImages,
                                  colorListLimit, styleCount);
}

WXmlNode ObjectPropertiesDS::GetMoreColorResourcesListContent() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    // Uses the limit left by the last short list, so that list has to be built first for the two
    // to join without gap or overlap.
    return BuildMoreColorResourcesListContent(app ? app->GetActiveDocument() : nullptr, layoutDoc,
                                              colorImages, colorListLimit);
}

void ObjectPropertiesDS::Reclassify(IDazoDocComponent* document) {
    // haloEnabled was read once at construction, so a later change of that feature does not reach
    // the classification.
    TakeClassification(ClassifySelection(document, haloEnabled));
}

void ObjectPropertiesDS::TakeClassification(const SelectionClassification& next) {
    // Without a document the lock states and the tab stay as they were shown.
    if (next.hasDocument) {
        // Stored without an announcement of its own; listeners hear of the tab together with
        // ScrollTo when the layout is replaced below.
        preferredTab = next.preferredTab;
        if (objectLocked != static_cast<std::int32_t>(next.locked)) {
            objectLocked = next.locked;
            UpdateListeners(DockerNames::ObjectLocked);
        }
        if (objectUnknown != static_cast<std::int32_t>(next.unknown)) {
            objectUnknown = next.unknown;
            UpdateListeners(DockerNames::ObjectUnknown);
        }
    }
    // Selecting another object of the same type with the same flags ends here, which keeps the
    // current layout and spares the panels a rebuild.
    if (selectedObjectType == next.objectType && flags == next.flags)
        return;
    flags = next.flags;
    if (selectedObjectType != next.objectType) {
        selectedObjectType = next.objectType;
        UpdateListeners(DockerNames::SelectedObjectType);
    }
    // Replaced before the panel names are announced, so listeners that respond by reading them get
    // the new layout.
    layout = layouts.For(layoutDoc, next);
    // The announcements of a new layout, as strings made once: a rebuild allocates none.
    static const std::wstring announced[] = {
        std::wstring(DockerNames::ScrollAndTab), std::wstring(DockerNames::ObjectPropertyPanels),
        std::wstring(DockerNames::AutoScrollButtonBar), std::wstring(DockerNames::Fillable),
        std::wstring(DockerNames::Outlineable)};
    for (const std::wstring& names : announced)
        UpdateListeners(names);
}

void ObjectPropertiesDS::SetScrollTo(const WCmnUI_Guid& value) {
    // Announced even when unchanged: the panels scroll again to the same place.
    scrollTo = value;
    UpdateListeners(DockerNames::ScrollTo);
}

void ObjectPropertiesDS::SetCollapseMode(const int& value) {
    if (value == collapseMode)
        return;
    collapseMode = value;
    // The mode is an integer but the preference a bool: going from 1 to 2 changes and announces
    // the mode, yet leaves the preference alone because both mean true.
    const bool wanted = value != 0;
    if (CollapsePropertySectionsPref.IsAttached() && CollapsePropertySectionsPref.Get() != wanted)
        CollapsePropertySectionsPref.Set(wanted);
    UpdateListeners(DockerNames::CollapseMode);
}

void ObjectPropertiesDS::OnScrollToObjectSpecificProperties() {
    ScrollToObjectSpecificProperties(true, true);
}

// Returns true on every path, so the result does not tell whether anything scrolled. Both flags
// must be set and the docker open for it to act. Being static, it has to look the docker up by
// name, and the cast gives null if the source found is of another class.
bool ObjectPropertiesDS::ScrollToObjectSpecificProperties(bool first, bool second) {
    IDazoAppComponent* app = DAZOGetAppInterface();
    ICmnUI_FrameWrkMgr* framework = app ? app->GetFrameworkManager() : nullptr;
    DataContext* context = framework ? framework->GetDataContext() : nullptr;
    if (!first || !second || !context)
        return true;
    IUserInterfaceMgr* ui = context->GetUIMgr();
    if (!ui || !ui->IsDockerOpen(WCmnUI_Guid(ComponentIdentity::DockerGuid), 0))
        return true;
    IDataSource* source = context->GetDataSource(DataSourceNames::ObjectProperties);
    auto* docker =
        source ? dynamic_cast<ObjectPropertiesDS*>(source->GetDataSourceBase()) : nullptr;
    if (!docker)
        return true;
    // The object type doubles as the reference of the object's own panel, which makes it the
    // scroll target. It is announced even if scrollTo already held it, so a repeated request
    // scrolls again.
    docker->scrollTo = docker->selectedObjectType;
    docker->UpdateListeners(DockerNames::ScrollTo);
    docker->UpdateListeners(BoundNames::All);
    return true;
}

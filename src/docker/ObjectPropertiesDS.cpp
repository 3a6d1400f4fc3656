#include "docker/ObjectPropertiesDS.h"

#include "component/ComponentIdentity.h"
#include "component/DataSourceNames.h"
#include "docker/CollapsePropertySectionsPref.h"
#include "docker/ColorResourceLists.h"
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
    layoutDoc.LoadXml(L"<ObjectPropertiesDS/>");
    layout = EmptyPanelLayout(layoutDoc);
}

ObjectPropertiesDS::~ObjectPropertiesDS() = default;

void ObjectPropertiesDS::FillDataSourceMap() {
    using Self = ObjectPropertiesDS;
    AddReadOnlyProperty(L"ObjectContext", this, &Self::GetObjectContext);
    AddReadOnlyProperty(L"PropertyWidgetImages", this, &Self::GetPropertyWidgetImages);
    AddReadOnlyProperty(L"ColorResourceList", this, &Self::GetColorResourceList);
    AddReadOnlyProperty(L"ColorImages", this, &Self::GetColorImages);
    AddReadOnlyProperty(L"ObjectLocked", this, &Self::GetObjectLocked);
    AddReadOnlyProperty(L"ObjectUnknown", this, &Self::GetObjectUnknown);
    AddReadOnlyProperty(L"SelectedObjectType", this, &Self::GetSelectedObjectType);
    AddReadOnlyProperty(L"MoreColorResourcesListContent", this,
                        &Self::GetMoreColorResourcesListContent);
    AddReadOnlyProperty(L"AutoScrollButtonBar", this, &Self::GetAutoScrollButtonBar);
    AddReadOnlyProperty(L"ObjectPropertyPanels", this, &Self::GetObjectPropertyPanels);
    AddProperty(L"ScrollTo", this, &Self::GetScrollTo, &Self::SetScrollTo);
    AddProperty(L"CollapseMode", this, &Self::GetCollapseMode, &Self::SetCollapseMode);
    AddReadOnlyProperty(L"Fillable", this, &Self::GetFillable);
    AddReadOnlyProperty(L"Outlineable", this, &Self::GetOutlineable);
    AddReadOnlyProperty(L"PreferredTab", this, &Self::GetPreferredTab);
    AddCommand(L"ScrollToObjectSpecificProperties", this,
               &Self::OnScrollToObjectSpecificProperties);
}

DataContext* ObjectPropertiesDS::GetObjectContext() const {
    return GetDataContext();
}

WCmnUI_BaseList<WCmnUI_PlaceholderContentData> ObjectPropertiesDS::GetColorResourceList() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    std::int32_t styleCount = 0;
    return BuildColorResourceList(app ? app->GetActiveDocument() : nullptr, colorImages,
                                  colorListLimit, styleCount);
}

WXmlNode ObjectPropertiesDS::GetMoreColorResourcesListContent() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    return BuildMoreColorResourcesListContent(app ? app->GetActiveDocument() : nullptr, layoutDoc,
                                              colorImages, colorListLimit);
}

void ObjectPropertiesDS::Reclassify() {
    TakeClassification(ClassifySelection(document, haloEnabled));
}

void ObjectPropertiesDS::TakeClassification(const SelectionClassification& next) {
    // Without a document the lock states and the tab stay as they were shown.
    if (next.hasDocument) {
        preferredTab = next.preferredTab;
        if (objectLocked != static_cast<std::int32_t>(next.locked)) {
            objectLocked = next.locked;
            UpdateListeners(L"ObjectLocked");
        }
        if (objectUnknown != static_cast<std::int32_t>(next.unknown)) {
            objectUnknown = next.unknown;
            UpdateListeners(L"ObjectUnknown");
        }
    }
    if (selectedObjectType == next.objectType && flags == next.flags)
        return;
    flags = next.flags;
    if (selectedObjectType != next.objectType) {
        selectedObjectType = next.objectType;
        UpdateListeners(L"SelectedObjectType");
    }
    layout = BuildPanelLayout(layoutDoc, next);
    UpdateListeners(L"ScrollTo,PreferredTab");
    UpdateListeners(L"ObjectPropertyPanels");
    UpdateListeners(L"AutoScrollButtonBar");
    UpdateListeners(L"Fillable");
    UpdateListeners(L"Outlineable");
}

void ObjectPropertiesDS::SetScrollTo(const WCmnUI_Guid& value) {
    // Announced even when unchanged: the panels scroll again to the same place.
    scrollTo = value;
    UpdateListeners(L"ScrollTo");
}

void ObjectPropertiesDS::SetCollapseMode(const int& value) {
    if (value == collapseMode)
        return;
    collapseMode = value;
    const bool wanted = value != 0;
    if (CollapsePropertySectionsPref.IsAttached() && CollapsePropertySectionsPref.Get() != wanted)
        CollapsePropertySectionsPref.Set(wanted);
    UpdateListeners(L"CollapseMode");
}

void ObjectPropertiesDS::OnScrollToObjectSpecificProperties() {
    ScrollToObjectSpecificProperties(true, true);
}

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
    docker->scrollTo = docker->selectedObjectType;
    docker->UpdateListeners(L"ScrollTo");
    docker->UpdateListeners(L"*");
    return true;
}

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
    buttonBarLayout = layoutDoc.CreateNode(L"uiConfigData", nullptr);
    panelsLayout = layoutDoc.CreateNode(L"uiConfigData", nullptr);
}

ObjectPropertiesDS::~ObjectPropertiesDS() = default;

void ObjectPropertiesDS::FillDataSourceMap() {
    using VlrUtils::Delegate;
    using Self = ObjectPropertiesDS;
    _AddDelegate(L"get_ObjectContext", Delegate::Bind(this, &Self::GetObjectContext));
    _AddType(L"ObjectContext", runtime_type::of<DataContext* const>());
    _AddDelegate(L"get_PropertyWidgetImages", Delegate::Bind(this, &Self::GetPropertyWidgetImages));
    _AddType(L"PropertyWidgetImages", runtime_type::of<const Framework::ImageList>());
    _AddDelegate(L"get_ColorResourceList", Delegate::Bind(this, &Self::GetColorResourceList));
    _AddType(L"ColorResourceList",
             runtime_type::of<const WCmnUI_BaseList<WCmnUI_PlaceholderContentData>>());
    _AddDelegate(L"get_ColorImages", Delegate::Bind(this, &Self::GetColorImages));
    _AddType(L"ColorImages", runtime_type::of<const Framework::ImageList>());
    _AddDelegate(L"get_ObjectLocked", Delegate::Bind(this, &Self::GetObjectLocked));
    _AddType(L"ObjectLocked", runtime_type::of<const int>());
    _AddDelegate(L"get_ObjectUnknown", Delegate::Bind(this, &Self::GetObjectUnknown));
    _AddType(L"ObjectUnknown", runtime_type::of<const int>());
    _AddDelegate(L"get_SelectedObjectType", Delegate::Bind(this, &Self::GetSelectedObjectType));
    _AddType(L"SelectedObjectType", runtime_type::of<const WCmnUI_Guid>());
    _AddDelegate(L"get_MoreColorResourcesListContent",
                 Delegate::Bind(this, &Self::GetMoreColorResourcesListContent));
    _AddType(L"MoreColorResourcesListContent", runtime_type::of<const WXmlNode>());
    _AddDelegate(L"get_AutoScrollButtonBar", Delegate::Bind(this, &Self::GetAutoScrollButtonBar));
    _AddType(L"AutoScrollButtonBar", runtime_type::of<const WXmlNode>());
    _AddDelegate(L"get_ObjectPropertyPanels", Delegate::Bind(this, &Self::GetObjectPropertyPanels));
    _AddType(L"ObjectPropertyPanels", runtime_type::of<const WXmlNode>());
    _AddDelegate(L"get_ScrollTo", Delegate::Bind(this, &Self::GetScrollTo));
    _AddDelegate(L"put_ScrollTo", Delegate::Bind(this, &Self::SetScrollTo));
    _AddType(L"ScrollTo", runtime_type::of<WCmnUI_Guid>());
    _AddDelegate(L"get_CollapseMode", Delegate::Bind(this, &Self::GetCollapseMode));
    _AddDelegate(L"put_CollapseMode", Delegate::Bind(this, &Self::SetCollapseMode));
    _AddType(L"CollapseMode", runtime_type::of<int>());
    _AddDelegate(L"get_Fillable", Delegate::Bind(this, &Self::GetFillable));
    _AddType(L"Fillable", runtime_type::of<const int>());
    _AddDelegate(L"get_Outlineable", Delegate::Bind(this, &Self::GetOutlineable));
    _AddType(L"Outlineable", runtime_type::of<const int>());
    _AddDelegate(L"get_PreferredTab", Delegate::Bind(this, &Self::GetPreferredTab));
    _AddType(L"PreferredTab", runtime_type::of<const WCmnUI_Guid>());
    _AddDelegate(L"ScrollToObjectSpecificProperties",
                 Delegate::Bind(this, &Self::OnScrollToObjectSpecificProperties));
}

DataContext* ObjectPropertiesDS::GetObjectContext() const {
    return GetDataContext();
}

WCmnUI_BaseList<WCmnUI_PlaceholderContentData> ObjectPropertiesDS::GetColorResourceList() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    return BuildColorResourceList(app ? app->GetActiveDocument() : nullptr, colorImages,
                                  colorListLimit, colorStyleCount);
}

WXmlNode ObjectPropertiesDS::GetMoreColorResourcesListContent() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    return BuildMoreColorResourcesListContent(app ? app->GetActiveDocument() : nullptr, layoutDoc,
                                              colorImages, colorListLimit);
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

#include "component/ObjectPropertiesComponent.h"

#include "component/ComponentIdentity.h"
#include "component/DataSourceNames.h"
#include "docker/ObjectPropertiesDS.h"
#include "host/binding/DataSourceImpl.h"
#include "host/document/IDazoAppComponent.h"
#include "host/framework/DataContext.h"
#include "host/framework/ICmnUI_FrameWrkMgr.h"
#include "host/framework/IUserInterfaceMgr.h"
#include "host/resources/IGLB_UILanguage.h"

#include <algorithm>
#include <cassert>

namespace {

// Loaded at Initialize; null until then, and when the resource module could not be loaded.
ResourceHandle resourceHandle = nullptr;

ICmnUI_FrameWrkMgr* FrameworkManager() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    return app ? app->GetFrameworkManager() : nullptr;
}

} // namespace

ObjectPropertiesComponent& ObjectPropertiesComponent::Instance() {
    static ObjectPropertiesComponent component;
    return component;
}

bool ObjectPropertiesComponent::FindInterfaceByIID(const GUID& iid, void** out) {
    if (!out)
        return false;
    if (iid == GUID::Parse(ComponentIdentity::ComponentIID)) {
        *out = static_cast<IVelorCmn_Component*>(this);
        return true;
    }
    if (iid == GUID::Parse(ComponentIdentity::RegistrarIID)) {
        *out = static_cast<ObjectProperties::IRegistrar*>(this);
        return true;
    }
    if (iid == GUID::Parse(ComponentIdentity::ObjectPropertiesDSIID)) {
        *out = static_cast<IObjectPropertiesDS*>(this);
        return true;
    }
    return false;
}

std::int32_t ObjectPropertiesComponent::Initialize(IVelorCmn_App* app) {
    application_ = app;
    // The language service also makes the loaded module the one display texts are read from.
    resourceHandle = IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(
        ComponentIdentity::ResourceModuleName);
    return 0;
}

std::int32_t ObjectPropertiesComponent::Uninitialize() {
    return 0;
}

GUID ObjectPropertiesComponent::GetComponentID() const {
    return GUID::Parse(ComponentIdentity::ComponentId);
}

std::wstring ObjectPropertiesComponent::GetComponentName() const {
    return std::wstring(ComponentIdentity::ComponentName);
}

ResourceHandle ObjectPropertiesComponent::GetResourceHandle() const {
    return resourceHandle;
}

void ObjectPropertiesComponent::Register(ObjectProperties::IPropertyEditor* editor) {
    if (!editor || std::find(editors_.begin(), editors_.end(), editor) != editors_.end())
        return;
    // Behind every editor of equal value, so a later editor never overtakes an earlier one. The
    // search goes by the values the editors had when placed: those stay sorted even if an editor's
    // value has changed since, and only the new editor is asked for its value.
    assert(std::is_sorted(placedValues_.begin(), placedValues_.end()));
    const std::int32_t value = editor->GetSortOrderValue();
    const auto place = std::upper_bound(placedValues_.begin(), placedValues_.end(), value);
    const auto index = place - placedValues_.begin();
    placedValues_.insert(place, value);
    editors_.insert(editors_.begin() + index, editor);
}

DataContext* ObjectPropertiesComponent::GetDataContext() {
    ICmnUI_FrameWrkMgr* framework = FrameworkManager();
    DataContext* appContext = framework ? framework->GetDataContext() : nullptr;
    IDataSource* docker =
        appContext ? appContext->GetDataSource(DataSourceNames::ObjectProperties) : nullptr;
    if (!docker)
        return nullptr;
    auto* impl = dynamic_cast<DataSourceImpl*>(docker->GetDataSourceBase());
    return impl ? impl->GetDataContext() : nullptr;
}

bool ObjectPropertiesComponent::ScrollToObjectSpecificProperties(bool first, bool second) {
    return ObjectPropertiesDS::ScrollToObjectSpecificProperties(first, second);
}

bool ObjectPropertiesComponent::DockerRequest(std::int64_t value, bool flag) {
    ICmnUI_FrameWrkMgr* framework = FrameworkManager();
    IUserInterfaceMgr* ui = framework ? framework->GetInterface<IUserInterfaceMgr>() : nullptr;
    if (!ui)
        return false;
    const WCmnUI_Guid docker(ComponentIdentity::DockerGuid);
    return (ui->DockerRequest(docker, value, flag) & 0xFF) != 0;
}

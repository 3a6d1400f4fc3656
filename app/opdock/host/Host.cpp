#include "app/opdock/host/Host.h"

#include "host/binding/IDataSource.h"
#include "host/component/GetRegistrar.h"
#include "host/framework/AppEventListener.h"
#include "host/prefs/CAppPrefManager.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/styles/BaseStylePropertiesDatasource.h"
#include "platform/component/Registrars.h"
#include "platform/links/WLinksAndAnchorsDS.h"
#include "platform/resources/UILanguage.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace opdock {
namespace {

// The interface through which the component takes property editors.
constexpr std::wstring_view kRegistrarIID = L"18E4AF64-3BF9-D29D-4C86-8216973882CB";

// The component cannot let an editor go, and it lives as long as its module is mapped: when the
// module stays mapped after a host (another handle holds it), the next host's docker still calls
// the stand-ins the earlier one registered. Those are kept here, inert, until the module is
// unmapped and its registry with it.
std::vector<std::unique_ptr<HostRegistrar>>& RegistrarsOfMappedModule() {
    static std::vector<std::unique_ptr<HostRegistrar>> kept;
    return kept;
}

} // namespace

Host::Host(const HostOptions& options) {
    // The language first: a start without usable texts stops before anything is set up.
    const std::wstring language = velor::FromUtf8(options.language);
    for (const auto& warning : velor::resources::UILanguage::Instance().CheckLanguage(language))
        std::cerr << "opdock: warning: " << warning << '\n';
    IGLB_UILanguage::GetInst().SetLanguage(language);

    app_.SetFrameworkManager(&framework_);
    framework_.SetUserInterfaceMgr(&ui_);
    velor::Application::SetCurrent(&app_);
    editor_ = std::make_unique<velor::Editor>(app_);

    // The store is there before the module loads, so its preference objects attach at once.
    if (!options.prefsPath.empty()) {
        const auto status = CAppPrefManager::GetInstance().AttachStore(options.prefsPath);
        if (!status.Ok())
            std::cerr << "opdock: warning: " << status.message << '\n';
    }

    // A start that fails leaves nothing set up behind it: no current application, no store, no
    // module.
    try {
        module_ = std::make_unique<ModuleLoader>(options.modulePath);
        component_ = module_->Component();
        if (!component_)
            throw ModuleLoader::LoadError(options.modulePath + " makes no component");
        component_->Initialize(&app_);
        void* registrar = nullptr;
        if (component_->FindInterfaceByIID(GUID::Parse(kRegistrarIID), &registrar) && registrar) {
            registrar_ = std::make_unique<HostRegistrar>(
                *static_cast<ObjectProperties::IRegistrar*>(registrar));
            velor::registrars::Offer(GUID::Parse(ObjectProperties::RegistrarKey), registrar_.get());
        }

        framework_.SetDataContext(Open(DockerContextName, {}).context.get());

        for (const std::string& path : options.extensionPaths)
            LoadExtension(path);
    } catch (...) {
        Close();
        throw;
    }
}

void Host::LoadExtension(const std::string& path) {
    auto module = std::make_unique<ModuleLoader>(path);
    IVelorCmn_Component* component = module->Component();
    if (!component)
        throw ModuleLoader::LoadError(path + " makes no component");
    // A module loaded twice answers the component it made first.
    if (component == component_ ||
        std::any_of(extensions_.begin(), extensions_.end(),
                    [component](const Extension& loaded) { return loaded.component == component; }))
        throw ModuleLoader::LoadError(path + " is loaded already");

    // The module's name, as its editors report: its file's, told from the others' when needed.
    const std::string file = std::filesystem::path(path).filename().string();
    std::string name = std::filesystem::path(path).stem().string();
    if (name.starts_with("lib") && name.size() > 3)
        name.erase(0, 3);
    const std::string base = name;
    for (int n = 2; std::any_of(extensions_.begin(), extensions_.end(),
                                [&name](const Extension& loaded) { return loaded.name == name; });
         ++n)
        name = base + '-' + std::to_string(n);

    // What the module registers while it initialises is its own.
    if (registrar_)
        registrar_->BeginModule(name, file);
    std::int32_t status = -1;
    try {
        status = component->Initialize(&app_);
    } catch (...) {
        if (registrar_) {
            registrar_->EndModule();
            registrar_->MakeModuleInert(name);
        }
        throw;
    }
    if (registrar_)
        registrar_->EndModule();
    if (status != 0) {
        if (registrar_)
            registrar_->MakeModuleInert(name);
        component->Uninitialize();
        throw ModuleLoader::LoadError(path + " failed to initialise (" + std::to_string(status) +
                                      ')');
    }
    extensions_.push_back({name, std::move(module), component});
}

Host::~Host() {
    Close();
}

void Host::Close() {
    framework_.SetDataContext(nullptr);
    while (!contexts_.empty())
        contexts_.pop_back();
    // Nothing may reach the module's registrar once it is gone, and no stand-in editor prints for
    // a host that has gone.
    velor::registrars::Offer(GUID::Parse(ObjectProperties::RegistrarKey), nullptr);
    if (registrar_)
        registrar_->MakeScriptedInert();
    // The further modules go first, in the reverse order of their loading; the docker's registry
    // keeps the host's proxies of their editors, inert from now on.
    while (!extensions_.empty()) {
        Extension& last = extensions_.back();
        if (registrar_)
            registrar_->MakeModuleInert(last.name);
        last.component->Uninitialize();
        extensions_.pop_back();
    }
    if (component_)
        component_->Uninitialize();
    component_ = nullptr;
    const bool unmapped = !module_ || module_->Unload();
    module_.reset();
    if (unmapped)
        RegistrarsOfMappedModule().clear();
    else if (registrar_)
        RegistrarsOfMappedModule().push_back(std::move(registrar_));
    registrar_.reset();
    editor_.reset();
    CAppPrefManager::GetInstance().DetachStore();
    velor::Application::SetCurrent(nullptr);
}

Host::NamedContext& Host::Open(const std::string& name, std::vector<std::wstring> categories) {
    auto& named = contexts_.emplace_back(NamedContext{
        name, std::make_unique<DataContext>(std::move(categories), &framework_, &ui_), {}});
    // Style-editing contexts hold siblings of the docker's style data sources.
    if (named.context->HasCategory(L"Styles"))
        named.context->GetDataSourceProvider()->SetCustomData(
            GUID::Parse(BaseStylePropertiesDatasource::SiblingMarker), named.context.get());
    // Another component's data source that the module's data sources watch.
    velor::links::AddLinksAndAnchors(*named.context);
    named.context->CreateRegisteredDataSources();
    for (IDataSource* source : named.context->GetDataSourceProvider()->DataSources()) {
        if (auto* broadcaster = dynamic_cast<IBroadcaster*>(source)) {
            const std::wstring sourceName = source->GetDataSourceName();
            named.connections.push_back(broadcaster->AddChangeListener(
                [this, sourceName, contextName = name](const std::wstring& names) {
                    if (changeObserver_)
                        changeObserver_(contextName, sourceName, names);
                }));
        }
        if (auto* listener = dynamic_cast<AppEventListener*>(source->GetDataSourceBase()))
            listener->RegisterAppEventListeners();
    }
    return named;
}

DataContext& Host::Context(const std::string& name, const std::vector<std::wstring>& categories) {
    if (DataContext* existing = FindContext(name))
        return *existing;
    return *Open(name, categories).context;
}

bool Host::DropContext(const std::string& name) {
    if (name == DockerContextName)
        throw std::invalid_argument("the docker's own context cannot be dropped");
    for (auto named = contexts_.begin(); named != contexts_.end(); ++named)
        if (named->name == name) {
            contexts_.erase(named);
            return true;
        }
    return false;
}

void Host::SetDockerOpen(bool open) {
    ui_.SetDockerOpen(WCmnUI_Guid(DockerGuid), open);
}

std::string Host::NameOf(const DataContext* context) const {
    for (const auto& named : contexts_)
        if (named.context.get() == context)
            return named.name;
    return {};
}

DataContext* Host::FindContext(const std::string& name) {
    for (auto& named : contexts_)
        if (named.name == name)
            return named.context.get();
    return nullptr;
}

} // namespace opdock

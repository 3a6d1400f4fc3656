#pragma once

#include "app/opdock/host/HostRegistrar.h"
#include "app/opdock/host/ModuleLoader.h"
#include "host/binding/IBroadcaster.h"
#include "host/framework/DataContext.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/framework/UserInterfaceManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace opdock {

struct HostOptions {
    std::string modulePath;
    std::string prefsPath; // empty: preferences are not persisted
    std::string language = "en";
    /// Further modules loaded beside the docker's, in order: property editor modules, which
    /// register their editors through GetRegistrar when initialised.
    std::vector<std::string> extensionPaths{};
};

/// The editor shell around the module: the application, its framework and user-interface managers,
/// the loaded module with its component, and the data contexts made from the module's factories.
class Host {
public:
    /// Loads and initialises the module, opens the docker's data context and loads the further
    /// modules. Throws ModuleLoader::LoadError when a module cannot be loaded.
    explicit Host(const HostOptions& options);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    /// Closes every data context before the module is unloaded.
    ~Host();

    static constexpr const char* DockerContextName = "docker";

    velor::Application& App() { return app_; }
    velor::Editor& Editor() { return *editor_; }
    velor::UserInterfaceManager& UserInterface() { return ui_; }
    IVelorCmn_Component& Component() { return *component_; }
    /// The registrar of property editors the host offers; null when the component has none.
    HostRegistrar* Registrar() { return registrar_.get(); }

    /// The docker's own data context.
    DataContext& Docker() { return *contexts_.front().context; }
    /// A further context holding the module's data sources; made on first use with the categories.
    DataContext& Context(const std::string& name, const std::vector<std::wstring>& categories);
    DataContext* FindContext(const std::string& name);
    /// The name of one of the host's contexts; empty for a context the host did not make.
    std::string NameOf(const DataContext* context) const;
    /// Closes a further context (its data sources go with it); false when there is none of that
    /// name. The docker's own context is never dropped (std::invalid_argument).
    bool DropContext(const std::string& name);

    /// The docker as the host shows or hides it.
    static constexpr const wchar_t* DockerGuid = L"102052d9-0a87-481a-af3b-00f1bce81f9f";
    void SetDockerOpen(bool open);

    /// Called for every change announcement of any data source in any context.
    using ChangeObserver = std::function<void(
        const std::string& context, const std::wstring& source, const std::wstring& names)>;
    void SetChangeObserver(ChangeObserver observer) { changeObserver_ = std::move(observer); }

private:
    struct NamedContext {
        std::string name;
        std::unique_ptr<DataContext> context;
        std::vector<ListenerConnection> connections;
    };
    NamedContext& Open(const std::string& name, std::vector<std::wstring> categories);
    void LoadExtension(const std::string& path);
    /// Closes the contexts and unloads every module, the further ones first.
    void Close();

    struct Extension {
        std::string name;
        std::unique_ptr<ModuleLoader> module;
        IVelorCmn_Component* component = nullptr;
    };

    velor::UserInterfaceManager ui_;
    velor::FrameworkManager framework_;
    velor::Application app_;
    std::unique_ptr<velor::Editor> editor_;
    std::unique_ptr<ModuleLoader> module_;
    IVelorCmn_Component* component_ = nullptr;
    std::unique_ptr<HostRegistrar> registrar_;
    std::vector<Extension> extensions_;
    std::vector<NamedContext> contexts_;
    ChangeObserver changeObserver_;
};

} // namespace opdock

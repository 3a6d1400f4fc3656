#include "app/opdock/host/Host.h"
#include "app/opdock/host/ModuleLoader.h"
#include "app/opdock/session/Session.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"
#include "host/component/GetRegistrar.h"
#include "host/document/IDazoAppComponent.h"
#include "host/prefs/CAppPrefManager.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The module is loaded here with dlopen, as the editor loads it; this test program does not link
// it.
TEST(ModuleLoad, FactoriesArriveInOrderAndLeaveInReverseAtUnload) {
    auto& registry = IDataSourceRegistrar::GetInstance();
    const auto before = registry.Factories().size();
    std::vector<std::wstring> log;
    const int key =
        registry.AddObserver([&](IDataSourceRegistrar::Change change, const std::wstring& name,
                                 const std::wstring& category) {
            log.push_back((change == IDataSourceRegistrar::Change::Registered ? L"+ " : L"- ") +
                          name + L" / " + category);
        });

    auto module = std::make_unique<opdock::ModuleLoader>(OP_MODULE_PATH);
    std::vector<std::wstring> registered;
    for (IDataSourceFactory* factory : registry.Factories())
        registered.push_back(factory->GetDataSourceName() + L" / " + factory->GetCategory());
    const std::vector<std::wstring> expected{
        L"BitmapPropertiesDS / frame",   L"GeneralPropertiesDS / frame",
        L"InternetPropertiesDS / frame", L"DockerPreferencesDS / frame, DockerPreferencesDS",
        L"ObjectPropertiesDS / frame",   L"EffectsPropertiesDS / frame"};
    EXPECT_EQ(registered, expected);

    IVelorCmn_Component* component = module->Component();
    EXPECT_EQ(component, module->Component());

    EXPECT_TRUE(module->Unload()) << "the module stayed mapped after dlclose";
    registry.RemoveObserver(key);
    EXPECT_EQ(registry.Factories().size(), before);

    std::vector<std::wstring> expectedLog;
    for (const auto& entry : expected)
        expectedLog.push_back(L"+ " + entry);
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        expectedLog.push_back(L"- " + *it);
    EXPECT_EQ(log, expectedLog);
}

// The host's cache of registered names must not keep the type information of a module that has
// gone: the module loaded again has its own.
TEST(ModuleLoad, AModuleLoadedAgainFindsItsDataSourcesByName) {
    for (int load = 0; load < 2; ++load) {
        opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
        for (const wchar_t* name : {L"ObjectPropertiesDS", L"EffectsPropertiesDS"}) {
            IDataSource* source = host.Docker().GetDataSource(name);
            ASSERT_NE(source, nullptr) << "load " << load;
            EXPECT_EQ(source->GetDataSourceName(), name);
        }
    }
}

// The component keeps every editor registered with it for as long as its module is mapped. When
// another handle keeps the module mapped past a host, the next host's docker updates still reach
// the stand-in editors the first host registered: those must still be there, and print nothing.
TEST(ModuleLoad, StandInEditorsOfAHostThatWentStayInertWhileTheModuleStaysMapped) {
    void* pinned = dlopen(OP_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pinned, nullptr) << dlerror();
    const std::string open = "open " OP_SAMPLES_DIR "/default.json\n";
    for (const char* name : {"first", "second"}) {
        opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
        std::ostringstream out, err;
        opdock::Session session{host, out, err};
        std::istringstream in(open + "editor add " + name + " 50 Fill\nselect shape\n");
        ASSERT_TRUE(session.Run(in, "editors.ops", false)) << err.str();
        EXPECT_EQ(out.str(), std::string("editor ") + name + " SetObjectStyles 1 node\n");
    }
    dlclose(pinned);
}

// The editors of a further module reach the docker's registry through the host's proxies, which go
// inert when the module is unloaded: the next host's docker, whose module stayed mapped, calls
// them and they print nothing and call nothing of the module that has gone.
TEST(ModuleLoad, EditorsOfAFurtherModuleThatWentStayInertWhileTheDockerStaysMapped) {
    void* pinned = dlopen(OP_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pinned, nullptr) << dlerror();
    const std::string open = "open " OP_SAMPLES_DIR "/default.json\n";
    for (const bool withExtension : {true, false}) {
        opdock::HostOptions options{OP_MODULE_PATH, "", "en"};
        if (withExtension)
            options.extensionPaths = {OP_OUTLINE_EDITOR_MODULE};
        opdock::Host host{options};
        std::ostringstream out, err;
        opdock::Session session{host, out, err};
        std::istringstream in(open + "select shape\neditor list\n");
        ASSERT_TRUE(session.Run(in, "extension.ops", false)) << err.str();
        const std::string effects =
            "100 e27b6663-be0f-4bc8-9f20-a431db486905 (StackedBitmapEffects)\n";
        if (withExtension)
            EXPECT_EQ(out.str(), "editor OutlineEditor SetTargetStyle 1 style (the defaults)\n"
                                 "editor OutlineEditor SetObjectStyles 1 node\n"
                                 "editor OutlineEditor SetObjectStyles 1 node\n" +
                                     effects + "500 OutlineEditor (module libOutlineEditor.so)\n");
        else // the effects editor registers with the first host of the process only
            EXPECT_EQ(out.str(), "");
    }
    void* still = dlopen(OP_OUTLINE_EDITOR_MODULE, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << "the further module stayed mapped after its host went";
    if (still)
        dlclose(still);
    dlclose(pinned);
}

TEST(ModuleLoad, MissingModuleOrExportIsALoadError) {
    EXPECT_THROW(opdock::ModuleLoader("/nonexistent/libObjectProperties.so"),
                 opdock::ModuleLoader::LoadError);
}

// A host whose start fails, at the docker's module or at a further one, leaves no application,
// preference store or registrar behind for the next host to meet, and the next host starts.
TEST(ModuleLoad, AStartThatFailsLeavesNothingBehind) {
    const std::string prefs = ::testing::TempDir() + "failed-start-prefs.json";
    struct Case {
        const char* what;
        opdock::HostOptions options;
        const char* error;
    };
    for (const Case& c : {
             Case{"no module", {"/nonexistent/libObjectProperties.so", prefs}, "cannot load"},
             Case{"a module that makes no component",
                  {OP_NULL_COMPONENT_MODULE, prefs},
                  "makes no component"},
             Case{"no further module",
                  {OP_MODULE_PATH, prefs, "en", {"/nonexistent/x.so"}},
                  "cannot load"},
             Case{"a further module that makes no component",
                  {OP_MODULE_PATH, prefs, "en", {OP_NULL_COMPONENT_MODULE}},
                  "makes no component"},
             Case{"the docker's module again",
                  {OP_MODULE_PATH, prefs, "en", {OP_MODULE_PATH}},
                  "is loaded already"},
         }) {
        try {
            opdock::Host host(c.options);
            ADD_FAILURE() << c.what << ": the host started";
        } catch (const opdock::ModuleLoader::LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos)
                << c.what << ": " << error.what();
        }
        EXPECT_EQ(DAZOGetAppInterface(), nullptr) << c.what;
        EXPECT_FALSE(CAppPrefManager::GetInstance().HasStore()) << c.what;
        EXPECT_EQ(GetRegistrar(GUID::Parse(ObjectProperties::RegistrarKey)), nullptr) << c.what;

        opdock::Host next{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
        EXPECT_NE(next.Docker().GetDataSource(L"ObjectPropertiesDS"), nullptr) << c.what;
    }
    std::filesystem::remove(prefs);
}

} // namespace

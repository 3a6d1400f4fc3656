#include "app/opdock/Host.h"
#include "app/opdock/ModuleLoader.h"
#include "app/opdock/Session.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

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

TEST(ModuleLoad, MissingModuleOrExportIsALoadError) {
    EXPECT_THROW(opdock::ModuleLoader("/nonexistent/libObjectProperties.so"),
                 opdock::ModuleLoader::LoadError);
}

} // namespace

#include "app/opdock/Host.h"
#include "app/opdock/ModuleLoader.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"

#include <gtest/gtest.h>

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

TEST(ModuleLoad, MissingModuleOrExportIsALoadError) {
    EXPECT_THROW(opdock::ModuleLoader("/nonexistent/libObjectProperties.so"),
                 opdock::ModuleLoader::LoadError);
}

} // namespace

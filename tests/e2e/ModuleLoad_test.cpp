#include "app/opdock/ModuleLoader.h"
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

TEST(ModuleLoad, MissingModuleOrExportIsALoadError) {
    EXPECT_THROW(opdock::ModuleLoader("/nonexistent/libObjectProperties.so"),
                 opdock::ModuleLoader::LoadError);
}

} // namespace

/*
 * Takes one factory through its life in the shared registry: registered, found by name, used by a
 * DataContext to create its data source, and withdrawn. An observer logs the changes, which shows
 * that a repeated registration or withdrawal is not reported again. The registry outlives the
 * test, so the factory and the observer, both tied to local variables, are taken out before the
 * test ends.
 */
#include "host/binding/DataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"
#include "host/framework/DataContext.h"

#include <gtest/gtest.h>

namespace {

class AlphaDS : public DataSource<AlphaDS> {
public:
    void FillDataSourceMap() {}
};

class AlphaFactory final : public IDataSourceFactory {
public:
    void Reserved1() override {}
    void Reserved2() override {}
    const std::wstring& GetDataSourceName() const override {
        return AlphaDS::GetRegisteredDataSourceName();
    }
    IDataSource* CreateDataSource(DataSourceProvider* p) override {
        return AlphaDS::CreateDataSourceInstance(p);
    }
    void Reserved3() override {}
    const std::wstring& GetCategory() const override { return category; }
    std::wstring category = L"frame";
};

TEST(DataSourceRegistry, RegistersOnceFindsByNameAndReportsChanges) {
    auto& registry = IDataSourceRegistrar::GetInstance();
    std::vector<std::wstring> log;
    int key = registry.AddObserver([&](IDataSourceRegistrar::Change change,
                                       const std::wstring& name, const std::wstring& category) {
        // Registering AlphaDS in its category gives "+AlphaDS frame", withdrawing it "-AlphaDS
        // frame".
        log.push_back((change == IDataSourceRegistrar::Change::Registered ? L"+" : L"-") + name +
                      L" " + category);
    });
    AlphaFactory factory;
    registry.RegisterFactory(&factory);
    registry.RegisterFactory(&factory);
    EXPECT_EQ(registry.FindFactory(L"AlphaDS"), &factory);

    DataContext context{{}, nullptr, nullptr};
    context.CreateRegisteredDataSources();
    EXPECT_NE(context.GetDataSource(L"AlphaDS"), nullptr);
    // Asking for a name the context already holds returns the existing object instead of a second
    // one.
    EXPECT_EQ(context.CreateDataSource(L"AlphaDS"), context.GetDataSource(L"AlphaDS"));
    EXPECT_EQ(context.CreateDataSource(L"NoSuchDS"), nullptr);

    registry.WithdrawFactory(&factory);
    registry.WithdrawFactory(&factory);
    // Comes after the withdrawals, or the log would lack its "-" entry.
    registry.RemoveObserver(key);
    EXPECT_EQ(registry.FindFactory(L"AlphaDS"), nullptr);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"+AlphaDS frame", L"-AlphaDS frame"}));
}

} // namespace

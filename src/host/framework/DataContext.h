#pragma once

#include "host/binding/DataSourceProvider.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ICmnUI_FrameWrkMgr;
class IDataSource;
class IUserInterfaceMgr;

/// A set of data sources the framework binds one piece of user interface to, with the categories
/// that say what kind of context it is ("Styles", "ModalPropertyEditor", ...).
class DataContext {
public:
    DataContext(std::vector<std::wstring> categories, ICmnUI_FrameWrkMgr* framework,
                IUserInterfaceMgr* ui);
    DataContext(const DataContext&) = delete;
    DataContext& operator=(const DataContext&) = delete;
    ~DataContext();

    /// Null when the context holds no data source of that name.
    IDataSource* GetDataSource(std::wstring_view name) const;
    /// The context takes ownership. Answers false (and destroys it) when the name is taken.
    bool AddDataSource(IDataSource* source);
    bool HasCategory(std::wstring_view category) const;

    DataSourceProvider* GetDataSourceProvider() { return &provider_; }
    ICmnUI_FrameWrkMgr* GetFrameworkManager() const { return framework_; }
    IUserInterfaceMgr* GetUIMgr() const { return ui_; }

    const std::vector<std::wstring>& Categories() const { return categories_; }

    /// Makes the named data source through its registered factory, unless the context already
    /// holds one. Answers the instance, or null when no factory makes it.
    IDataSource* CreateDataSource(const std::wstring& name);
    /// Makes one instance of every registered factory, in registration order.
    void CreateRegisteredDataSources();

private:
    std::vector<std::wstring> categories_;
    ICmnUI_FrameWrkMgr* framework_;
    IUserInterfaceMgr* ui_;
    DataSourceProvider provider_{this};
};

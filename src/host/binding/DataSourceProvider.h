#pragma once

#include "host/utils/Guid.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DataContext;
class IDataSource;

/// Holds the data source instances of one data context, finds them by registered name, and
/// carries optional host data under GUIDs. It owns the instances and destroys them in the reverse
/// order of their arrival.
class DataSourceProvider {
public:
    explicit DataSourceProvider(DataContext* context);
    DataSourceProvider(const DataSourceProvider&) = delete;
    DataSourceProvider& operator=(const DataSourceProvider&) = delete;
    ~DataSourceProvider();

    /// Null when the provider holds no data source of that name.
    IDataSource* GetDataSource(std::wstring_view name) const;
    /// Takes ownership. A second data source under a name already held is refused (destroyed) and
    /// the answer is false.
    bool Adopt(IDataSource* source);
    std::vector<IDataSource*> DataSources() const;

    /// Non-null when the provider carries data under that GUID.
    void* GetCustomData(const VlrUtils::Guid& key) const;
    void SetCustomData(const VlrUtils::Guid& key, void* data);

    DataContext* GetDataContext() const { return context_; }

private:
    DataContext* context_;
    std::vector<std::unique_ptr<IDataSource>> sources_;
    std::map<VlrUtils::Guid, void*> customData_;
};

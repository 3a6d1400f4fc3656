/*
 * Owns a context's data sources, finds them by name, and keeps a table of custom data pointers
 * beside them. Names stay unique because Adopt looks for the name before it adds a source. The
 * pointers handed out are borrowed and end with the provider.
 */
#include "host/binding/DataSourceProvider.h"

#include "host/binding/IDataSource.h"

DataSourceProvider::DataSourceProvider(DataContext* context) : context_(context) {}

DataSourceProvider::~DataSourceProvider() {
    // Later arrivals may depend on earlier ones: destroy in reverse order.
    while (!sources_.empty())
        sources_.pop_back();
}

IDataSource* DataSourceProvider::GetDataSource(std::wstring_view name) const {
    for (const auto& source : sources_)
        if (source->GetDataSourceName() == name)
            return source.get();
    return nullptr;
}

bool DataSourceProvider::Adopt(IDataSource* source) {
    // Ownership is taken before the checks, so a source refused for a duplicate name is destroyed
    // on return and the caller must not use it again.
    std::unique_ptr<IDataSource> owned(source);
    if (!owned || GetDataSource(owned->GetDataSourceName()))
        return false;
    sources_.push_back(std::move(owned));
    return true;
}

std::vector<IDataSource*> DataSourceProvider::DataSources() const {
    std::vector<IDataSource*> all;
    for (const auto& source : sources_)
        all.push_back(source.get());
    return all;
}

void* DataSourceProvider::GetCustomData(const VlrUtils::Guid& key) const {
    auto found = customData_.find(key);
    return found == customData_.end() ? nullptr : found->second;
}

// Null removes the key, so GetCustomData answers null for it as for a key that was never set. The
// data itself is not owned.
void DataSourceProvider::SetCustomData(const VlrUtils::Guid& key, void* data) {
    if (data)
        customData_[key] = data;
    else
        customData_.erase(key);
}

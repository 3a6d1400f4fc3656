#pragma once

#include <string>

class DataSourceProvider;
class IDataSource;

/// Makes instances of one data source class; registered with the host at load.
class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;

    /// Slots the host reserves; factories leave them empty.
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;

    /// The registered name of the data sources this factory makes.
    virtual const std::wstring& GetDataSourceName() const = 0;
    /// A new, post-constructed instance for the provider, or null when none was made.
    virtual IDataSource* CreateDataSource(DataSourceProvider* provider) = 0;

    virtual void Reserved3() = 0;

    /// One category or several separated by ", " ("frame, DockerPreferencesDS").
    virtual const std::wstring& GetCategory() const = 0;
};

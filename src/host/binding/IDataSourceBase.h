#pragma once

/// The concrete object behind an IDataSource; callers that know its class cast down to it.
class IDataSourceBase {
public:
    virtual ~IDataSourceBase() = default;
};

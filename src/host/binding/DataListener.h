#pragma once

#include "host/binding/IBroadcaster.h"

#include <functional>
#include <string>
#include <vector>

class DataSourceProvider;

/// Watches properties of other data sources of the same provider.
class DataListener {
public:
    DataListener() = default;
    DataListener(const DataListener&) : DataListener() {}
    DataListener& operator=(const DataListener&) { return *this; }
    virtual ~DataListener() = default;

    /// The host calls this once the data source's context holds its data sources, and again when
    /// one arrives later: a listener subscribes here to the properties it watches.
    virtual void RegisterListeners() {}

    void SetDataSourceProvider(DataSourceProvider* provider) { listenerProvider_ = provider; }

    /// Runs handler whenever the named data source announces the property (or "*"). Answers false
    /// when the provider holds no such data source.
    bool AddDataListener(const std::wstring& dataSource, const std::wstring& property,
                         std::function<void()> handler);

private:
    DataSourceProvider* listenerProvider_ = nullptr;
    std::vector<ListenerConnection> connections_;
};

/// A DataListener whose handlers are members of T.
template <class T> class DataSourceListener : public DataListener {
public:
    bool AddDataListener(const std::wstring& dataSource, const std::wstring& property,
                         void (T::*handler)()) {
        T* self = static_cast<T*>(this);
        return DataListener::AddDataListener(dataSource, property,
                                             [self, handler] { (self->*handler)(); });
    }
    using DataListener::AddDataListener;
};

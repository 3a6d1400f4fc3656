#pragma once

#include <functional>
#include <string>
#include <vector>

class IDataSourceFactory;

/// The host's single registry of data source factories.
class IDataSourceRegistrar {
public:
    static IDataSourceRegistrar& GetInstance();

    virtual ~IDataSourceRegistrar() = default;

    /// The registry holds on to the factory object itself, not a copy.
    virtual void RegisterFactory(IDataSourceFactory* factory) = 0;
    virtual void WithdrawFactory(IDataSourceFactory* factory) = 0;

    /// Registered factories, in registration order.
    virtual std::vector<IDataSourceFactory*> Factories() const = 0;
    /// Null when no factory makes data sources of that name.
    virtual IDataSourceFactory* FindFactory(const std::wstring& name) const = 0;

    enum class Change { Registered, Withdrawn };
    using Observer =
        std::function<void(Change, const std::wstring& name, const std::wstring& category)>;
    /// Reports each later registration and withdrawal; answers a key for RemoveObserver.
    virtual int AddObserver(Observer observer) = 0;
    virtual void RemoveObserver(int key) = 0;
};

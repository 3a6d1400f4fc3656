/*
 * Keeps the process-wide list of data source factories in registration order and tells observers
 * when one comes or goes. One mutex guards the factories, the observers and the key counter. A
 * change is made under the lock, which is then released before Notify calls the observers, so an
 * observer may call back into the registry. Factories are held as bare pointers and not owned: one
 * must stay alive until its WithdrawFactory call has returned, as Notify still asks it for its
 * name and category.
 */
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

/// The host's registry of data source factories. Factories register from module load and
/// withdraw at unload, so calls may come from the loader's thread while others read.
class DataSourceRegistry final : public IDataSourceRegistrar {
public:
    void RegisterFactory(IDataSourceFactory* factory) override {
        if (!factory)
            return;
        std::unique_lock lock(mutex_);
        // Registering the same pointer twice changes nothing and notifies no one. Two factories
        // with equal names are both kept, and FindFactory answers the earlier one.
        if (std::find(factories_.begin(), factories_.end(), factory) != factories_.end())
            return;
        factories_.push_back(factory);
        // Notify locks the same mutex, which is not recursive, so calling it with the lock held
        // would deadlock.
        lock.unlock();
        Notify(Change::Registered, *factory);
    }

    void WithdrawFactory(IDataSourceFactory* factory) override {
        std::unique_lock lock(mutex_);
        auto found = std::find(factories_.begin(), factories_.end(), factory);
        if (found == factories_.end())
            return;
        factories_.erase(found);
        lock.unlock();
        Notify(Change::Withdrawn, *factory);
    }

    std::vector<IDataSourceFactory*> Factories() const override {
        std::lock_guard lock(mutex_);
        return factories_;
    }

    IDataSourceFactory* FindFactory(const std::wstring& name) const override {
        // The lock is held while factories are asked for their names, so GetDataSourceName must
        // not call back into the registry.
        std::lock_guard lock(mutex_);
        for (IDataSourceFactory* factory : factories_)
            if (factory->GetDataSourceName() == name)
                return factory;
        return nullptr;
    }

    int AddObserver(Observer observer) override {
        std::lock_guard lock(mutex_);
        observers_.emplace(nextKey_, std::move(observer));
        return nextKey_++;
    }

    void RemoveObserver(int key) override {
        std::lock_guard lock(mutex_);
        observers_.erase(key);
    }

private:
    void Notify(Change change, const IDataSourceFactory& factory) {
        std::map<int, Observer> observers;
        {
            // The round runs over a copy, so an observer removed meanwhile by another observer or
            // thread can still be called by a round already under way.
            std::lock_guard lock(mutex_);
            observers = observers_;
        }
        for (const auto& [key, observer] : observers)
            observer(change, factory.GetDataSourceName(), factory.GetCategory());
    }

    mutable std::mutex mutex_;
    std::vector<IDataSourceFactory*> factories_;
    std::map<int, Observer> observers_;
    int nextKey_ = 0;
};

} // namespace

IDataSourceRegistrar& IDataSourceRegistrar::GetInstance() {
    // Never destroyed: modules withdraw their factories during process exit, in any order.
    static auto* const registry = new DataSourceRegistry();
    return *registry;
}

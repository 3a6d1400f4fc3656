#include "host/framework/IAppEventBroadcaster.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

/// Application events are raised and delivered on the user-interface thread only.
class AppEventBroadcaster final : public IAppEventBroadcaster {
public:
    int Subscribe(const std::wstring& event, VlrUtils::Delegate handler) override {
        const int key = nextKey_++;
        subscribers_.emplace(key,
                             std::make_shared<Subscriber>(Subscriber{event, std::move(handler)}));
        return key;
    }

    void Unsubscribe(int key) override { subscribers_.erase(key); }

    void Broadcast(const std::wstring& event, std::vector<VlrUtils::Any> args) override {
        if (held_.contains(event)) {
            pending_.try_emplace(event, std::move(args));
            return;
        }
        Deliver(event, args);
    }

    void Hold(const std::wstring& event) override { held_.insert(event); }

    void Release(const std::wstring& event) override {
        held_.erase(event);
        auto found = pending_.find(event);
        if (found == pending_.end())
            return;
        auto args = std::move(found->second);
        pending_.erase(found);
        Broadcast(event, std::move(args));
    }

    bool IsPending(const std::wstring& event) const override { return pending_.contains(event); }

    std::optional<std::vector<runtime_type>> SignatureOf(const std::wstring& event) const override {
        for (const auto& [key, subscriber] : subscribers_)
            if (subscriber->event == event)
                return subscriber->handler.Parameters();
        return std::nullopt;
    }

    int AddObserver(Observer observer) override {
        observers_.emplace(nextKey_, std::move(observer));
        return nextKey_++;
    }

    void RemoveObserver(int key) override { observers_.erase(key); }

private:
    struct Subscriber {
        std::wstring event;
        VlrUtils::Delegate handler;
    };

    void Deliver(const std::wstring& event, std::vector<VlrUtils::Any>& args) {
        for (const auto& [key, observer] : std::map(observers_))
            observer(event, args);
        // Handlers may subscribe or unsubscribe others: walk a snapshot, skip those gone since.
        std::vector<std::weak_ptr<Subscriber>> snapshot;
        for (const auto& [key, subscriber] : subscribers_)
            if (subscriber->event == event)
                snapshot.push_back(subscriber);
        for (const auto& weak : snapshot) {
            auto subscriber = weak.lock();
            if (!subscriber)
                continue;
            // Each handler gets its own copy: a reference parameter may write into it.
            std::vector<VlrUtils::Any> copy = args;
            subscriber->handler.Invoke(copy);
        }
    }

    int nextKey_ = 1;
    std::map<int, std::shared_ptr<Subscriber>> subscribers_;
    std::map<int, Observer> observers_;
    std::set<std::wstring> held_;
    std::map<std::wstring, std::vector<VlrUtils::Any>> pending_;
};

} // namespace

IAppEventBroadcaster& IAppEventBroadcaster::GetInstance() {
    static auto* const broadcaster = new AppEventBroadcaster();
    return *broadcaster;
}

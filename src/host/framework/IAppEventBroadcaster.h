#pragma once

#include "host/utils/Any.h"
#include "host/utils/Delegate.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The host's broadcaster of named application events ("SelectionChange", ...) with typed
/// arguments. Subscribers are called at once, in subscription order, on the raising thread, unless
/// the host holds the name: then one event per name stays pending (a second raise adds nothing)
/// until the host releases it, and the pending event is broadcast then in the same way.
class IAppEventBroadcaster {
public:
    static IAppEventBroadcaster& GetInstance();

    virtual ~IAppEventBroadcaster() = default;

    /// handler's parameters are the event's argument types. Answers a key for Unsubscribe.
    virtual int Subscribe(const std::wstring& event, VlrUtils::Delegate handler) = 0;
    virtual void Unsubscribe(int key) = 0;

    /// Delivers to every subscriber of the name. A subscriber whose parameters do not match the
    /// arguments throws std::invalid_argument or std::bad_cast out of this call.
    virtual void Broadcast(const std::wstring& event, std::vector<VlrUtils::Any> args) = 0;
    template <class... A> void Raise(const std::wstring& event, A... args) {
        Broadcast(event, {VlrUtils::Any(std::move(args))...});
    }

    virtual void Hold(const std::wstring& event) = 0;
    /// Ends the hold and broadcasts the pending event, if one is pending.
    virtual void Release(const std::wstring& event) = 0;
    virtual bool IsPending(const std::wstring& event) const = 0;

    /// The argument types of the first subscriber of the name; nullopt when none subscribes.
    virtual std::optional<std::vector<runtime_type>>
    SignatureOf(const std::wstring& event) const = 0;

    /// Reports every event delivered (not held) before its subscribers run; answers a key.
    using Observer =
        std::function<void(const std::wstring& event, const std::vector<VlrUtils::Any>& args)>;
    virtual int AddObserver(Observer observer) = 0;
    virtual void RemoveObserver(int key) = 0;
};

#pragma once

#include "host/utils/Delegate.h"

#include <string>
#include <vector>

/// A subscriber to application events. The derived class lists its handlers in
/// SetupAppEventListeners; the host subscribes them with RegisterAppEventListeners.
class AppEventListener {
public:
    /// unregisterOnDestroy: drop the subscriptions when the listener is destroyed.
    explicit AppEventListener(bool unregisterOnDestroy);
    AppEventListener(const AppEventListener&) = delete;
    AppEventListener& operator=(const AppEventListener&) = delete;

    /// Appends the handlers to registrations and sets registrationsMade; does nothing when it is
    /// already set.
    virtual void SetupAppEventListeners() = 0;
    /// Sets up the handlers and subscribes each with the broadcaster, once.
    virtual void RegisterAppEventListeners();
    virtual void UnregisterAppEventListeners();
    virtual ~AppEventListener();

protected:
    struct Registration {
        std::wstring event;
        VlrUtils::Delegate handler;
    };

    template <class C, class... A>
    void AddAppEventHandler(const std::wstring& event, C* object, void (C::*handler)(A...)) {
        registrations.push_back({event, VlrUtils::Delegate::Bind(object, handler)});
    }

    std::vector<Registration> registrations;
    bool registrationsMade = false;

private:
    std::vector<int> subscriptions_;
    bool unregisterOnDestroy_;
};

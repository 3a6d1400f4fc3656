#include "host/framework/AppEventListener.h"

#include "host/framework/IAppEventBroadcaster.h"

AppEventListener::AppEventListener(bool unregisterOnDestroy)
    : unregisterOnDestroy_(unregisterOnDestroy) {}

AppEventListener::~AppEventListener() {
    if (unregisterOnDestroy_)
        UnregisterAppEventListeners();
}

void AppEventListener::RegisterAppEventListeners() {
    SetupAppEventListeners();
    if (!subscriptions_.empty())
        return;
    auto& broadcaster = IAppEventBroadcaster::GetInstance();
    for (const auto& registration : registrations)
        subscriptions_.push_back(broadcaster.Subscribe(registration.event, registration.handler));
}

void AppEventListener::UnregisterAppEventListeners() {
    auto& broadcaster = IAppEventBroadcaster::GetInstance();
    for (int key : subscriptions_)
        broadcaster.Unsubscribe(key);
    subscriptions_.clear();
}

#pragma once

#include "host/document/WPrefsApp1.h"
#include "host/prefs/CAppPrefObject.h"

#include <cstdint>
#include <functional>

namespace velor {

/// The application preferences. Each value lives in memory and, while the host has attached a
/// preference store, in the store as well ("App/LastBehaviourUsed"), so a later run reads it back.
class AppPreferences final : public WPrefsApp1 {
public:
    std::int32_t GetLastBehaviorUsed() const override {
        return lastBehaviorUsed_.IsAttached() ? lastBehaviorUsed_.Get() : unstoredLastBehavior_;
    }
    void SetLastBehaviorUsed(std::int32_t behavior) override {
        if (behavior == GetLastBehaviorUsed())
            return;
        unstoredLastBehavior_ = behavior;
        lastBehaviorUsed_.Set(behavior);
        if (onChange_)
            onChange_();
    }

    /// Called after each change of a value.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    CAppPrefObject<std::int32_t> lastBehaviorUsed_{VlrPref::KeyPrefix{L"App"}, L"LastBehaviourUsed",
                                                   0};
    std::int32_t unstoredLastBehavior_ = 0;
    std::function<void()> onChange_;
};

} // namespace velor

#pragma once

#include "host/document/WPrefsApp1.h"

#include <functional>

namespace velor {

/// The application preferences, kept in memory. A host that persists them reads them in with
/// the setters at start and is told of each change through the change handler.
class AppPreferences final : public WPrefsApp1 {
public:
    std::int32_t GetLastBehaviorUsed() const override { return lastBehaviorUsed_; }
    void SetLastBehaviorUsed(std::int32_t behavior) override {
        if (behavior == lastBehaviorUsed_)
            return;
        lastBehaviorUsed_ = behavior;
        if (onChange_)
            onChange_();
    }

    /// Called after each change of a value.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    std::int32_t lastBehaviorUsed_ = 0;
    std::function<void()> onChange_;
};

} // namespace velor

#pragma once

#include <cstdint>

/// Application preferences.
class WPrefsApp1 {
public:
    virtual ~WPrefsApp1() = default;

    /// The web behaviour last chosen for an object: 0 link, 1 bookmark; other values mean neither.
    virtual std::int32_t GetLastBehaviorUsed() const = 0;
    virtual void SetLastBehaviorUsed(std::int32_t behavior) = 0;
};

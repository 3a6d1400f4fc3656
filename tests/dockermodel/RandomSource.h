#pragma once

#include <cstdint>
#include <vector>

namespace dockermodel {

/// Where a run's choices come from: a seeded generator (the tests) or the bytes of a fuzzer's
/// input, so that the fuzzer's mutations steer the same choices a seed makes.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// A number below n; 0 when n is 0 or 1.
    virtual std::uint32_t Below(std::uint32_t n) = 0;
    /// Whether the choices have run out: a run ends there.
    virtual bool Exhausted() const = 0;

    /// True about `percent` times in a hundred.
    bool Percent(std::uint32_t percent) { return Below(100) < percent; }
    /// A number from low to high, both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low + 1)));
    }
    template <class T> const T& Pick(const std::vector<T>& from) {
        return from[Below(static_cast<std::uint32_t>(from.size()))];
    }
};

} // namespace dockermodel

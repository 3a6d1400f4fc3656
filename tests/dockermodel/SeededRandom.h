#pragma once

#include "dockermodel/RandomSource.h"

#include <cstdint>
#include <random>

namespace dockermodel {

/// Choices from a seed: the same seed makes the same run.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    std::uint32_t Below(std::uint32_t n) override {
        if (n <= 1)
            return 0;
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(engine_);
    }
    bool Exhausted() const override { return false; }

private:
    std::mt19937_64 engine_;
};

} // namespace dockermodel

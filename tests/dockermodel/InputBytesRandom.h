#pragma once

#include "dockermodel/RandomSource.h"

#include <cstddef>
#include <cstdint>

namespace dockermodel {

/// Choices read from a fuzzer's input: one byte a choice (two for choices among more than 256),
/// so a mutated byte changes one decision and the rest of the run mostly replays. The run ends
/// when the bytes do.
class InputBytesRandom final : public RandomSource {
public:
    InputBytesRandom(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t Below(std::uint32_t n) override {
        if (n <= 1)
            return 0;
        std::uint32_t value = Next();
        if (n > 256)
            value = (value << 8) | Next();
        return value % n;
    }
    bool Exhausted() const override { return at_ >= size_; }

private:
    std::uint32_t Next() { return at_ < size_ ? data_[at_++] : 0; }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace dockermodel

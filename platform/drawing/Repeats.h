#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

namespace velor {

inline constexpr std::size_t kNoRepeat = static_cast<std::size_t>(-1);

/// The index of the first item that equals an item before it, or kNoRepeat. A list of a million
/// selected objects is checked by sorting a copy; the order is only searched once a repeat is known
/// to be there.
template <class T> std::size_t FirstRepeat(std::span<const T> items) {
    std::vector<T> sorted(items.begin(), items.end());
    std::sort(sorted.begin(), sorted.end(), std::less<>());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
        return kNoRepeat;
    std::unordered_set<T> seen;
    seen.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!seen.insert(items[i]).second)
            return i;
    return kNoRepeat;
}

/// Remembers the values seen so far: a scan of the first few (objects have few categories), a
/// hash set beyond them.
template <class T, class Hash = std::hash<T>> class SeenSet {
public:
    /// False when value was seen before.
    bool Insert(const T& value) {
        if (set_.empty()) {
            if (std::find(few_.begin(), few_.end(), value) != few_.end())
                return false;
            if (few_.size() < kFew) {
                few_.push_back(value);
                return true;
            }
            set_.insert(few_.begin(), few_.end());
            few_.clear();
        }
        return set_.insert(value).second;
    }

private:
    static constexpr std::size_t kFew = 16;
    std::vector<T> few_;
    std::unordered_set<T, Hash> set_;
};

} // namespace velor

#include "host/styles/PropertyKey.h"
#include "platform/styles/CategoryBits.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Styles {
namespace {

/// Entries are never removed, so the pointers handed out stay valid for the whole process.
class Pool {
public:
    Pool() {
        // The categories of the drawing model get their bit at once, before anyone asks.
        for (int bit = 0; bit < velor::kCategoryCount; ++bit)
            Add(velor::kCategoryNames[bit], bit);
    }

    const StringPool::Entry* Intern(std::wstring_view text) {
        if (text.empty())
            return nullptr;
        {
            std::shared_lock lock(mutex_);
            if (auto it = index_.find(text); it != index_.end())
                return it->second;
        }
        std::unique_lock lock(mutex_);
        if (auto it = index_.find(text); it != index_.end())
            return it->second;
        return Add(text, -1);
    }

private:
    const StringPool::Entry* Add(std::wstring_view text, int bit) {
        auto& entry = entries_.emplace_back();
        entry.text = std::wstring(text);
        entry.id = static_cast<std::uint32_t>(entries_.size());
        entry.categoryBit = bit;
        index_.emplace(std::wstring_view(entry.text), &entry);
        return &entry;
    }

    std::shared_mutex mutex_;
    std::deque<StringPool::Entry> entries_;
    std::unordered_map<std::wstring_view, const StringPool::Entry*> index_;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

const StringPool::Entry* StringPool::Intern(std::wstring_view text) {
    return ThePool().Intern(text);
}

} // namespace Styles

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace VlrUtils {

/// A string interned in Pool: equal texts share one pool entry, so copies are a pointer and
/// comparison is a pointer comparison. The empty text is the null entry.
///
/// Pool provides `struct Entry { std::wstring text; std::uint32_t id; ... }` and
/// `static const Entry* Intern(std::wstring_view)`, safe to call from any thread.
template <class Pool> class PooledString {
public:
    using Entry = typename Pool::Entry;

    constexpr PooledString() = default;
    explicit PooledString(std::wstring_view text) : entry_(Pool::Intern(text)) {}

    /// The empty string.
    static const PooledString Empty;

    bool IsEmpty() const { return entry_ == nullptr; }
    std::wstring_view Text() const {
        return entry_ ? std::wstring_view(entry_->text) : std::wstring_view();
    }
    std::wstring GetString() const { return std::wstring(Text()); }
    /// A small number unique to the text within the pool; 0 for the empty string.
    std::uint32_t Id() const { return entry_ ? entry_->id : 0; }
    const Entry* GetEntry() const { return entry_; }

    bool operator==(const PooledString& other) const { return entry_ == other.entry_; }

    /// Orders by text, for listings that must not depend on the order of interning.
    struct TextLess {
        bool operator()(const PooledString& a, const PooledString& b) const {
            return a.Text() < b.Text();
        }
    };

private:
    const Entry* entry_ = nullptr;
};

template <class Pool> const PooledString<Pool> PooledString<Pool>::Empty{};

} // namespace VlrUtils

template <class Pool> struct std::hash<VlrUtils::PooledString<Pool>> {
    std::size_t operator()(const VlrUtils::PooledString<Pool>& s) const noexcept {
        return std::hash<const void*>()(s.GetEntry());
    }
};

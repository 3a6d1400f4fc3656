#pragma once

#include "host/resources/ResourceHandle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Summary {

/// Resource texts by key, looked up again only when the current resource module is another one:
/// a loaded module never changes, so its texts hold while it stays current, and an update need
/// not look each key up in the table again.
class ResourceTexts {
public:
    explicit ResourceTexts(std::vector<std::wstring_view> keys);

    /// Looks the texts up in the current module if it changed since the last call; true when it
    /// did (and on the first call).
    bool Refresh();
    /// The text of the key at this index, as of the last Refresh.
    const std::wstring& operator[](std::size_t index) const { return texts_[index]; }

private:
    std::vector<std::wstring_view> keys_;
    std::vector<std::wstring> texts_;
    std::optional<ResourceHandle> module_;
};

} // namespace Summary

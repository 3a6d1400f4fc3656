/*
 * Compares the current resource module with the one last read and, only when they differ, copies
 * each key's text into the slot of the same index.
 */
#include "summary/ResourceTexts.h"

#include "host/resources/Resources.h"

namespace Summary {

ResourceTexts::ResourceTexts(std::vector<std::wstring_view> keys)
    : keys_(std::move(keys)), texts_(keys_.size()) {}

bool ResourceTexts::Refresh() {
    const ResourceHandle current = Framework::Resources::GetModule();
    if (module_ == current)
        return false;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        texts_[i] = Framework::Resources::GetString(current, keys_[i]);
    module_ = current;
    return true;
}

} // namespace Summary

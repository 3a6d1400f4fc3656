#include "platform/document/SelectionList.h"

#include "platform/document/Node.h"
#include "platform/document/ObjectKinds.h"

namespace velor {

std::size_t SelectionList::GetCount(int category) const {
    if (category < 0 || category > 3)
        return 0;
    return stated_ ? (*stated_)[category] : counts_[category];
}

std::size_t SelectionList::DerivedCount(int category) const {
    return category < 0 || category > 3 ? 0 : counts_[category];
}

WNodeHandle* SelectionList::GetObjectAt(std::size_t index) const {
    return index < nodes_.size() ? nodes_[index] : nullptr;
}

void SelectionList::Set(std::vector<WNodeHandle*> nodes) {
    nodes_ = std::move(nodes);
    stated_.reset();
    descriptions_.reset();
    box_.reset();
    counts_ = {};
    firstEditable_ = nullptr;
    bool all = true;
    for (WNodeHandle* handle : nodes_) {
        const Node& node = Node::Of(handle);
        const bool locked = node.IsLocked();
        ++counts_[1];
        if (locked) {
            ++counts_[3];
            ++counts_[2];
            continue;
        }
        if (node.ClassCode() == ClassCode::Unknown)
            ++counts_[2];
        ++counts_[0];
        if (!firstEditable_)
            firstEditable_ = &Node::Of(handle);
        all =
            all && node.ClassCode() == ClassCode::Drawing && node.TypeCode() != TypeCode::Guideline;
    }
    allTakeBehaviours_ = counts_[0] > 0 && all;
}

} // namespace velor

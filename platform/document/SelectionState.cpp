/*
 * Answers questions about a document's selection: a value stated in statements_ wins, and
 * otherwise the answer is worked out from document_.Selection() at the time of the call. The text
 * link and URL answers both start from GetFirstEditedObject, so a stated first object steers them
 * as well. Default styles come straight from the document and take no statement.
 */
#include "platform/document/SelectionState.h"

#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/document/ObjectKinds.h"

#include <algorithm>
#include <limits>

namespace velor {

bool SelectionState::IsPrimaryMode() const {
    return statements_.primaryMode.value_or(document_.Selection().GetCount(1) > 0);
}

WNodeHandle* SelectionState::GetPrimaryObject() const {
    // A plain pointer, so null means nothing was stated; unlike firstEdited, it cannot state that
    // there is no object.
    if (statements_.primary)
        return statements_.primary;
    return document_.Selection().GetObjectAt(0);
}

std::vector<Styles::Style*> SelectionState::GetDefaultStyles(bool graphic, bool text) const {
    std::vector<Styles::Style*> styles;
    if (graphic)
        styles.push_back(document_.DefaultStyle(DefaultStyleKind::Graphic));
    if (text) {
        styles.push_back(document_.DefaultStyle(DefaultStyleKind::ArtisticText));
        styles.push_back(document_.DefaultStyle(DefaultStyleKind::ParagraphText));
    }
    return styles;
}

bool SelectionState::CanLock() const {
    return statements_.canLock.value_or(document_.Selection().GetCount(0) > 0);
}

bool SelectionState::CanUnlock() const {
    return statements_.canUnlock.value_or(document_.Selection().GetCount(3) > 0);
}

std::int32_t SelectionState::GetEditCount() const {
    if (statements_.editCount)
        return *statements_.editCount;
    const auto n = document_.Selection().GetCount(0);
    // The count is capped before narrowing, so a huge selection cannot turn into a negative
    // number.
    return static_cast<std::int32_t>(
        std::min<std::size_t>(n, std::numeric_limits<std::int32_t>::max()));
}

WNodeHandle* SelectionState::GetFirstEditedObject() const {
    // A stated null is an answer too and is returned as it is, without falling back to the
    // selection.
    if (statements_.firstEdited)
        return *statements_.firstEdited;
    return document_.Selection().FirstEditable();
}

std::int32_t SelectionState::GetTextLinkState() const {
    if (statements_.textLinkState)
        return *statements_.textLinkState;
    WNodeHandle* first = GetFirstEditedObject();
    if (!first)
        return 0;
    const Node& node = Node::Of(first);
    const NodeFacts* facts = node.FindFacts();
    return IsTextType(node.ClassCode(), node.TypeCode()) && facts && !facts->link.url.empty() ? 1
                                                                                              : 0;
}

bool SelectionState::CanHaveInternetBehaviour() const {
    return statements_.canHaveInternetBehaviour.value_or(
        document_.Selection().AllEditableTakeBehaviours());
}

const WPropURLInfo* SelectionState::GetCurrentURLInfo() const {
    // Reset first, so that without a first object the caller reads a default record, not the
    // previous object's. The returned pointer stays the same, and the next call overwrites what it
    // points to.
    currentUrl_ = WPropURLInfo{};
    if (WNodeHandle* first = GetFirstEditedObject())
        OBAGetPropURLInfo(first, currentUrl_, const_cast<Document*>(&document_), 1);
    return &currentUrl_;
}

} // namespace velor

/*
 * Reads and changes the link and anchor data kept in a Node's optional facts. The getters share
 * FactsWith, which finds the object, or with inherited its nearest ancestor, that has the wanted
 * data, and they return 1 or 0 for found or not. The two Log functions write the new value to the
 * unlocked selected objects at once, collect each changed object's old and new value, and hand
 * these to the document as one undo record. FieldChange is that record and puts back either side
 * of the pairs.
 */
#include "host/document/InternetProperties.h"

#include "platform/document/Document.h"

#include <string>
#include <utility>
#include <vector>

using velor::Node;

namespace {

// Tests the node itself first, then its parents when inherited is set; otherwise the loop ends
// after one round. Objects without facts are passed over, and null means that nothing on the path
// fits.
const velor::NodeFacts* FactsWith(const Node* node, bool inherited,
                                  bool (*has)(const velor::NodeFacts&)) {
    for (; node; node = inherited ? node->Parent() : nullptr) {
        const auto* facts = node->FindFacts();
        if (facts && has(*facts))
            return facts;
    }
    return nullptr;
}

/// The editable selected objects, the ones a change of the selection's properties applies to.
std::vector<Node*> EditedObjects(velor::Document& document) {
    std::vector<Node*> nodes;
    for (WNodeHandle* handle : document.Selection().GetObjects()) {
        Node& node = Node::Of(handle);
        // A lock on the layer or on an enclosing group also keeps an object out.
        if (!node.IsLocked())
            nodes.push_back(&node);
    }
    return nodes;
}

/// A change of one field kind on several objects: each object's value before and after.
template <class Value, Value velor::NodeFacts::*Field>
class FieldChange final : public velor::UndoRecord {
public:
    using Entry = std::tuple<Node*, Value, Value>;

    FieldChange(std::wstring text, std::vector<Entry> entries)
        : text_(std::move(text)), entries_(std::move(entries)) {}

    std::wstring Text() const override { return text_; }
    void Undo() override { Put(1); }
    void Redo() override { Put(2); }

private:
    void Put(int which) {
        for (auto& entry : entries_) {
            Node* node = std::get<0>(entry);
            node->Facts().*Field = which == 1 ? std::get<1>(entry) : std::get<2>(entry);
        }
        // Raised once, after the last entry is written, so it does not announce a half-applied
        // change.
        velor::Document::Raise(L"ObjectStyleChanged");
    }

    std::wstring text_;
    // Holds plain node pointers, so the nodes must outlive the record.
    std::vector<Entry> entries_;
};

using LinkChange = FieldChange<velor::LinkFacts, &velor::NodeFacts::link>;
using AnchorChange = FieldChange<std::wstring, &velor::NodeFacts::anchor>;

} // namespace

std::int32_t OBAGetPropTargetFrameInfo(WNodeHandle* node, WPropTargetFrameInfo& info,
                                       IDazoDocComponent* document, std::int32_t inherited) {
    if (!node || !document)
        return 0;
    // Either text is enough to stop the search, and both are then taken from that one object. If a
    // member has only an alternative text and its group only a target frame, the result is the
    // member's text, an empty frame and AltCommentsFlag alone.
    const auto* facts = FactsWith(&Node::Of(node), inherited != 0, [](const velor::NodeFacts& f) {
        return !f.link.targetFrame.empty() || !f.link.altText.empty();
    });
    if (!facts)
        return 0;
    info.targetFrame = facts->link.targetFrame;
    info.altComments = facts->link.altText;
    info.flags = (info.targetFrame.empty() ? 0 : WPropTargetFrameInfo::TargetFrameFlag) |
                 (info.altComments.empty() ? 0 : WPropTargetFrameInfo::AltCommentsFlag);
    return 1;
}

std::int32_t OBAGetPropURLInfo(WNodeHandle* node, WPropURLInfo& info, IDazoDocComponent* document,
                               std::int32_t inherited) {
    if (!node || !document)
        return 0;
    const auto* facts = FactsWith(&Node::Of(node), inherited != 0,
                                  [](const velor::NodeFacts& f) { return !f.link.url.empty(); });
    if (!facts)
        return 0;
    info.url = facts->link.url;
    // Adds its bit and keeps the others, so the caller must have set flags to a definite value
    // before.
    info.flags |= WPropURLInfo::UrlFlag;
    return 1;
}

std::int32_t OBAGetPropAnchorName(IDazoDocComponent* document, WNodeHandle* node,
                                  WPropAnchorName& info, std::int32_t inherited) {
    if (!node || !document)
        return 0;
    const auto* facts = FactsWith(&Node::Of(node), inherited != 0,
                                  [](const velor::NodeFacts& f) { return !f.anchor.empty(); });
    if (!facts)
        return 0;
    info.name = facts->anchor;
    info.flags |= WPropAnchorName::NameFlag;
    return 1;
}

std::int32_t LogTargetFrameUpdate(IDazoDocComponent* document, const WPropTargetFrameInfo& info) {
    auto* doc = dynamic_cast<velor::Document*>(document);
    // The flags choose what changes, not the strings: with TargetFrameFlag set and an empty
    // targetFrame, the frame is cleared.
    const bool frame = info.flags & WPropTargetFrameInfo::TargetFrameFlag;
    const bool alt = info.flags & WPropTargetFrameInfo::AltCommentsFlag;
    if (!doc || (!frame && !alt))
        return 0;
    std::vector<LinkChange::Entry> entries;
    for (Node* node : EditedObjects(*doc)) {
        velor::LinkFacts before = node->FindFacts() ? node->FindFacts()->link : velor::LinkFacts{};
        velor::LinkFacts after = before;
        if (frame)
            after.targetFrame = info.targetFrame;
        if (alt)
            after.altText = info.altComments;
        // Unchanged objects get no entry, and no facts are created for them.
        if (after == before)
            continue;
        // Copied, not moved, because the entry below still needs the value.
        node->Facts().link = after;
        entries.emplace_back(node, std::move(before), std::move(after));
    }
    if (entries.empty())
        return 0;
    const wchar_t* text = frame && alt ? L"Change Link Properties"
                          : frame      ? L"Change Target Frame"
                                       : L"Change Alternative Text";
    doc->Log(std::make_unique<LinkChange>(text, std::move(entries)), L"ObjectStyleChanged");
    return 1;
}

std::int32_t LogAnchorNameUpdate(IDazoDocComponent* document, const WPropAnchorName& info) {
    auto* doc = dynamic_cast<velor::Document*>(document);
    if (!doc || !(info.flags & WPropAnchorName::NameFlag))
        return 0;
    std::vector<AnchorChange::Entry> entries;
    for (Node* node : EditedObjects(*doc)) {
        std::wstring before = node->FindFacts() ? node->FindFacts()->anchor : std::wstring();
        if (before == info.name)
            continue;
        node->Facts().anchor = info.name;
        entries.emplace_back(node, std::move(before), info.name);
    }
    // When the selected objects are all locked or already have this name, no empty undo step is
    // logged.
    if (entries.empty())
        return 0;
    doc->Log(std::make_unique<AnchorChange>(L"Change Bookmark Name", std::move(entries)),
             L"ObjectStyleChanged");
    return 1;
}

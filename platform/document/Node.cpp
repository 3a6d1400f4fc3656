#include "platform/document/Node.h"

#include "platform/document/Document.h"

#include <cassert>

namespace velor {

// Two cache lines an object: the line walks read, and the rest.
static_assert(sizeof(Node) <= 128);

Node::Node(Document& document, std::uint32_t ordinal, std::string id, std::uint32_t classCode,
           std::uint32_t typeCode)
    : WNodeHandle(WObjectRecord{WObjectRecord::MakeClassWord(classCode), typeCode}),
      ordinal_(ordinal), document_(&document), id_(std::move(id)) {
    // The fields walks read stay in the object's first cache line.
    assert(reinterpret_cast<const char*>(&group_ + 1) - reinterpret_cast<const char*>(this) <= 64);
    // ...and the walks' mark does not.
    assert(reinterpret_cast<const char*>(&mark) - reinterpret_cast<const char*>(this) >= 64);
}

Node::~Node() = default;

std::uint32_t Node::NewMarks(std::uint32_t count) {
    // Marks only grow: an object can never hold a mark a walk has not handed out yet.
    static std::uint32_t last = 0;
    const std::uint32_t first = last + 1;
    last += count;
    return first;
}

void Node::AddMember(Node& member) {
    group_ = true;
    member.parent_ = this;
    member.layer = layer;
    if (!members_)
        members_ = std::make_unique<std::vector<Node*>>();
    members_->push_back(&member);
}

const std::vector<Node*>& Node::NoMembers() {
    static const std::vector<Node*> none;
    return none;
}

bool Node::IsLocked() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->locked)
            return true;
    return document_->LayerAt(layer).locked;
}

bool Node::IsVisible() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->hidden)
            return false;
    return document_->LayerAt(layer).visible;
}

Styles::Style* Node::GetStyle(bool create) {
    if (!style_ && create) {
        style_ = std::make_unique<Styles::Style>(Styles::PropertyKey(L"Object"));
        style_->SetOwnerNode(this);
    }
    return style_.get();
}

NodeFacts& Node::Facts() {
    if (!facts_)
        facts_ = std::make_unique<NodeFacts>();
    return *facts_;
}

} // namespace velor

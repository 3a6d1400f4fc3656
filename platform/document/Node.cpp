#include "platform/document/Node.h"

#include "platform/document/Document.h"

namespace velor {

Node::Node(Document& document, std::string id, std::uint32_t classCode, std::uint32_t typeCode)
    : WNodeHandle(WObjectRecord{WObjectRecord::MakeClassWord(classCode), typeCode}),
      document_(&document), id_(std::move(id)) {}

Node::~Node() = default;

void Node::AddMember(Node& member) {
    group_ = true;
    member.parent_ = this;
    member.layer = layer;
    members_.push_back(&member);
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

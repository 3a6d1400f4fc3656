/*
 * Implements an open drawing: it owns the objects, layers and default styles, finds objects by id
 * and collects the events of logged changes. A new object is stored, indexed by its id and then
 * placed in a group or at the top level. Logging a change pushes it to the history and queues its
 * event, and UpdateDocument later sends the queue to the broadcaster. A selection is replaced only
 * if the selection list accepts the objects.
 */
#include "platform/document/Document.h"

#include "host/document/SelectionBox.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/geometry/VlrMath.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/utils/NearestWord.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

namespace velor {
namespace {

/// Counted from 1 over the whole process: an identity is never handed out twice.
DocumentId NextDocumentId() {
    // The atomic increment gives each caller its own number, even when documents are made on
    // several threads at once.
    static std::atomic<std::uint64_t> last{0};
    return DocumentId{++last};
}

} // namespace

Document::Document(std::wstring title) : title_(std::move(title)), id_(NextDocumentId()) {
    layers_.push_back(Layer{L"Layer 1"});
    // The array positions follow the order of DefaultStyleKind, because DefaultStyle casts the
    // kind straight to an index. A reordered enum needs the same order here.
    defaultStyles_[0] =
        std::make_unique<Styles::Style>(Styles::PropertyKey(L"Graphic"), L"Default Graphic");
    defaultStyles_[1] = std::make_unique<Styles::Style>(Styles::PropertyKey(L"ArtisticText"),
                                                        L"Default Artistic Text");
    defaultStyles_[2] = std::make_unique<Styles::Style>(Styles::PropertyKey(L"ParagraphText"),
                                                        L"Default Paragraph Text");
}

// The undo records refer to the objects: they go first.
Document::~Document() = default;

void Document::SetSvg(std::unique_ptr<SvgDrawing> svg) {
    svg_ = std::move(svg);
}

ISelectionList* Document::GetSelectionList() const {
    return &selection_;
}
ISelectionState* Document::GetSelectionState() const {
    return &state_;
}
WNodeHandle* Document::GetOverrideObject() const {
    return override_;
}

CPoint Document::GetRotationCenter() const {
    if (rotationCentre_)
        return *rotationCentre_;
    // Without a stated centre the box is worked out anew on each call, so the answer follows the
    // current selection.
    CRect box;
    STACalculateSelectionBox(const_cast<Document*>(this), box, 0, 0);
    return VlrMath::GetRectCenter(box);
}

VlrClr::ColorStyleSheet* Document::GetColorStyleSheet() const {
    return &colorStyles_;
}

IDazoViewComponent* Document::GetActiveView() const {
    return hasView_ ? &view_ : nullptr;
}

void Document::UpdateDocument() {
    // The queue is taken out before anything is raised. An event logged by a handler then waits
    // for the next UpdateDocument, and the loop runs over a list that no handler can change.
    auto events = std::move(pendingEvents_);
    pendingEvents_.clear();
    for (const auto& event : events)
        Raise(event);
}

Node& Document::AddNode(std::string id, std::uint32_t classCode, std::uint32_t typeCode,
                        Node* group) {
    // All three checks come before the first change, so a refused object leaves the document as it
    // was.
    if (id.empty())
        throw std::invalid_argument("an object needs an id");
    if (byId_.contains(id))
        throw std::invalid_argument("the id '" + id + "' is used twice");
    // An object's ordinal is its position in the store, held in 32 bits. The limit keeps the cast
    // below from wrapping: the highest ordinal given is 4294967294.
    if (nodes_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a document holds at most 2^32 - 1 objects");
    Node& node = nodes_.Emplace(*this, static_cast<std::uint32_t>(nodes_.size()), std::move(id),
                                classCode, typeCode);
    // The key must be a view of the node's own id. The parameter has been moved from and ends with
    // this call, so a view of it would dangle.
    byId_.emplace(node.Id(), &node);
    if (group)
        group->AddMember(node);
    else
        topLevel_.push_back(&node);
    return node;
}

Node* Document::FindNode(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::string Document::NearestIdTo(std::string_view id) const {
    NearestWord nearest(id);
    for (const auto& [known, node] : byId_)
        nearest.Offer(known);
    return nearest.DidYouMean();
}

std::int32_t Document::AddLayer(Layer layer) {
    layers_.push_back(std::move(layer));
    return static_cast<std::int32_t>(layers_.size() - 1);
}

void Document::ReplaceLayers(std::vector<Layer> layers) {
    // Objects refer to their layer by index, so a new list under existing objects would silently
    // move them to other layers.
    if (!nodes_.empty())
        throw std::logic_error("layers are replaced before objects are added");
    // LayerAt falls back to the first layer for an index out of range, so the list must never
    // become empty.
    if (layers.empty())
        throw std::invalid_argument("a document needs a layer");
    layers_ = std::move(layers);
}

std::int32_t Document::FindLayer(std::wstring_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

Styles::Style* Document::DefaultStyle(DefaultStyleKind kind) const {
    return defaultStyles_[static_cast<std::size_t>(kind)].get();
}

bool Document::OwnsStyle(const Styles::Style* topLevel) const {
    if (!topLevel)
        return false;
    // A style with an owner node belongs to that node's document. One without an owner can only be
    // among this document's default styles, compared by address.
    if (WNodeHandle* owner = topLevel->GetOwnerNode())
        return &Node::Of(owner).GetDocument() == this;
    return std::any_of(defaultStyles_.begin(), defaultStyles_.end(),
                       [&](const auto& s) { return s.get() == topLevel; });
}

bool Document::Select(std::vector<WNodeHandle*> nodes) {
    if (!selection_.Set(std::move(nodes), layers_.size(), this))
        return false;
    state_.Statements() = SelectionStatements{};
    return true;
}

void Document::Log(std::unique_ptr<UndoRecord> record, const std::wstring& event) {
    history_.Push(std::move(record));
    // An event already waiting is not queued again: ten logged changes with the same event raise
    // it once, in the place of the first. An empty name records the change without an event.
    if (!event.empty() &&
        std::find(pendingEvents_.begin(), pendingEvents_.end(), event) == pendingEvents_.end())
        pendingEvents_.push_back(event);
}

void Document::Raise(const std::wstring& event) {
    IAppEventBroadcaster::GetInstance().Raise(event);
}

} // namespace velor

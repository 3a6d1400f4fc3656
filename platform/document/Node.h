#pragma once

#include "host/document/ObjectProps.h"
#include "host/document/SymPolyPropData.h"
#include "host/document/TextStatistics.h"
#include "host/document/WNodeHandle.h"
#include "host/geometry/CRect.h"
#include "host/styles/PropertyKey.h"
#include "host/styles/Style.h"
#include "platform/drawing/RasterData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velor {

class Document;
class Node;

/// The web behaviour of an object: a link (address, target frame, alternative text).
struct LinkFacts {
    std::wstring url;
    std::wstring targetFrame;
    std::wstring altText;

    bool operator==(const LinkFacts&) const = default;
    bool IsEmpty() const { return url.empty() && targetFrame.empty() && altText.empty(); }
};

struct TextFacts {
    std::wstring content;
    TXT_Statistics statistics;
    bool html = false;
};

struct OleFacts {
    std::wstring type;
    std::wstring location;
};

struct BitmapFacts {
    _UDIIMG image;
    WBitmapProp record;
    /// The file the pixels came from, if any (for listings).
    std::wstring file;
};

/// What some objects have beyond their codes, place and style. Kept apart so that the common
/// object stays small.
struct NodeFacts {
    std::unique_ptr<BitmapFacts> bitmap;
    std::optional<WSourceLinkProp> sourceLink;
    LinkFacts link;
    std::wstring anchor;
    std::optional<TextFacts> text;
    std::optional<OleFacts> ole;
    std::optional<SYMPOLY_PROP_DATA> polygon;
    std::uint32_t logicalPathFlags = 0;
    /// For a media control: the object it stands for.
    Node* mediaDependent = nullptr;
};

/// One object of the drawing.
class Node final : public WNodeHandle {
public:
    Node(Document& document, std::string id, std::uint32_t classCode, std::uint32_t typeCode);
    ~Node();

    static Node& Of(WNodeHandle* handle) { return static_cast<Node&>(*handle); }
    static const Node& Of(const WNodeHandle* handle) { return static_cast<const Node&>(*handle); }

    Document& GetDocument() const { return *document_; }
    const std::string& Id() const { return id_; }
    std::uint32_t ClassCode() const { return GetObjectRecord()->ClassCode(); }
    std::uint32_t TypeCode() const { return GetObjectRecord()->typeCode; }

    Node* Parent() const { return parent_; }
    const std::vector<Node*>& Members() const { return members_; }
    bool IsGroup() const { return group_; }
    /// Makes this a group (possibly an empty one) and member one of its members.
    void AddMember(Node& member);
    void MakeGroup() { group_ = true; }

    /// Locked by itself, by its layer or by a group it is in.
    bool IsLocked() const;
    /// Shown by itself, its layer and every group it is in.
    bool IsVisible() const;

    /// The object's style; with create, an empty one is made when it has none.
    Styles::Style* GetStyle(bool create);
    const Styles::Style* FindStyle() const { return style_.get(); }

    NodeFacts& Facts();
    const NodeFacts* FindFacts() const { return facts_.get(); }

    CRect bounds;
    std::int32_t layer = 0;
    bool locked = false;
    bool hidden = false;
    /// The categories that apply (bits of Category), and any others by key.
    std::uint32_t applicable = 0;
    std::vector<Styles::PropertyKey> otherApplicable;
    /// The active categories when the drawing states them; otherwise they follow the style.
    std::optional<std::uint32_t> statedActive;
    std::vector<Styles::PropertyKey> otherActive;
    /// Scratch mark of walks on the user-interface thread (listing each object once).
    mutable std::uint32_t mark = 0;

private:
    Document* document_;
    std::string id_;
    Node* parent_ = nullptr;
    std::vector<Node*> members_;
    bool group_ = false;
    std::unique_ptr<Styles::Style> style_;
    std::unique_ptr<NodeFacts> facts_;
};

} // namespace velor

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
    /// Categories that apply, and that the drawing states active, beyond the bits of Category.
    std::vector<Styles::PropertyKey> otherApplicable;
    std::vector<Styles::PropertyKey> otherActive;
};

/// One object of the drawing.
class alignas(64) Node final : public WNodeHandle {
public:
    /// ordinal: the object's place among its document's objects, in the order they were made.
    Node(Document& document, std::uint32_t ordinal, std::string id, std::uint32_t classCode,
         std::uint32_t typeCode);
    ~Node();

    static Node& Of(WNodeHandle* handle) { return static_cast<Node&>(*handle); }
    static const Node& Of(const WNodeHandle* handle) { return static_cast<const Node&>(*handle); }

    Document& GetDocument() const { return *document_; }
    /// The object's place among its document's objects (0 for the first made): an index into
    /// tables the document keeps beside its objects.
    std::uint32_t Ordinal() const { return ordinal_; }
    const std::string& Id() const { return id_; }
    std::uint32_t ClassCode() const { return GetObjectRecord()->ClassCode(); }
    std::uint32_t TypeCode() const { return GetObjectRecord()->typeCode; }

    Node* Parent() const { return parent_; }
    const std::vector<Node*>& Members() const { return members_ ? *members_ : NoMembers(); }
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

    // What walks over many objects read comes first, in one cache line (the class is aligned to
    // one): the selection's pass and the docker's probe then read one line per object, and the
    // rarer fields follow.
    std::int32_t layer = 0;

private:
    std::uint32_t ordinal_;
    Document* document_;
    Node* parent_ = nullptr;
    std::unique_ptr<NodeFacts> facts_;

public:
    CRect bounds;
    /// The categories that apply (bits of Category, of which there are eight); others are in the
    /// facts (otherApplicable).
    std::uint8_t applicable = 0;
    /// The active categories when the drawing states them (others in the facts' otherActive);
    /// otherwise they follow the style.
    std::optional<std::uint8_t> statedActive;
    bool locked = false;
    bool hidden = false;

private:
    bool group_ = false;
    // Not in the first line: activity by style is looked at only where a category applies, and
    // the docker asks about activity only while the category applies to no object yet.
    std::unique_ptr<Styles::Style> style_;
    std::string id_;
    /// Null for an object that is no group, or a group with no members yet: few objects have any.
    std::unique_ptr<std::vector<Node*>> members_;
    static const std::vector<Node*>& NoMembers();

public:
    /// Scratch mark of walks (listing each object once): a walk takes a new value from NewMark
    /// and marks each object it reaches. Walks run on the user-interface thread, or in a pass it
    /// waits for (marking with atomic operations then). In the second line: a walk that marks
    /// leaves the first line, which the walks after it read, unmodified, so that their reads
    /// are not served from another processor's cache.
    mutable std::uint32_t mark = 0;
    static std::uint32_t NewMark() { return NewMarks(1); }
    /// The first of count new marks in a row, for a walk that marks in several runs.
    static std::uint32_t NewMarks(std::uint32_t count);
};

} // namespace velor

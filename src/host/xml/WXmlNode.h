#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace VlrXml {
class XmlTree;
struct NodeAccess;
} // namespace VlrXml

class WXmlValueAccessor;
class WXPath;

/// A handle to one element of an XML tree.
///
/// Handles keep their tree alive: a node stays valid after the WXmlDoc that made it is gone, and a
/// tree is freed with the last handle into it. A handle follows its node: when the node is moved
/// into another tree (AppendChild across trees) or removed from its parent, every handle to it, or
/// to a node below it, is re-pointed at the node's new place. A removed node becomes the top of a
/// small tree of its own and can be appended elsewhere.
///
/// A default-constructed handle is null: queries answer empty values and edits do nothing.
/// Like a pointer, a const handle still edits its node: constness only fixes which node it names.
/// A tree and its handles belong to one thread at a time.
class WXmlNode {
public:
    WXmlNode() = default;
    WXmlNode(const WXmlNode& other);
    WXmlNode(WXmlNode&& other) noexcept;
    WXmlNode& operator=(const WXmlNode& other);
    WXmlNode& operator=(WXmlNode&& other) noexcept;
    ~WXmlNode();

    bool IsNull() const { return node_ == nullptr; }
    bool IsValid() const { return node_ != nullptr; }

    std::wstring GetName() const;
    /// The parent element; null for the top element of a tree.
    WXmlNode GetParent() const;
    /// The child elements, in document order (text children are read through GetText).
    std::vector<WXmlNode> GetChildren() const;
    std::size_t GetChildCount() const;

    /// Appends a new child element. A non-empty namespaceUri is written as its xmlns attribute.
    /// An invalid element name gives a null node and changes nothing.
    WXmlNode CreateChild(std::wstring_view name, const wchar_t* namespaceUri = nullptr) const;
    /// Appends child as the last child of this node. Within one tree the node is moved; from
    /// another tree it is copied into place and removed from where it was, and every handle into
    /// it is re-pointed at the inserted copy. Answers false (nothing changed) for a null node or
    /// when child is this node or one of its ancestors.
    bool AppendChild(const WXmlNode& child) const;
    /// Removes child, which must be a child element of this node; answers whether it was one.
    bool RemoveChild(const WXmlNode& child) const;
    /// Removes every child, elements and text.
    void RemoveAllChildren() const;

    /// The attribute of that name; a leading '@' ("@minItemWidth") is the usual way to write it.
    WXmlValueAccessor Attribute(std::wstring_view name) const;
    /// The attribute names in document order.
    std::vector<std::wstring> GetAttributeNames() const;

    /// The first text (or CDATA) child's value; empty when there is none.
    std::wstring GetText() const;
    void SetText(std::wstring_view text) const;

    /// A copy in a tree of its own: with its attributes and all descendants when deep, else with
    /// its attributes only.
    WXmlNode Clone(bool deep) const;

    /// The first element the expression selects from this node, or null.
    WXmlNode GetNode(const WXPath& path) const;
    /// Every element the expression selects from this node, in document order.
    std::vector<WXmlNode> GetNodes(const WXPath& path) const;
    /// Removes every selected element that has a parent element; answers how many subtrees went.
    std::size_t DeleteNodes(const WXPath& path) const;

    /// The node as XML text, without declaration or indentation.
    std::wstring GetXml() const;
    /// The node as XML text indented by two blanks a level, for people to read. A tree more than
    /// 100 levels deep comes out as GetXml gives it, since indenting it would grow without bound.
    std::wstring GetIndentedXml() const;

    /// Handles are equal when they name the same node (two null handles are equal).
    bool operator==(const WXmlNode& other) const { return node_ == other.node_; }

private:
    friend struct VlrXml::NodeAccess;

    void Link() const;
    void Unlink() const;
    /// Takes the place of the moved-from handle other in its tree's list.
    void TakeListPlaceOf(WXmlNode& other) noexcept;

    // Every live handle is listed in its tree, so that moves and removals can re-point it; the
    // list and the re-pointing touch const handles too, hence mutable.
    mutable std::shared_ptr<VlrXml::XmlTree> tree_;
    mutable pugi::xml_node_struct* node_ = nullptr;
    mutable const WXmlNode* prev_ = nullptr;
    mutable const WXmlNode* next_ = nullptr;
};

#include "host/xml/WXPath.h"
#include "host/xml/WXmlValueAccessor.h"

#pragma once

#include "host/xml/WXPath.h"
#include "host/xml/WXmlNode.h"

#include <pugixml.hpp>

#include <memory>
#include <span>
#include <vector>

namespace VlrXml {

/// The storage shared by a document and every handle into it.
class XmlTree {
public:
    pugi::xml_document doc;
    /// Head of the list of live handles into this tree (linked through the handles themselves).
    const WXmlNode* handles = nullptr;
};

/// The XML library's own way into the handles' and expressions' insides.
struct NodeAccess {
    static WXmlNode Make(const std::shared_ptr<XmlTree>& tree, pugi::xml_node node);
    static pugi::xml_node Node(const WXmlNode& handle) { return pugi::xml_node(handle.node_); }
    static const std::shared_ptr<XmlTree>& Tree(const WXmlNode& handle) { return handle.tree_; }
    static void Repoint(const WXmlNode& handle, const std::shared_ptr<XmlTree>& tree,
                        pugi::xml_node node);
    static const WXmlNode* NextHandle(const WXmlNode& handle) { return handle.next_; }

    /// The elements path selects from context, in document order; nothing for an invalid path.
    static std::vector<pugi::xml_node> Select(const WXPath& path, pugi::xml_node context);
    static pugi::xml_node SelectFirst(const WXPath& path, pugi::xml_node context);
};

/// A new tree whose top element is a copy of node: with its descendants when deep, else with
/// its attributes only.
std::shared_ptr<XmlTree> CopyToNewTree(pugi::xml_node node, bool deep);

/// Removes the subtrees at roots (no root below another) from tree. Handles into a removed
/// subtree are re-pointed at a copy of it in a new tree of its own.
void RemoveSubtrees(const std::shared_ptr<XmlTree>& tree, std::span<const pugi::xml_node> roots);

/// Moves node, which lives in source, to the end of parent's children in target (another tree):
/// copies it there, re-points the handles into it, and removes the original. Answers false when
/// pugixml refuses the copy.
bool MoveAcrossTrees(const std::shared_ptr<XmlTree>& source, pugi::xml_node node,
                     const std::shared_ptr<XmlTree>& target, pugi::xml_node parent);

/// Deletes a subtree leaf first, so that depth costs no stack (pugixml's own removal recurses).
void DestroySubtree(pugi::xml_node root);

} // namespace VlrXml

/*
 * Removes subtrees, or moves them to another tree, while the live handles into them stay usable.
 * The nodes get new addresses when a subtree is copied into another document, so HandlesUnder
 * first notes each handle as a path of child positions, and Relocate walks the same path in the
 * copy and re-points the handle. The original is destroyed last, since the paths and the copy are
 * both taken from it.
 */
#include "platform/xml/XmlTree.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace VlrXml {
namespace {

struct Relocation {
    const WXmlNode* handle;
    // {1, 0} is the first child of the root's second child; an empty path is the root itself.
    std::vector<std::size_t> path; // child positions from the subtree's root down to the node
};

std::size_t PositionAmongSiblings(pugi::xml_node node) {
    std::size_t position = 0;
    for (pugi::xml_node s = node.previous_sibling(); s; s = s.previous_sibling())
        ++position;
    return position;
}

pugi::xml_node Follow(pugi::xml_node root, const std::vector<std::size_t>& path) {
    pugi::xml_node node = root;
    for (std::size_t position : path) {
        node = node.first_child();
        for (std::size_t i = 0; i < position && node; ++i)
            node = node.next_sibling();
    }
    return node;
}

/// The live handles of tree that point into the subtrees at roots, one list per root.
std::vector<std::vector<Relocation>> HandlesUnder(const XmlTree& tree,
                                                  std::span<const pugi::xml_node> roots) {
    std::vector<std::vector<Relocation>> found(roots.size());
    if (!tree.handles)
        return found;
    std::unordered_map<pugi::xml_node_struct*, std::size_t> rootIndex;
    for (std::size_t i = 0; i < roots.size(); ++i)
        rootIndex.emplace(roots[i].internal_object(), i);

    // Which root each climbed node lies under (or none), kept so that many handles in a deep
    // tree do not climb the same ancestors again.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<pugi::xml_node_struct*, std::size_t> under;
    for (const WXmlNode* h = tree.handles; h; h = NodeAccess::NextHandle(*h)) {
        const pugi::xml_node target = NodeAccess::Node(*h);
        std::vector<pugi::xml_node_struct*> climbed;
        std::size_t root = kNone;
        for (pugi::xml_node n = target; n; n = n.parent()) {
            if (auto it = rootIndex.find(n.internal_object()); it != rootIndex.end()) {
                root = it->second;
                break;
            }
            if (auto it = under.find(n.internal_object()); it != under.end()) {
                root = it->second;
                break;
            }
            climbed.push_back(n.internal_object());
        }
        // The climbed nodes share one answer, kNone included, so a later handle below one of them
        // stops climbing there.
        for (pugi::xml_node_struct* c : climbed)
            under.emplace(c, root);
        if (root == kNone)
            continue;
        std::vector<std::size_t> path;
        // The root was found by climbing from target, so this climb is sure to reach it. Positions
        // come out lowest first, hence the reversal.
        for (pugi::xml_node n = target; n != roots[root]; n = n.parent())
            path.push_back(PositionAmongSiblings(n));
        std::reverse(path.begin(), path.end());
        // Collected rather than re-pointed on the spot, since re-pointing relinks the handle and
        // would change the list being walked.
        found[root].push_back({h, std::move(path)});
    }
    return found;
}

void Relocate(const std::vector<Relocation>& relocations, const std::shared_ptr<XmlTree>& tree,
              pugi::xml_node copy) {
    for (const Relocation& r : relocations)
        NodeAccess::Repoint(*r.handle, tree, Follow(copy, r.path));
}

} // namespace

WXmlNode NodeAccess::Make(const std::shared_ptr<XmlTree>& tree, pugi::xml_node node) {
    WXmlNode handle;
    if (tree && node)
        Repoint(handle, tree, node);
    return handle;
}

void NodeAccess::Repoint(const WXmlNode& handle, const std::shared_ptr<XmlTree>& tree,
                         pugi::xml_node node) {
    // The list of handles belongs to the tree, so the handle must leave the old one before tree_
    // changes and join the new one after.
    handle.Unlink();
    handle.tree_ = tree;
    handle.node_ = node.internal_object();
    handle.Link();
}

std::shared_ptr<XmlTree> CopyToNewTree(pugi::xml_node node, bool deep) {
    auto tree = std::make_shared<XmlTree>();
    if (deep) {
        tree->doc.append_copy(node);
    } else {
        pugi::xml_node copy = tree->doc.append_child(node.name());
        for (pugi::xml_attribute a : node.attributes())
            copy.append_copy(a);
    }
    return tree;
}

void RemoveSubtrees(const std::shared_ptr<XmlTree>& tree, std::span<const pugi::xml_node> roots) {
    // Re-pointing may drop the caller's last reference to tree; keep it until the end.
    const std::shared_ptr<XmlTree> keep = tree;
    const auto handles = HandlesUnder(*tree, roots);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // A copy is made only when some handle needs it. Those handles then own the new tree,
        // which goes with the last of them.
        if (!handles[i].empty()) {
            auto detached = std::make_shared<XmlTree>();
            Relocate(handles[i], detached, detached->doc.append_copy(roots[i]));
        }
        DestroySubtree(roots[i]);
    }
}

bool MoveAcrossTrees(const std::shared_ptr<XmlTree>& source, pugi::xml_node node,
                     const std::shared_ptr<XmlTree>& target, pugi::xml_node parent) {
    // The handles re-pointed below may hold the last references to source, yet node must still be
    // there for DestroySubtree.
    const std::shared_ptr<XmlTree> keepSource = source;
    const std::shared_ptr<XmlTree> keepTarget = target;
    pugi::xml_node copy = parent.append_copy(node);
    // Nothing in source has been changed yet, so on refusal node and its handles stay as they
    // were.
    if (!copy)
        return false;
    const pugi::xml_node roots[] = {node};
    Relocate(HandlesUnder(*source, roots).front(), target, copy);
    DestroySubtree(node);
    return true;
}

void DestroySubtree(pugi::xml_node root) {
    pugi::xml_node node = root;
    for (;;) {
        // Goes down first children to a leaf, removes it and resumes from its parent. With root
        // holding a and c, and a holding b, the order is b, a, c; the loop ends when root has no
        // children left.
        while (pugi::xml_node child = node.first_child())
            node = child;
        if (node == root)
            break;
        pugi::xml_node parent = node.parent();
        parent.remove_child(node);
        node = parent;
    }
    root.parent().remove_child(root);
}

} // namespace VlrXml

/*
 * Implements a handle to one node of a shared XML tree, with reading, editing, selecting and
 * printing. A handle that has a tree co-owns it through tree_ and stands in a doubly linked list
 * that starts at the tree's handles pointer; construction, assignment and destruction keep that
 * list in step. Moves across trees and removals are passed to VlrXml helpers along with the trees
 * concerned. Editing methods are const because they change the tree and not the handle.
 */
#include "host/xml/WXmlNode.h"

#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

using VlrXml::NodeAccess;
using VlrXml::XmlTree;

namespace {

// Gathers the pieces pugixml writes into one UTF-8 string, which Print then widens.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// Deeper trees are printed without indentation: its size grows with the square of the depth.
constexpr std::size_t kMaxIndentedDepth = 100;

// Walks depth first without recursion and stops at the first node more than limit levels below
// root. Root is level 0, so with a limit of 100 a node at level 101 answers true. Text nodes count
// as levels too.
bool DeeperThan(pugi::xml_node root, std::size_t limit) {
    std::size_t depth = 0;
    pugi::xml_node node = root;
    for (;;) {
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            if (++depth > limit)
                return true;
            continue;
        }
        // Stopping at root keeps the walk inside the subtree: root may have siblings of its own,
        // and they must not be visited.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return false;
        node = node.next_sibling();
    }
}

std::wstring Print(pugi::xml_node node, bool indented) {
    if (!node)
        return {};
    StringWriter writer;
    if (indented && !DeeperThan(node, kMaxIndentedDepth)) {
        node.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        // Indented output ends in a line break; it is trimmed so that both forms end with the
        // markup itself.
        while (!writer.text.empty() && writer.text.back() == '\n')
            writer.text.pop_back();
    } else {
        node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    }
    return VlrXml::ToWide(writer.text);
}

} // namespace

// Only the tree and the node are copied. The list links belong to each handle, so Link gives the
// copy its own place.
WXmlNode::WXmlNode(const WXmlNode& other) : tree_(other.tree_), node_(other.node_) {
    Link();
}

WXmlNode::WXmlNode(WXmlNode&& other) noexcept
    : tree_(std::move(other.tree_)), node_(other.node_), prev_(other.prev_), next_(other.next_) {
    TakeListPlaceOf(other);
}

// Expects tree_, prev_ and next_ to have been taken over from other already. The neighbours, or
// the list head when there is no prev_, still point at other and are redirected here. Nothing is
// allocated, so moves can be noexcept.
void WXmlNode::TakeListPlaceOf(WXmlNode& other) noexcept {
    // This handle stands where other stood in its tree's list of handles; other is left empty.
    if (tree_) {
        if (prev_)
            prev_->next_ = this;
        else
            tree_->handles = this;
        if (next_)
            next_->prev_ = this;
    }
    // The move has already emptied other's tree_, so its destructor will not try to unlink it
    // again.
    other.node_ = nullptr;
    other.prev_ = other.next_ = nullptr;
}

WXmlNode& WXmlNode::operator=(const WXmlNode& other) {
    if (this == &other)
        return *this;
    // Within one tree the place in the list stays valid, so changing the node is enough.
    if (tree_ == other.tree_) {
        node_ = other.node_;
        return *this;
    }
    // Must come before tree_ changes: Unlink may have to update the old tree's list head, and
    // assigning tree_ may release that tree.
    Unlink();
    tree_ = other.tree_;
    node_ = other.node_;
    Link();
    return *this;
}

WXmlNode& WXmlNode::operator=(WXmlNode&& other) noexcept {
    if (this == &other)
        return *this;
    // Has to run before other's links are read. If the two handles are neighbours in one list,
    // unlinking this one rewrites other's prev_ or next_, and links copied earlier would point
    // back at this handle.
    Unlink();
    tree_ = std::move(other.tree_);
    node_ = other.node_;
    prev_ = other.prev_;
    next_ = other.next_;
    TakeListPlaceOf(other);
    return *this;
}

WXmlNode::~WXmlNode() {
    Unlink();
}

// Inserts at the front in constant time. The first handle has a null prev_, which is how Unlink
// knows that the list head itself must be moved on.
void WXmlNode::Link() const {
    if (!tree_)
        return;
    prev_ = nullptr;
    next_ = tree_->handles;
    if (next_)
        next_->prev_ = this;
    tree_->handles = this;
}

// Needs tree_ to be the tree whose list holds this handle; without a tree there is nothing to
// leave.
void WXmlNode::Unlink() const {
    if (!tree_)
        return;
    if (prev_)
        prev_->next_ = next_;
    else
        tree_->handles = next_;
    if (next_)
        next_->prev_ = prev_;
    prev_ = next_ = nullptr;
}

std::wstring WXmlNode::GetName() const {
    return node_ ? VlrXml::ToWide(pugi::xml_node(node_).name()) : std::wstring();
}

WXmlNode WXmlNode::GetParent() const {
    if (!node_)
        return {};
    pugi::xml_node parent = pugi::xml_node(node_).parent();
    // The parent of a root element is the document node, which is not an element, so a root
    // answers with an empty handle.
    return parent.type() == pugi::node_element ? NodeAccess::Make(tree_, parent) : WXmlNode();
}

std::vector<WXmlNode> WXmlNode::GetChildren() const {
    std::vector<WXmlNode> children;
    if (!node_)
        return children;
    for (pugi::xml_node child : pugi::xml_node(node_).children())
        if (child.type() == pugi::node_element)
            children.push_back(NodeAccess::Make(tree_, child));
    return children;
}

std::size_t WXmlNode::GetChildCount() const {
    std::size_t count = 0;
    // Counts the same nodes GetChildren returns, but without creating and linking a handle for
    // each.
    if (node_)
        for (pugi::xml_node child : pugi::xml_node(node_).children())
            count += child.type() == pugi::node_element ? 1 : 0;
    return count;
}

WXmlNode WXmlNode::CreateChild(std::wstring_view name, const wchar_t* namespaceUri) const {
    if (!node_ || !VlrXml::IsXmlName(name))
        return {};
    pugi::xml_node child = pugi::xml_node(node_).append_child(VlrXml::ToUtf8(name).c_str());
    if (namespaceUri && *namespaceUri)
        child.append_attribute("xmlns").set_value(VlrXml::ToUtf8(namespaceUri).c_str());
    return NodeAccess::Make(tree_, child);
}

bool WXmlNode::AppendChild(const WXmlNode& child) const {
    if (!node_ || !child.node_)
        return false;
    pugi::xml_node parent(node_);
    pugi::xml_node moved(child.node_);
    // pugixml refuses to move a node below itself.
    if (tree_ == child.tree_)
        return !parent.append_move(moved).empty();
    // pugixml moves nodes only within one document, so a node of another tree needs the helper,
    // which is given both trees.
    return VlrXml::MoveAcrossTrees(child.tree_, moved, tree_, parent);
}

bool WXmlNode::RemoveChild(const WXmlNode& child) const {
    if (!node_ || !child.node_ || child.tree_ != tree_)
        return false;
    const pugi::xml_node removed(child.node_);
    // Only a direct child is accepted; a deeper descendant, or this node itself, answers false and
    // stays in place.
    if (removed.parent() != pugi::xml_node(node_))
        return false;
    const pugi::xml_node roots[] = {removed};
    VlrXml::RemoveSubtrees(tree_, roots);
    return true;
}

void WXmlNode::RemoveAllChildren() const {
    if (!node_)
        return;
    // The children are listed first because removing them during the loop would break the
    // iteration. Text and other non-element nodes are included, unlike in GetChildren.
    std::vector<pugi::xml_node> roots;
    for (pugi::xml_node child : pugi::xml_node(node_).children())
        roots.push_back(child);
    VlrXml::RemoveSubtrees(tree_, roots);
}

WXmlValueAccessor WXmlNode::Attribute(std::wstring_view name) const {
    return WXmlValueAccessor(*this, name);
}

std::vector<std::wstring> WXmlNode::GetAttributeNames() const {
    std::vector<std::wstring> names;
    if (node_)
        for (pugi::xml_attribute a : pugi::xml_node(node_).attributes())
            names.push_back(VlrXml::ToWide(a.name()));
    return names;
}

std::wstring WXmlNode::GetText() const {
    // pugixml reads the first text child only: for text "a", an element, then text "c", the answer
    // is "a".
    return node_ ? VlrXml::ToWide(pugi::xml_node(node_).text().get()) : std::wstring();
}

void WXmlNode::SetText(std::wstring_view text) const {
    // Replaces the first text child, or adds one when there is none; child elements and later text
    // remain.
    if (node_)
        pugi::xml_node(node_).text().set(VlrXml::ToUtf8(text).c_str());
}

WXmlNode WXmlNode::Clone(bool deep) const {
    if (!node_)
        return {};
    // The copy is the root of its own tree, so its GetParent is empty until it is appended
    // elsewhere.
    auto tree = VlrXml::CopyToNewTree(pugi::xml_node(node_), deep);
    return NodeAccess::Make(tree, tree->doc.document_element());
}

WXmlNode WXmlNode::GetNode(const WXPath& path) const {
    return node_ ? NodeAccess::Make(tree_, NodeAccess::SelectFirst(path, pugi::xml_node(node_)))
                 : WXmlNode();
}

std::vector<WXmlNode> WXmlNode::GetNodes(const WXPath& path) const {
    std::vector<WXmlNode> nodes;
    if (node_)
        for (pugi::xml_node n : NodeAccess::Select(path, pugi::xml_node(node_)))
            nodes.push_back(NodeAccess::Make(tree_, n));
    return nodes;
}

std::size_t WXmlNode::DeleteNodes(const WXPath& path) const {
    if (!node_)
        return 0;
    const std::vector<pugi::xml_node> selected = NodeAccess::Select(path, pugi::xml_node(node_));
    std::unordered_set<pugi::xml_node_struct*> chosen;
    // A root element is left out of chosen, since its parent is the document node. It is therefore
    // never deleted, and selected nodes below it still are.
    for (pugi::xml_node n : selected)
        if (n.parent().type() == pugi::node_element)
            chosen.insert(n.internal_object());
    // A selected node below another selected one goes with it. Each node's answer is kept, so a
    // deep tree is climbed once, not once per selected node.
    std::unordered_map<pugi::xml_node_struct*, bool> belowChosen;
    // Climbs until it meets a chosen node, a remembered answer or the top, then stores the result
    // for every node it passed. With A chosen, B in A and C in B, a climb from C stores true for C
    // and B, so a later climb from B ends at once.
    auto isBelowChosen = [&](pugi::xml_node from) {
        std::vector<pugi::xml_node_struct*> climbed;
        bool below = false;
        for (pugi::xml_node a = from; a; a = a.parent()) {
            if (chosen.contains(a.internal_object())) {
                below = true;
                break;
            }
            if (auto it = belowChosen.find(a.internal_object()); it != belowChosen.end()) {
                below = it->second;
                break;
            }
            climbed.push_back(a.internal_object());
        }
        for (pugi::xml_node_struct* c : climbed)
            belowChosen.emplace(c, below);
        return below;
    };
    // Keeps only the topmost selected nodes, so no subtree is handed over twice. The result counts
    // these: when a node and its child are both selected, it is 1.
    std::vector<pugi::xml_node> roots;
    for (pugi::xml_node n : selected)
        if (chosen.contains(n.internal_object()) && !isBelowChosen(n.parent()))
            roots.push_back(n);
    VlrXml::RemoveSubtrees(tree_, roots);
    return roots.size();
}

std::wstring WXmlNode::GetXml() const {
    return Print(pugi::xml_node(node_), false);
}

std::wstring WXmlNode::GetIndentedXml() const {
    return Print(pugi::xml_node(node_), true);
}

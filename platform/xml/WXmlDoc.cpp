/*
 * Loads XML text into a tree and hands out node handles that share it. LoadXml builds and checks a
 * new tree apart and puts it in tree_ only once every check has passed, so a failed load leaves
 * the document as it was. CreateNode gives its node a separate tree, so the new node is no part of
 * this document until it is appended to one of its nodes. Printing goes through the root's handle.
 */
#include "host/xml/WXmlDoc.h"

#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

using VlrXml::NodeAccess;
using VlrXml::XmlTree;

namespace {

// pugixml accepts a few things XML forbids; a document with them is refused as a whole.
bool HasOneRootAndNoStrayText(const pugi::xml_document& doc) {
    // Counting matters for zero as well as for two: when parsing a fragment, pugixml does not
    // itself report a missing root element.
    std::size_t elements = 0;
    for (pugi::xml_node child : doc.children()) {
        switch (child.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_pcdata: // whitespace-only text is never kept, so this is real text
        case pugi::node_cdata:
            return false;
        default:
            break;
        }
    }
    return elements == 1;
}

// Up to eight attributes are compared in pairs, at most 28 comparisons and no allocation; beyond
// that a set keeps the cost from growing with the square of the count. The set holds views of
// names owned by the tree, which does not change meanwhile.
bool HasRepeatedAttribute(pugi::xml_node element) {
    constexpr std::size_t kPairwiseLimit = 8;
    std::size_t count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        ++count;
    if (count < 2)
        return false;
    if (count <= kPairwiseLimit) {
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                if (std::strcmp(a.name(), b.name()) == 0)
                    return true;
        return false;
    }
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        if (!seen.insert(a.name()).second)
            return true;
    return false;
}

// Visits every node depth first by following links instead of recursing, so deep nesting uses no
// extra stack here.
bool AnyRepeatedAttribute(const pugi::xml_document& doc) {
    for (pugi::xml_node node = doc.first_child(); node;) {
        if (node.type() == pugi::node_element && HasRepeatedAttribute(node))
            return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling. After the last node the climb passes
        // the document node, whose parent is empty, and that ends the outer loop.
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return false;
}

} // namespace

WXmlDoc::WXmlDoc() : tree_(std::make_shared<XmlTree>()) {}
WXmlDoc::WXmlDoc(WXmlDoc&& other) noexcept = default;
WXmlDoc& WXmlDoc::operator=(WXmlDoc&& other) noexcept = default;
WXmlDoc::~WXmlDoc() = default;

bool WXmlDoc::LoadXml(std::wstring_view text) {
    if (text.find(L'\0') != std::wstring_view::npos)
        return false;
    const std::string utf8 = VlrXml::ToUtf8(text);
    auto tree = std::make_shared<XmlTree>();
    // As a fragment, so that text outside the root is kept and can be refused.
    const pugi::xml_parse_result parsed = tree->doc.load_buffer(
        utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed || !HasOneRootAndNoStrayText(tree->doc) || AnyRepeatedAttribute(tree->doc))
        return false;
    // Handles into the previous tree keep it alive.
    tree_ = std::move(tree);
    return true;
}

WXmlNode WXmlDoc::GetRootNode() const {
    // A document that was moved from has no tree, hence the test; a new one has a tree without
    // elements and gives a handle to no node.
    return tree_ ? NodeAccess::Make(tree_, tree_->doc.document_element()) : WXmlNode();
}

WXmlNode WXmlDoc::CreateNode(std::wstring_view name, const wchar_t* namespaceUri) const {
    if (!VlrXml::IsXmlName(name))
        return {};
    auto tree = std::make_shared<XmlTree>();
    pugi::xml_node node = tree->doc.append_child(VlrXml::ToUtf8(name).c_str());
    // The namespace is stored as an ordinary xmlns attribute; a null or empty URI adds none.
    if (namespaceUri && *namespaceUri)
        node.append_attribute("xmlns").set_value(VlrXml::ToUtf8(namespaceUri).c_str());
    return NodeAccess::Make(tree, node);
}

std::wstring WXmlDoc::GetXml() const {
    return GetRootNode().GetXml();
}

std::wstring WXmlDoc::GetIndentedXml() const {
    return GetRootNode().GetIndentedXml();
}

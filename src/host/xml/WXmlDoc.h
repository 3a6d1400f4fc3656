#pragma once

#include "host/xml/WXmlNode.h"

#include <memory>
#include <string>
#include <string_view>

/// An XML document: a tree with at most one root element.
///
/// Loading replaces the tree as a whole: handles into the previous tree keep it, and it is freed
/// with the last of them. Nodes made by CreateNode are detached: each is the top of a small tree of
/// its own until it is appended somewhere.
class WXmlDoc {
public:
    WXmlDoc();
    WXmlDoc(const WXmlDoc&) = delete;
    WXmlDoc& operator=(const WXmlDoc&) = delete;
    WXmlDoc(WXmlDoc&& other) noexcept;
    WXmlDoc& operator=(WXmlDoc&& other) noexcept;
    ~WXmlDoc();

    /// Parses text as a whole XML document (a declaration is allowed, comments and processing
    /// instructions are dropped). Text that is not well-formed, has no root element, more than
    /// one, text outside it, repeated attribute names or a NUL character answers false and leaves
    /// the document as it was.
    bool LoadXml(std::wstring_view text);
    bool LoadFromString(std::wstring_view text) { return LoadXml(text); }

    /// The root element, or null for an empty document.
    WXmlNode GetRootNode() const;
    bool IsEmpty() const { return GetRootNode().IsNull(); }

    /// A new detached element. A non-empty namespaceUri is written as its xmlns attribute; an
    /// invalid name gives a null node.
    WXmlNode CreateNode(std::wstring_view name, const wchar_t* namespaceUri = nullptr) const;

    /// The root element as XML text (empty for an empty document); see WXmlNode::GetXml.
    std::wstring GetXml() const;
    std::wstring GetIndentedXml() const;

private:
    std::shared_ptr<VlrXml::XmlTree> tree_;
};

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WXmlNode;

namespace VlrXml {
struct NodeAccess;
}

/// A compiled XPath 1.0 expression, made once and evaluated against any node.
///
/// Only element results count: attributes, text and the document node are left out. An expression
/// that does not compile, or that does not answer a node set, selects nothing; nothing throws.
/// Copies share the compiled expression.
class WXPath {
public:
    WXPath() = default;
    explicit WXPath(std::wstring_view expression);

    bool IsValid() const { return query_ != nullptr; }
    const std::wstring& GetExpression() const { return expression_; }
    /// Why the expression did not compile; empty when it did.
    const std::wstring& GetError() const { return error_; }

    /// The first selected element in document order, or a null node.
    WXmlNode SelectNode(const WXmlNode& context) const;
    /// The selected elements in document order.
    std::vector<WXmlNode> SelectNodes(const WXmlNode& context) const;

private:
    friend struct VlrXml::NodeAccess;
    struct Query;

    std::shared_ptr<const Query> query_;
    std::wstring expression_;
    std::wstring error_;
};

/*
 * Compiles an XPath expression once and runs it from context nodes, answering with elements only.
 * The constructor leaves either a shared compiled query in query_ or a reason in error_, and
 * selection without a query finds nothing. SelectNode and SelectNodes go through the context's
 * GetNode and GetNodes, which come back to NodeAccess::SelectFirst and NodeAccess::Select here.
 */
#include "host/xml/WXPath.h"

#include "host/xml/WXmlNode.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

#include <exception>
#include <new>

struct WXPath::Query {
    explicit Query(const std::string& expression) : xpath(expression.c_str()) {}
    pugi::xpath_query xpath;
};

namespace {

bool IsElement(const pugi::xpath_node& n) {
    return !n.attribute() && n.node().type() == pugi::node_element;
}

} // namespace

WXPath::WXPath(std::wstring_view expression) : expression_(expression) {
    // Query passes a C string to pugixml, which would stop at the NUL and compile a shorter
    // expression than the one given.
    if (expression.find(L'\0') != std::wstring_view::npos) {
        error_ = L"NUL character in expression";
        return;
    }
    try {
        auto query = std::make_shared<const Query>(VlrXml::ToUtf8(expression));
        // When pugixml is built without exceptions, a bad expression shows up here as a query that
        // tests false; otherwise it throws and is caught below.
        if (!query->xpath)
            error_ = VlrXml::ToWide(query->xpath.result().description());
        else if (query->xpath.return_type() != pugi::xpath_type_node_set)
            error_ = L"expression does not select nodes";
        else
            query_ = std::move(query);
    } catch (const pugi::xpath_exception& e) {
        error_ = VlrXml::ToWide(e.what());
    } catch (const std::bad_alloc&) {
        error_ = L"out of memory";
    }
}

WXmlNode WXPath::SelectNode(const WXmlNode& context) const {
    return context.GetNode(*this);
}

std::vector<WXmlNode> WXPath::SelectNodes(const WXmlNode& context) const {
    return context.GetNodes(*this);
}

namespace VlrXml {

std::vector<pugi::xml_node> NodeAccess::Select(const WXPath& path, pugi::xml_node context) {
    std::vector<pugi::xml_node> elements;
    if (!path.query_ || !context)
        return elements;
    try {
        pugi::xpath_node_set found =
            path.query_->xpath.evaluate_node_set(pugi::xpath_node(context));
        // pugixml may return the set unsorted; sorting puts the results in document order, which
        // SelectFirst also relies on when it takes the front.
        found.sort();
        elements.reserve(found.size());
        for (const pugi::xpath_node& n : found)
            if (IsElement(n))
                elements.push_back(n.node());
    } catch (const std::exception&) {
        // Evaluation only fails for want of memory; the expression then selects nothing.
        elements.clear();
    }
    return elements;
}

pugi::xml_node NodeAccess::SelectFirst(const WXPath& path, pugi::xml_node context) {
    if (!path.query_ || !context)
        return {};
    try {
        const pugi::xpath_node first = path.query_->xpath.evaluate_node(pugi::xpath_node(context));
        // No hit at all also returns here, as an empty node, so the full evaluation below runs
        // only when a non-element came first.
        if (!first || IsElement(first))
            return first.node();
    } catch (const std::exception&) {
        return {};
    }
    // The first hit is an attribute or text: look on for the first element.
    const std::vector<pugi::xml_node> all = Select(path, context);
    return all.empty() ? pugi::xml_node() : all.front();
}

} // namespace VlrXml

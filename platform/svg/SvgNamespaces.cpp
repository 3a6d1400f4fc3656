/*
 * Keeps a stack of prefix bindings while a caller walks an XML tree, and answers from it which
 * elements are SVG and which attribute belongs to a given namespace. ReadDoctype has to come
 * before the first Enter, because entities are replaced at the moment a binding is pushed. Enter
 * comes before questions about an element, whose own declarations count for its name, and its
 * result goes to Leave once the children are done, so that scopes close in reverse order.
 */
#include "platform/svg/SvgNamespaces.h"

#include "platform/svg/SvgNumbers.h"

#include <cstring>

namespace velor::svg {
namespace {

/// The usual prefix of a namespace, taken when a file uses one without binding it.
std::string_view UsualPrefix(std::string_view ns) {
    if (ns == kXlinkNamespace)
        return "xlink";
    if (ns == kInkscapeNamespace)
        return "inkscape";
    if (ns == kSodipodiNamespace)
        return "sodipodi";
    return {};
}

// A name without a colon gets the empty prefix, the key under which Enter stores the default
// namespace.
std::pair<std::string_view, std::string_view> Split(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    if (colon == std::string_view::npos)
        return {{}, qualified};
    return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

} // namespace

void Namespaces::ReadDoctype(std::string_view doctype) {
    // <!ENTITY name "value"> or 'value'; parameter entities (%) and external ones (SYSTEM,
    // PUBLIC) are not namespace texts.
    std::size_t pos = 0;
    while ((pos = doctype.find("<!ENTITY", pos)) != std::string_view::npos) {
        pos += std::strlen("<!ENTITY");
        while (pos < doctype.size() && IsBlank(doctype[pos]))
            ++pos;
        if (pos < doctype.size() && doctype[pos] == '%')
            continue;
        const std::size_t nameStart = pos;
        while (pos < doctype.size() && !IsBlank(doctype[pos]) && doctype[pos] != '"' &&
               doctype[pos] != '\'' && doctype[pos] != '>')
            ++pos;
        const std::string_view name = doctype.substr(nameStart, pos - nameStart);
        while (pos < doctype.size() && IsBlank(doctype[pos]))
            ++pos;
        if (pos >= doctype.size() || (doctype[pos] != '"' && doctype[pos] != '\''))
            continue;
        const char quote = doctype[pos];
        const std::size_t end = doctype.find(quote, pos + 1);
        if (end == std::string_view::npos)
            break;
        // emplace leaves an existing entry alone, so the first declaration of a name wins, as XML
        // requires.
        if (!name.empty())
            entities_.emplace(std::string(name),
                              std::string(doctype.substr(pos + 1, end - pos - 1)));
        pos = end + 1;
    }
}

// Replaces only a value that is one whole reference: "&ns_svg;" looks up "ns_svg". The text found
// is not searched for further references, and an unknown entity leaves the value as it was, blanks
// included.
std::string Namespaces::Resolve(std::string_view uri) const {
    const std::string_view trimmed = Trim(uri);
    if (trimmed.size() > 2 && trimmed.front() == '&' && trimmed.back() == ';') {
        const auto it = entities_.find(trimmed.substr(1, trimmed.size() - 2));
        if (it != entities_.end())
            return it->second;
    }
    return std::string(uri);
}

std::size_t Namespaces::Enter(pugi::xml_node element) {
    std::size_t added = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (name == "xmlns") {
            // An empty xmlns is pushed too: it hides an outer default, so unprefixed elements
            // below it do not count as SVG.
            bindings_.emplace_back(std::string(), Resolve(a.value()));
            ++added;
        } else if (name.starts_with("xmlns:")) {
            bindings_.emplace_back(std::string(name.substr(6)), Resolve(a.value()));
            ++added;
        }
    }
    return added;
}

void Namespaces::Leave(std::size_t bindings) {
    bindings_.resize(bindings_.size() - bindings);
}

// Searches from the back, so the innermost binding of a prefix wins. The pointer leads into
// bindings_ and holds only until the next Enter or Leave.
const std::string* Namespaces::Find(std::string_view prefix) const {
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
        if (it->first == prefix)
            return &it->second;
    return nullptr;
}

std::string_view Namespaces::SvgName(pugi::xml_node element) const {
    const auto [prefix, local] = Split(element.name());
    const std::string* ns = Find(prefix);
    if (ns ? *ns == kSvgNamespace : prefix.empty() || prefix == "svg")
        return local;
    return {};
}

pugi::xml_attribute Namespaces::Attribute(pugi::xml_node element, std::string_view ns,
                                          std::string_view local) const {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const auto [prefix, name] = Split(a.name());
        // An attribute without a prefix is in no namespace, whatever the default is. Skipping it
        // also keeps the empty answer of UsualPrefix from matching anything below.
        if (prefix.empty() || name != local || prefix == "xmlns")
            continue;
        const std::string* bound = Find(prefix);
        if (bound ? *bound == ns : prefix == UsualPrefix(ns))
            return a;
    }
    return {};
}

} // namespace velor::svg

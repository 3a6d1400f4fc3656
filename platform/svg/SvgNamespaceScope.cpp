/*
 * Resolves prefixes of element and attribute names to namespace URIs, and finds or declares a
 * prefix for a given URI. At gathers the declarations of an element and its ancestors into one
 * map; Enter then adds those of a child as a reader goes down, and lookups try the entered
 * elements before the map. Scopes hold views into the tree, while PrefixAt may edit the tree by
 * adding a declaration.
 */
#include "platform/svg/SvgNamespaceScope.h"

namespace velor::svg {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// The prefix a declaration binds ("" for "xmlns"), or nullopt for another attribute.
std::optional<std::string_view> DeclaredPrefix(std::string_view name) {
    if (name == "xmlns")
        return std::string_view();
    if (name.starts_with("xmlns:"))
        return name.substr(6);
    return std::nullopt;
}

// Splits at the first colon; a name without one gets an empty prefix.
std::pair<std::string_view, std::string_view> Split(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {std::string_view(), name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

} // namespace

bool NamespaceScope::IsDeclaration(std::string_view attributeName) {
    return DeclaredPrefix(attributeName).has_value();
}

NamespaceScope NamespaceScope::At(pugi::xml_node element) {
    std::vector<pugi::xml_node> path;
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
        path.push_back(n);
    auto outer = std::make_shared<Map>();
    // Goes from the root inwards, so a nearer declaration of the same prefix overwrites the
    // farther one.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        for (const pugi::xml_attribute a : it->attributes())
            if (const auto prefix = DeclaredPrefix(a.name()))
                (*outer)[*prefix] = a.value();
    NamespaceScope scope;
    scope.outer_ = std::move(outer);
    return scope;
}

NamespaceScope NamespaceScope::Enter(pugi::xml_node child) const {
    // The copy shares the outer map and has its own inner list, so the parent scope stays as it
    // was and can be entered again for a sibling.
    NamespaceScope scope = *this;
    for (const pugi::xml_attribute a : child.attributes())
        if (const auto prefix = DeclaredPrefix(a.name()))
            scope.inner_.emplace_back(*prefix, a.value());
    return scope;
}

std::optional<std::string_view> NamespaceScope::Lookup(std::string_view prefix) const {
    if (prefix == "xml")
        return kXmlNamespace;
    // Searched from the back, because the last entries belong to the innermost element and hide
    // earlier ones for the same prefix.
    for (auto it = inner_.rbegin(); it != inner_.rend(); ++it)
        if (it->first == prefix)
            return it->second;
    if (auto it = outer_->find(prefix); it != outer_->end())
        return it->second;
    // With no default declaration in scope, the empty prefix still counts as bound, to no
    // namespace.
    if (prefix.empty())
        return std::string_view();
    return std::nullopt;
}

QualifiedName NamespaceScope::ElementName(pugi::xml_node element) const {
    const auto [prefix, local] = Split(element.name());
    const std::optional<std::string_view> uri = Lookup(prefix);
    // "xmlns:p=''" undeclares nothing in XML 1.0: an empty URI for a prefix is unbound.
    if (!uri || (!prefix.empty() && uri->empty()))
        return {std::string_view(), local, false};
    return {*uri, local, true};
}

QualifiedName NamespaceScope::AttributeName(pugi::xml_attribute attribute) const {
    const std::string_view name = attribute.name();
    if (IsDeclaration(name))
        return {kXmlnsNamespace, name, true};
    const auto [prefix, local] = Split(name);
    // Returns before Lookup, since the default namespace applies to elements but not to
    // attributes.
    if (prefix.empty())
        return {std::string_view(), local, true};
    const std::optional<std::string_view> uri = Lookup(prefix);
    if (!uri || uri->empty())
        return {std::string_view(), local, false};
    return {*uri, local, true};
}

std::string EffectsPrefixAt(pugi::xml_node element) {
    return PrefixAt(element, kEffectsNamespace, kEffectsPrefix);
}

std::string PrefixAt(pugi::xml_node element, std::string_view uri, std::string_view preferred) {
    const NamespaceScope scope = NamespaceScope::At(element);
    // A prefix already bound to the namespace, innermost first; the default namespace will not
    // do, as attributes need a prefix.
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
        for (const pugi::xml_attribute a : n.attributes()) {
            const auto prefix = DeclaredPrefix(a.name());
            // The Lookup check drops a prefix that an ancestor binds to uri but a nearer element
            // binds to something else.
            if (prefix && !prefix->empty() && a.value() == uri && scope.Lookup(*prefix) == uri)
                return std::string(*prefix);
        }
    std::string prefix(preferred);
    // Numbers start at 2: with "velor" taken, "velor2" is tried, then "velor3", until one is
    // unbound. Reusing a bound prefix would change the meaning of names already written with it.
    for (int n = 2; scope.Lookup(prefix); ++n)
        prefix = std::string(preferred) + std::to_string(n);
    // Edits the tree, so take the prefix before building a scope that is to see it.
    element.append_attribute(("xmlns:" + prefix).c_str()) = std::string(uri).c_str();
    return prefix;
}

std::string PrefixedName(std::string_view prefix, std::string_view local) {
    std::string name(prefix);
    if (!name.empty())
        name += ':';
    name += local;
    return name;
}

} // namespace velor::svg

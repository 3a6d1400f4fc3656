#pragma once

#include "platform/svg/SvgNamespaces.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velor::svg {

/// Where this editor keeps, inside an SVG filter, what SVG cannot say about an effects stack.
inline constexpr std::string_view kEffectsNamespace = "https://velor.example/ns/effects";
/// The prefix the effects namespace is declared with when nothing in scope binds it yet.
inline constexpr std::string_view kEffectsPrefix = "velorfx";

/// Where this editor keeps what SVG has no attribute for about an object (its bookmark).
inline constexpr std::string_view kDrawingNamespace = "https://velor.example/ns/drawing";
inline constexpr std::string_view kDrawingPrefix = "velor";

/// A name with its prefix resolved. An unbound prefix leaves bound false.
struct QualifiedName {
    std::string_view uri;
    std::string_view local;
    bool bound = true;

    bool Is(std::string_view u, std::string_view l) const {
        return bound && uri == u && local == l;
    }
};

/// The namespace declarations in scope at an element, to resolve the names in its subtree. Views
/// into the tree: valid while the tree is not edited.
class NamespaceScope {
public:
    /// What is in scope at element: its own declarations and its ancestors'.
    static NamespaceScope At(pugi::xml_node element);
    /// What is in scope at child, an element directly below this scope's element.
    NamespaceScope Enter(pugi::xml_node child) const;

    QualifiedName ElementName(pugi::xml_node element) const;
    /// An unprefixed attribute is in no namespace; "xmlns" and "xmlns:p" are declarations.
    QualifiedName AttributeName(pugi::xml_attribute attribute) const;
    /// The URI bound to prefix ("" the default namespace); nullopt when unbound.
    std::optional<std::string_view> Lookup(std::string_view prefix) const;
    /// Whether a name is a declaration ("xmlns", "xmlns:p").
    static bool IsDeclaration(std::string_view attributeName);

private:
    NamespaceScope() = default;
    using Map = std::unordered_map<std::string_view, std::string_view>;
    // Declarations of the elements from the root down: the first element's ancestry gathered in a
    // map (an outer declaration replaced by an inner one), shared by the scopes entered from it,
    // then a short list per entered element.
    std::shared_ptr<const Map> outer_;
    std::vector<std::pair<std::string_view, std::string_view>> inner_;
};

/// The prefix under which the effects namespace can be used at element: one bound to it in
/// scope, else kEffectsPrefix (or the first of "velorfx2", "velorfx3", ... that is unbound),
/// which is then declared on element.
std::string EffectsPrefixAt(pugi::xml_node element);
/// The same for any namespace: a prefix bound to uri in scope, else preferred (or preferred2, ...
/// when that is bound to something else), declared on element.
std::string PrefixAt(pugi::xml_node element, std::string_view uri, std::string_view preferred);

/// The element name "prefix:local", or "local" for an empty prefix.
std::string PrefixedName(std::string_view prefix, std::string_view local);

} // namespace velor::svg

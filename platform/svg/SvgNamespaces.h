#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velor::svg {

inline constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
inline constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
inline constexpr std::string_view kInkscapeNamespace =
    "http://www.inkscape.org/namespaces/inkscape";
inline constexpr std::string_view kSodipodiNamespace =
    "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";

/// The namespaces in scope during a walk of the tree, which pugixml leaves to its user. An element
/// is SVG when its prefix (or the default) is bound to the SVG namespace, or when nothing binds it:
/// many files have a root `<svg>` with no namespace at all. A binding to an entity ("&ns_svg;",
/// as one export tool writes) takes the text the document's internal subset gives that entity;
/// no entity is expanded anywhere else.
class Namespaces {
public:
    /// The internal entities of the document's DOCTYPE (pugixml keeps its text when asked).
    void ReadDoctype(std::string_view doctype);

    /// Binds the namespaces element declares; answers how many, for Leave.
    std::size_t Enter(pugi::xml_node element);
    void Leave(std::size_t bindings);

    /// The local name of an SVG element; empty for an element of another namespace.
    std::string_view SvgName(pugi::xml_node element) const;
    /// The attribute of that namespace and local name; a prefix that nothing binds is taken for
    /// its usual namespace ("xlink", "inkscape", "sodipodi").
    pugi::xml_attribute Attribute(pugi::xml_node element, std::string_view ns,
                                  std::string_view local) const;

private:
    /// The namespace bound to prefix ("" for the default); null when nothing binds it.
    const std::string* Find(std::string_view prefix) const;
    std::string Resolve(std::string_view uri) const;

    std::vector<std::pair<std::string, std::string>> bindings_;
    std::map<std::string, std::string, std::less<>> entities_;
};

} // namespace velor::svg

/*
 * Pulls the single reference out of a filter property's value and finds the colour interpolation a
 * filter inherits, in two functions that share no state.
 */
#include "platform/svg/SvgFilterUse.h"

#include "platform/svg/SvgNumbers.h"
#include "platform/svg/SvgStyle.h"

namespace velor::svg {

std::optional<std::string_view> FilterReference(std::string_view value) {
    value = Trim(value);
    if (!value.starts_with("url(") || !value.ends_with(')'))
        return std::nullopt;
    // Leaves out the four opening characters and the closing bracket: "url(#a)" has 7, so 2 are
    // kept from index 4, giving "#a".
    std::string_view inside = Trim(value.substr(4, value.size() - 5));
    // A second url or a filter function after the first: the list is more than one filter.
    if (inside.find_first_of("()") != std::string_view::npos)
        return std::nullopt;
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'')) {
        if (inside.back() != inside.front())
            return std::nullopt;
        inside = inside.substr(1, inside.size() - 2);
    }
    if (inside.empty())
        return std::nullopt;
    // Still a view into the caller's text, so it must not outlive that.
    return inside;
}

std::string InheritedColourInterpolation(pugi::xml_node filter) {
    for (pugi::xml_node n = filter.parent(); n && n.type() == pugi::node_element; n = n.parent())
        if (const auto value = ElementStyle(n).Get("color-interpolation-filters");
            value && *value != "inherit")
            return std::string(*value);
    return "linearRGB";
}

} // namespace velor::svg

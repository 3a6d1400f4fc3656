#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace velor::svg {

/// The properties an element sets itself: the declarations of its `style` attribute, which win,
/// then its presentation attributes (`fill="red"`). Style sheets (`<style>`, `class`) are not
/// applied. The views point into the element's attributes: the tree must not change meanwhile.
class ElementStyle {
public:
    explicit ElementStyle(pugi::xml_node element);

    /// The property's value as written, without blanks around it or "!important"; nullopt when
    /// the element does not set it. "inherit" is answered as written.
    std::optional<std::string_view> Get(std::string_view property) const;

private:
    pugi::xml_node element_;
    std::vector<std::pair<std::string_view, std::string_view>> declarations_;
};

/// The declarations of a `style` attribute in order ("fill:red; stroke : blue"), names and values
/// trimmed; a declaration without a colon or a name is left out, as CSS drops it.
std::vector<std::pair<std::string_view, std::string_view>> ParseDeclarations(std::string_view text);

} // namespace velor::svg

#pragma once

#include <pugixml.hpp>

namespace velor::svg {

/// Calls visit(node) for every element at or below root, in document order, without recursion: a
/// file's nesting is not limited where this runs.
template <typename Visit> void ForEachElement(pugi::xml_node root, Visit&& visit) {
    for (pugi::xml_node n = root; n;) {
        if (n.type() == pugi::node_element)
            visit(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling())
            n = n.parent();
        n = (n && n != root) ? n.next_sibling() : pugi::xml_node();
    }
}

} // namespace velor::svg

#pragma once

#include "host/styles/PropertyKey.h"

#include <initializer_list>
#include <vector>

namespace Styles {

/// Where a property or substyle lives below a style: the keys from the style down.
using PropertyPath = std::vector<PropertyKey>;

/// The path of one key directly below a style.
inline PropertyPath MakePath(const PropertyKey& key) {
    return PropertyPath{key};
}
/// The path through several keys, outermost first.
inline PropertyPath MakePath(std::initializer_list<PropertyKey> keys) {
    return PropertyPath(keys);
}

} // namespace Styles

#pragma once

#include "host/styles/PropertyKey.h"

namespace velor {

class Node;

/// A category is active when the object's style sets it: a substyle with content; for the effects
/// stack (bit: the key's category bit), at least one effect that is not marked deleted.
bool ActiveByStyle(const Node& node, const Styles::PropertyKey& key, int bit);

} // namespace velor

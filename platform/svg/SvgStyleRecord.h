#pragma once

#include "host/styles/Style.h"
#include "platform/svg/SvgNamespaceScope.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

namespace velor::svg {

/// A style's properties and substyles written as elements of the effects namespace, each value
/// with its C++ type, so that it reads back as the same value:
///
///     <velorfx:property name="Radius" type="int" value="3"/>
///     <velorfx:substyle key="Curve" name="Tone curve"> ... </velorfx:substyle>
///
/// Types: bool, int, unsigned, int64, uint64, double, float, text (wide), bytes (narrow).

/// Appends the record of style below element (prefix: the effects namespace's). A value of another
/// type has no written form and is left out; answers how many were.
std::size_t WriteStyleRecord(const Styles::Style& style, pugi::xml_node element,
                             std::string_view prefix);

/// Whether a child element (named in scope) is an item of a record.
bool IsStyleRecordItem(const QualifiedName& name);

/// Reads one item of a record into style; scope is the item's own. False when it is malformed, is
/// named twice, or nests substyles deeper than the record allows.
bool ReadStyleRecordItem(pugi::xml_node item, const NamespaceScope& scope, Styles::Style& style);

} // namespace velor::svg

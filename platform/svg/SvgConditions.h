#pragma once

#include <pugixml.hpp>

namespace velor::svg {

/// Whether an element's conditions hold, as a `switch` asks of its children: no extension is
/// supported (any requiredExtensions fails), required features are taken as present (as SVG 2
/// does) unless the list is empty, and systemLanguage must name English ("en", "en-GB").
bool ConditionsHold(pugi::xml_node element);

} // namespace velor::svg

#pragma once

#include <2geom/affine.h>

#include <optional>
#include <string_view>

namespace velor::svg {

/// The affine map of an SVG transform list ("translate(10) rotate(45 5 5)"), the first listed
/// applied last, as 2geom composes them (a point times the result). nullopt for text that is no
/// transform list; an empty list is the identity.
std::optional<Geom::Affine> ParseTransform(std::string_view text);

} // namespace velor::svg

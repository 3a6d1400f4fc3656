#pragma once

#include "dockermodel/RandomSource.h"

#include <nlohmann/json.hpp>

namespace dockermodel {

/// A drawing file's JSON (docs/drawing-format.md) made from the choices: layers that may be
/// locked or hidden; objects of many kinds, some locked or hidden, some in groups; styles with
/// stacks of 0 to several effects (known and unknown types, the two upper-class types, hidden
/// and deleted effects, tied and missing z-indices, effects that never become rows, stacking data
/// left without its effect); web links and bookmarks; and a first selection.
nlohmann::json RandomDrawing(RandomSource& random);

} // namespace dockermodel

#pragma once

#include <2geom/curve.h>
#include <2geom/pathvector.h>
#include <2geom/rect.h>

namespace velor::svg {

/// Whether every point that defines the curve (end points, control points, an arc's centre and
/// radii) is a finite number.
bool IsFinite(const Geom::Curve& curve);

/// The exact box of paths (through the extremes of their curves and arcs). Paths that reach
/// beyond any drawing (past 10^12 of a unit, where the box is cut to the drawing's range anyway)
/// are measured by their control points instead: near the limits of a double, 2geom's exact
/// bounds recurse without end.
Geom::OptRect ExactBox(const Geom::PathVector& paths);

} // namespace velor::svg

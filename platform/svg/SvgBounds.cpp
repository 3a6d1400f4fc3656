/*
 * Checks that curves have finite coordinates and measures paths. The box of the control points is
 * cheap and encloses the exact one, so it decides whether the exact one is worked out at all.
 */
#include "platform/svg/SvgBounds.h"

#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>

#include <cmath>

namespace velor::svg {
namespace {

constexpr double kFar = 1e12;

bool IsFinite(Geom::Point p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

bool IsFinite(const Geom::Curve& curve) {
    if (const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve)) {
        for (unsigned i = 0; i < bezier->size(); ++i)
            if (!IsFinite(bezier->controlPoint(i)))
                return false;
        return true;
    }
    if (const auto* arc = dynamic_cast<const Geom::EllipticalArc*>(&curve))
        return IsFinite(arc->initialPoint()) && IsFinite(arc->finalPoint()) &&
               IsFinite(arc->center()) && IsFinite(arc->rays());
    // Other kinds of curve are judged by their end points alone.
    return IsFinite(curve.initialPoint()) && IsFinite(curve.finalPoint());
}

Geom::OptRect ExactBox(const Geom::PathVector& paths) {
    const Geom::OptRect fast = paths.boundsFast();
    if (!fast)
        return fast;
    // A NaN edge fails these comparisons as well and so keeps the fast box.
    const bool near = std::fabs(fast->left()) <= kFar && std::fabs(fast->right()) <= kFar &&
                      std::fabs(fast->top()) <= kFar && std::fabs(fast->bottom()) <= kFar;
    return near ? paths.boundsExact() : fast;
}

} // namespace velor::svg

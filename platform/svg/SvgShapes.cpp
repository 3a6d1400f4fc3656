/*
 * Turns SVG shape elements into 2geom outlines in user units. ShapeOutline picks the branch by
 * element name, reads the numbers through LengthAttribute or Points, and builds the path with a
 * PathBuilder, while path data goes to 2geom's own parser. An empty optional means failure with
 * the reason in the caller's problem string; an empty PathVector means a usable element with
 * nothing to draw.
 */
#include "platform/svg/SvgShapes.h"

#include "platform/svg/SvgBounds.h"
#include "platform/svg/SvgLength.h"
#include "platform/svg/SvgNumbers.h"

#include <2geom/exception.h>
#include <2geom/path-sink.h>
#include <2geom/svg-path-parser.h>

#include <cmath>

namespace velor::svg {

// An absent attribute gives the fallback and leaves problem alone; one that is present but
// unusable gives nullopt and sets problem. axis is 0 for x, 1 for y, and anything else for lengths
// with no direction, such as a radius.
std::optional<double> LengthAttribute(pugi::xml_node element, const char* name, int axis,
                                      const LengthContext& lengths, double fallback,
                                      std::string& problem) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a)
        return fallback;
    const auto length = ParseLength(a.value());
    if (!length) {
        problem = std::string("'") + name + "' is not a length";
        return std::nullopt;
    }
    // The directionless reference is the viewport diagonal over the square root of 2: 300 by 400
    // gives 500 / 1.414, about 353.6, and a square viewport gives its side.
    const double reference =
        axis == 0   ? lengths.viewport.x()
        : axis == 1 ? lengths.viewport.y()
                    : std::hypot(lengths.viewport.x(), lengths.viewport.y()) / std::sqrt(2.0);
    const double value = length->Pixels(lengths.fontSize, reference);
    // Checked after conversion, so a product that overflows is caught as well.
    if (!std::isfinite(value)) {
        problem = std::string("'") + name + "' is out of range";
        return std::nullopt;
    }
    return value;
}

namespace {

// Two half arcs, because an SVG arc whose start and end coincide draws nothing.
Geom::PathVector Ellipse(double cx, double cy, double rx, double ry) {
    Geom::PathBuilder b;
    b.moveTo(Geom::Point(cx + rx, cy));
    b.arcTo(rx, ry, 0, false, true, Geom::Point(cx - rx, cy));
    b.arcTo(rx, ry, 0, false, true, Geom::Point(cx + rx, cy));
    b.closePath();
    b.flush();
    return b.peek();
}

std::optional<Geom::PathVector> Points(pugi::xml_node element, bool closed, std::string& problem) {
    NumberScanner scan(element.attribute("points").value());
    Geom::PathBuilder b;
    bool first = true;
    while (true) {
        const auto x = scan.Next();
        // Next gives no value both at the end and on bad input; Failed tells them apart after the
        // loop.
        if (!x)
            break;
        const auto y = scan.Next();
        if (!y)
            break; // an odd number: the last one is dropped
        if (!std::isfinite(*x) || !std::isfinite(*y)) {
            problem = "'points' are out of range";
            return std::nullopt;
        }
        if (first)
            b.moveTo(Geom::Point(*x, *y));
        else
            b.lineTo(Geom::Point(*x, *y));
        first = false;
    }
    // Bad text rejects the whole list, including points already added.
    if (scan.Failed()) {
        problem = "'points' holds something that is not a number";
        return std::nullopt;
    }
    if (closed && !first)
        b.closePath();
    // Commits a path that is still open; without it peek would miss a polyline.
    b.flush();
    return b.peek();
}

} // namespace

std::optional<Geom::PathVector> ShapeOutline(std::string_view name, pugi::xml_node element,
                                             const LengthContext& lengths, std::string& problem) {
    // Missing attributes count as 0, so a rect without a width ends up as an empty outline, not an
    // error.
    const auto length = [&](const char* attribute, int axis) {
        return LengthAttribute(element, attribute, axis, lengths, 0.0, problem);
    };
    if (name == "rect") {
        // All four are read before the check, so with several bad ones problem names the last.
        const auto x = length("x", 0), y = length("y", 1), w = length("width", 0),
                   h = length("height", 1);
        if (!x || !y || !w || !h)
            return std::nullopt;
        if (*w <= 0 || *h <= 0)
            return Geom::PathVector();
        Geom::PathBuilder b;
        b.moveTo(Geom::Point(*x, *y));
        b.lineTo(Geom::Point(*x + *w, *y));
        b.lineTo(Geom::Point(*x + *w, *y + *h));
        b.lineTo(Geom::Point(*x, *y + *h));
        b.closePath();
        b.flush();
        return b.peek();
    }
    if (name == "circle" || name == "ellipse") {
        const auto cx = length("cx", 0), cy = length("cy", 1);
        // A circle reuses one radius for both directions, which keeps it round in a viewport that
        // is not square.
        const auto rx = name == "circle" ? length("r", 2) : length("rx", 0);
        const auto ry = name == "circle" ? rx : length("ry", 1);
        if (!cx || !cy || !rx || !ry)
            return std::nullopt;
        if (*rx <= 0 || *ry <= 0)
            return Geom::PathVector();
        return Ellipse(*cx, *cy, *rx, *ry);
    }
    if (name == "line") {
        const auto x1 = length("x1", 0), y1 = length("y1", 1), x2 = length("x2", 0),
                   y2 = length("y2", 1);
        if (!x1 || !y1 || !x2 || !y2)
            return std::nullopt;
        Geom::PathBuilder b;
        b.moveTo(Geom::Point(*x1, *y1));
        b.lineTo(Geom::Point(*x2, *y2));
        b.flush();
        return b.peek();
    }
    if (name == "polyline" || name == "polygon")
        return Points(element, name == "polygon", problem);
    if (name == "path") {
        const char* d = element.attribute("d").value();
        try {
            Geom::PathVector paths = Geom::parse_svg_path(d);
            // Text that parses can still yield infinite coordinates, so each curve is checked.
            for (const Geom::Path& path : paths)
                for (const Geom::Curve& curve : path)
                    if (!IsFinite(curve)) {
                        problem = "the path data is out of range";
                        return std::nullopt;
                    }
            // Must precede the std::exception handler, which would otherwise catch this derived
            // type too.
            return paths;
        } catch (const Geom::SVGPathParseError&) {
            problem = "the path data is malformed";
        } catch (const std::exception& e) {
            problem = std::string("the path data cannot be used: ") + e.what();
        }
        return std::nullopt;
    }
    problem = "not a shape";
    return std::nullopt;
}

} // namespace velor::svg

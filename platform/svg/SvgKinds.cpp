#include "platform/svg/SvgKinds.h"

#include <array>

namespace velor::svg {
namespace {

struct Row {
    std::string_view element;
    ElementKind kind;
};

constexpr ElementKind Object(std::string_view fileKind) {
    return {ElementRole::Object, fileKind};
}
constexpr ElementKind kSilent{ElementRole::Silent, {}};

// One row per element the reader knows; the file kinds are those of the platform's table.
constexpr auto kRows = std::to_array<Row>({
    {"rect", Object("rectangle")},
    {"circle", Object("ellipse")},
    {"ellipse", Object("ellipse")},
    {"path", Object("curve")},
    {"line", Object("curve")},
    {"polyline", Object("curve")},
    {"polygon", Object("polygon")},
    {"text", Object("artisticText")},
    {"flowRoot", Object("paragraphText")},
    {"image", Object("bitmap")},
    {"g", Object("group")},
    // A nested viewport, and the conditional group holding its first child that applies.
    {"svg", Object("group")},
    {"switch", Object("group")},
    {"use", Object("symbol")},
    {"a", {ElementRole::Transparent, {}}},
    // Definitions and what only definitions or other elements use.
    {"defs", kSilent},
    {"symbol", kSilent},
    {"clipPath", kSilent},
    {"mask", kSilent},
    {"pattern", kSilent},
    {"marker", kSilent},
    {"linearGradient", kSilent},
    {"radialGradient", kSilent},
    {"meshgradient", kSilent},
    {"solidcolor", kSilent},
    {"filter", kSilent},
    {"font", kSilent},
    {"font-face", kSilent},
    {"color-profile", kSilent},
    {"cursor", kSilent},
    {"view", kSilent},
    // Documents' metadata, scripts and style sheets.
    {"metadata", kSilent},
    {"title", kSilent},
    {"desc", kSilent},
    {"style", kSilent},
    {"script", kSilent},
    // Animation, which a still drawing does not play.
    {"animate", kSilent},
    {"animateColor", kSilent},
    {"animateMotion", kSilent},
    {"animateTransform", kSilent},
    {"set", kSilent},
});

} // namespace

ElementKind KindOfElement(std::string_view localName) {
    for (const Row& row : kRows)
        if (row.element == localName)
            return row.kind;
    return {ElementRole::Unknown, {}};
}

} // namespace velor::svg

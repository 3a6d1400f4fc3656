#pragma once

#include <string_view>

namespace velor::svg {

/// What the reader does with an SVG element found among the drawing's content.
enum class ElementRole {
    /// An object of the kind named by the row's file kind ("rectangle").
    Object,
    /// Not drawn where it stands (definitions, metadata, style sheets, animation): kept, no
    /// object, no warning.
    Silent,
    /// Its children stand in its place (an `a`: they carry its link).
    Transparent,
    /// No kind the editor knows: kept, counted in a warning.
    Unknown,
};

struct ElementKind {
    ElementRole role;
    /// For an object: the kind of the platform's table (ObjectKinds) it becomes.
    std::string_view fileKind;
};

/// The role of an SVG element by its local name. A `text` with a wrapping area is paragraph text,
/// which the reader decides from its properties.
ElementKind KindOfElement(std::string_view localName);

} // namespace velor::svg

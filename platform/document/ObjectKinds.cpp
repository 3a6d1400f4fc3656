#include "platform/document/ObjectKinds.h"

#include "platform/styles/CategoryBits.h"

#include <array>
#include <limits>

namespace velor {
namespace {

using enum ::StyleCategory; // Category; clang 14 takes no alias here

/// A row's code that matches every code.
constexpr std::uint32_t kAny = std::numeric_limits<std::uint32_t>::max();

enum class Star : std::uint8_t { Any, Star, ComplexStar };

struct KindRow {
    /// The drawing files' "kind"; empty for a row no file names (its codes come from another row).
    std::string_view fileKind;
    std::uint32_t classCode;
    /// kAny: every type; a file kind of such a row has type 0.
    std::uint32_t typeCode;
    Star star;
    const wchar_t* name;
    const wchar_t* plural;
    std::uint32_t categories;
    bool text;
};

constexpr std::uint32_t kShape =
    Bit(Fill) | Bit(Outline) | Bit(Transparency) | Bit(Halo) | Bit(Effects);

// The first row that fits an object is its kind. A polygon is told apart by its star data; a
// class-1 object of no listed type, and an object of no listed class, fall to the last rows. A
// group's categories are its members'.
constexpr auto kRows = std::to_array<KindRow>({
    {"control", ClassCode::Control, kAny, Star::Any, L"Control", L"Controls",
     Bit(Fill) | Bit(Outline), false},
    {"connector", ClassCode::Connector, kAny, Star::Any, L"Connector", L"Connectors",
     Bit(Fill) | Bit(Outline), false},
    {"symbol", ClassCode::Symbol, kAny, Star::Any, L"Symbol", L"Symbols",
     Bit(Transparency) | Bit(Effects), false},
    {"rectangle", ClassCode::Drawing, TypeCode::Rectangle, Star::Any, L"Rectangle", L"Rectangles",
     kShape, false},
    {"ellipse", ClassCode::Drawing, TypeCode::Ellipse, Star::Any, L"Ellipse", L"Ellipses", kShape,
     false},
    {"curve", ClassCode::Drawing, TypeCode::Curve, Star::Any, L"Curve", L"Curves", kShape, false},
    {"artisticText", ClassCode::Drawing, TypeCode::ArtisticText, Star::Any, L"Artistic Text",
     L"Artistic Texts", kShape | Bit(Character), true},
    {"bitmap", ClassCode::Drawing, TypeCode::Bitmap, Star::Any, L"Bitmap", L"Bitmaps",
     Bit(Outline) | Bit(Transparency) | Bit(Effects), false},
    {"paragraphText", ClassCode::Drawing, TypeCode::ParagraphText, Star::Any, L"Paragraph Text",
     L"Paragraph Texts", kShape | Bit(Character) | Bit(Paragraph) | Bit(Frame), true},
    {"group", ClassCode::Drawing, TypeCode::Group, Star::Any, L"Group", L"Groups", 0, false},
    {"ole", ClassCode::Drawing, TypeCode::Ole, Star::Any, L"OLE Object", L"OLE Objects",
     Bit(Transparency), false},
    {"", ClassCode::Drawing, TypeCode::Polygon, Star::Star, L"Star", L"Stars", kShape, false},
    {"", ClassCode::Drawing, TypeCode::Polygon, Star::ComplexStar, L"Complex Star",
     L"Complex Stars", kShape, false},
    {"polygon", ClassCode::Drawing, TypeCode::Polygon, Star::Any, L"Polygon", L"Polygons", kShape,
     false},
    {"guideline", ClassCode::Drawing, TypeCode::Guideline, Star::Any, L"Guideline", L"Guidelines",
     Bit(Outline), false},
    {"table", ClassCode::Drawing, TypeCode::Table, Star::Any, L"Table", L"Tables",
     Bit(Fill) | Bit(Outline) | Bit(Transparency) | Bit(Character) | Bit(Paragraph), false},
    {"dimension", ClassCode::Drawing, TypeCode::Dimension, Star::Any, L"Dimension", L"Dimensions",
     Bit(Outline) | Bit(Transparency) | Bit(Character), false},
    {"blend", ClassCode::Drawing, TypeCode::Blend, Star::Any, L"Blend Group", L"Blend Groups",
     kShape, false},
    {"contour", ClassCode::Drawing, TypeCode::Contour, Star::Any, L"Contour Group",
     L"Contour Groups", kShape, false},
    {"", ClassCode::Drawing, kAny, Star::Any, L"Object", L"Objects", 0, false},
    {"", kAny, kAny, Star::Any, L"Unknown Object", L"Unknown Objects", 0, false},
});

bool Fits(std::uint32_t row, std::uint32_t code) {
    return row == kAny || row == code;
}

const KindRow& RowOf(std::uint32_t classCode, std::uint32_t typeCode, bool star, bool complexStar) {
    for (const KindRow& row : kRows)
        if (Fits(row.classCode, classCode) && Fits(row.typeCode, typeCode) &&
            (row.star == Star::Any || (row.star == Star::Star ? star : complexStar)))
            return row;
    return kRows.back(); // never reached: the last row takes every object
}

} // namespace

std::optional<ObjectCodes> CodesOfFileKind(std::string_view kind) {
    for (const KindRow& row : kRows)
        if (!row.fileKind.empty() && row.fileKind == kind)
            return ObjectCodes{row.classCode, row.typeCode == kAny ? 0 : row.typeCode};
    return std::nullopt;
}

std::uint32_t DefaultApplicableCategories(std::uint32_t classCode, std::uint32_t typeCode) {
    return RowOf(classCode, typeCode, false, false).categories;
}

std::wstring KindName(std::uint32_t classCode, std::uint32_t typeCode, bool star, bool complexStar,
                      bool plural) {
    const KindRow& row = RowOf(classCode, typeCode, star, complexStar);
    return plural ? row.plural : row.name;
}

bool IsTextType(std::uint32_t classCode, std::uint32_t typeCode) {
    return RowOf(classCode, typeCode, false, false).text;
}

} // namespace velor

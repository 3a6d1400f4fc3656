#include "platform/document/ObjectKinds.h"

#include "platform/styles/CategoryBits.h"

namespace velor {

std::uint32_t DefaultApplicableCategories(std::uint32_t classCode, std::uint32_t typeCode) {
    using enum Category;
    const std::uint32_t shape =
        Bit(Fill) | Bit(Outline) | Bit(Transparency) | Bit(Halo) | Bit(Effects);
    switch (classCode) {
    case ClassCode::Drawing:
        break;
    case ClassCode::Control:
    case ClassCode::Connector:
        return Bit(Fill) | Bit(Outline);
    case ClassCode::Symbol:
        return Bit(Transparency) | Bit(Effects);
    default:
        return 0;
    }
    switch (typeCode) {
    case TypeCode::Rectangle:
    case TypeCode::Ellipse:
    case TypeCode::Curve:
    case TypeCode::Polygon:
    case TypeCode::Blend:
    case TypeCode::Contour:
        return shape;
    case TypeCode::ArtisticText:
        return shape | Bit(Character);
    case TypeCode::ParagraphText:
        return shape | Bit(Character) | Bit(Paragraph) | Bit(Frame);
    case TypeCode::Bitmap:
        return Bit(Outline) | Bit(Transparency) | Bit(Effects);
    case TypeCode::Ole:
        return Bit(Transparency);
    case TypeCode::Guideline:
        return Bit(Outline);
    case TypeCode::Table:
        return Bit(Fill) | Bit(Outline) | Bit(Transparency) | Bit(Character) | Bit(Paragraph);
    case TypeCode::Dimension:
        return Bit(Outline) | Bit(Transparency) | Bit(Character);
    default:
        // A group's categories are its members'.
        return 0;
    }
}

std::wstring KindName(std::uint32_t classCode, std::uint32_t typeCode, bool star, bool complexStar,
                      bool plural) {
    auto name = [plural](const wchar_t* one, const wchar_t* many) {
        return std::wstring(plural ? many : one);
    };
    switch (classCode) {
    case ClassCode::Drawing:
        break;
    case ClassCode::Control:
        return name(L"Control", L"Controls");
    case ClassCode::Connector:
        return name(L"Connector", L"Connectors");
    case ClassCode::Symbol:
        return name(L"Symbol", L"Symbols");
    default:
        return name(L"Unknown Object", L"Unknown Objects");
    }
    switch (typeCode) {
    case TypeCode::Rectangle:
        return name(L"Rectangle", L"Rectangles");
    case TypeCode::Ellipse:
        return name(L"Ellipse", L"Ellipses");
    case TypeCode::Curve:
        return name(L"Curve", L"Curves");
    case TypeCode::ArtisticText:
        return name(L"Artistic Text", L"Artistic Texts");
    case TypeCode::Bitmap:
        return name(L"Bitmap", L"Bitmaps");
    case TypeCode::ParagraphText:
        return name(L"Paragraph Text", L"Paragraph Texts");
    case TypeCode::Group:
        return name(L"Group", L"Groups");
    case TypeCode::Ole:
        return name(L"OLE Object", L"OLE Objects");
    case TypeCode::Polygon:
        if (star)
            return name(L"Star", L"Stars");
        if (complexStar)
            return name(L"Complex Star", L"Complex Stars");
        return name(L"Polygon", L"Polygons");
    case TypeCode::Guideline:
        return name(L"Guideline", L"Guidelines");
    case TypeCode::Table:
        return name(L"Table", L"Tables");
    case TypeCode::Dimension:
        return name(L"Dimension", L"Dimensions");
    case TypeCode::Blend:
        return name(L"Blend Group", L"Blend Groups");
    case TypeCode::Contour:
        return name(L"Contour Group", L"Contour Groups");
    default:
        return name(L"Object", L"Objects");
    }
}

bool IsTextType(std::uint32_t classCode, std::uint32_t typeCode) {
    return classCode == ClassCode::Drawing &&
           (typeCode == TypeCode::ArtisticText || typeCode == TypeCode::ParagraphText);
}

} // namespace velor

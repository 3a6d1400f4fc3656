#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velor {

/// Class codes of drawing objects.
namespace ClassCode {
inline constexpr std::uint32_t Unknown = 0;
inline constexpr std::uint32_t Drawing = 1;
inline constexpr std::uint32_t Control = 2;
inline constexpr std::uint32_t Connector = 3;
inline constexpr std::uint32_t Symbol = 4;
} // namespace ClassCode

/// Type codes of class-1 objects.
namespace TypeCode {
inline constexpr std::uint32_t Rectangle = 1;
inline constexpr std::uint32_t Ellipse = 2;
inline constexpr std::uint32_t Curve = 3;
inline constexpr std::uint32_t ArtisticText = 4;
inline constexpr std::uint32_t Bitmap = 5;
inline constexpr std::uint32_t ParagraphText = 6;
inline constexpr std::uint32_t Group = 7;
inline constexpr std::uint32_t Ole = 10;
inline constexpr std::uint32_t Polygon = 20;
inline constexpr std::uint32_t Guideline = 22;
inline constexpr std::uint32_t Table = 32;
inline constexpr std::uint32_t Dimension = 37;
inline constexpr std::uint32_t Blend = 38;
inline constexpr std::uint32_t Contour = 39;
} // namespace TypeCode

// The kinds of object are one table (ObjectKinds.cpp): a new kind is one row there.

/// An object's class and type codes.
struct ObjectCodes {
    std::uint32_t classCode;
    std::uint32_t typeCode;
};

/// The codes of a drawing file's "kind" ("rectangle", "symbol", ...); nullopt for an unknown kind.
std::optional<ObjectCodes> CodesOfFileKind(std::string_view kind);

/// The category mask an object of these codes gets when its drawing does not state one.
std::uint32_t DefaultApplicableCategories(std::uint32_t classCode, std::uint32_t typeCode);

/// The kind's name for the user ("Rectangle", "Rectangles"); polygons by their star data.
std::wstring KindName(std::uint32_t classCode, std::uint32_t typeCode, bool star, bool complexStar,
                      bool plural);

/// Whether objects of these codes are text (artistic or paragraph text).
bool IsTextType(std::uint32_t classCode, std::uint32_t typeCode);

} // namespace velor

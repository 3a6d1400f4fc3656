/*
 * Reads lengths such as "3.5mm" and converts them to pixels at 96 to the inch. Parsing keeps the
 * number and unit as written; conversion comes later, when the caller can supply the font size and
 * the percentage base that relative units need.
 */
#include "platform/svg/SvgLength.h"

#include "platform/svg/SvgNumbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace velor::svg {
namespace {

struct UnitName {
    std::string_view name;
    LengthUnit unit;
};

constexpr std::array<UnitName, 10> kUnits{{
    {"px", LengthUnit::Px},
    {"pt", LengthUnit::Pt},
    {"pc", LengthUnit::Pc},
    {"mm", LengthUnit::Mm},
    {"cm", LengthUnit::Cm},
    {"in", LengthUnit::In},
    {"q", LengthUnit::Q},
    {"em", LengthUnit::Em},
    {"ex", LengthUnit::Ex},
    {"%", LengthUnit::Percent},
}};

} // namespace

double PixelsPerUnit(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::None:
    case LengthUnit::Px:
        return 1.0;
    case LengthUnit::Pt:
        // 72 points make an inch, so 12pt is 12 * 96 / 72 = 16 pixels.
        return 96.0 / 72.0;
    case LengthUnit::Pc:
        return 96.0 / 6.0;
    case LengthUnit::Mm:
        return 96.0 / 25.4;
    case LengthUnit::Cm:
        return 96.0 / 2.54;
    case LengthUnit::In:
        return 96.0;
    // A Q is a quarter of a millimetre.
    case LengthUnit::Q:
        return 96.0 / 25.4 / 4.0;
    case LengthUnit::Em:
    case LengthUnit::Ex:
    case LengthUnit::Percent:
        break;
    }
    // Relative units end here; Length::Pixels handles them before it asks for a factor.
    return 0.0;
}

double Length::Pixels(double fontSize, double percentOf) const {
    switch (unit) {
    case LengthUnit::Em:
        return value * fontSize;
    case LengthUnit::Ex:
        return value * fontSize / 2;
    case LengthUnit::Percent:
        return value * percentOf / 100.0;
    default:
        return value * PixelsPerUnit(unit);
    }
}

std::optional<Length> ParseLength(std::string_view text) {
    NumberScanner scan(Trim(text));
    const auto value = scan.Next();
    if (!value)
        return std::nullopt;
    std::string unit(scan.Rest());
    // The table holds lower case names, so "3.5MM" matches "mm"; a leftover that equals no table
    // entry makes the whole text no length.
    std::transform(unit.begin(), unit.end(), unit.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (unit.empty())
        return Length{*value, LengthUnit::None};
    for (const UnitName& u : kUnits)
        if (u.name == unit)
            return Length{*value, u.unit};
    return std::nullopt;
}

} // namespace velor::svg

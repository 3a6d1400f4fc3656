#pragma once

#include <cstdint>
#include <string>

/// Document coordinates count tenths of a micrometre: 254,000 to the inch.
inline constexpr double kDocUnitsPerInch = 254000.0;

/// The length units of rulers and measurements.
enum class UNIT_CODE : std::int32_t {
    Inches = 0,
    Millimeters = 1,
    Picas = 2,
    Points = 3,
    Centimeters = 4,
    Pixels = 5,
    Feet = 6,
    Meters = 7,
    Kilometers = 8,
    Miles = 9,
    Yards = 10,
    Ciceros = 11,
    Didots = 12,
};

/// The forms of a unit's name.
enum UNIT_NAME_FORM : std::int32_t {
    UNIT_NAME_PLURAL = 0,       // "inches"
    UNIT_NAME_SINGULAR = 1,     // "inch"
    UNIT_NAME_TITLE = 2,        // "Inches"
    UNIT_NAME_SYMBOL = 3,       // "\""
    UNIT_NAME_ABBREVIATION = 4, // "in"
};

/// The unit's name in the form given; an unknown form gives the abbreviation, an unknown unit
/// empty text.
std::wstring UNITGetUnitAsString(UNIT_CODE unit, std::int32_t form);

/// value, a length in document units, in the unit, as a number with that many decimals ("12.70").
/// resolution is the pixels per inch used when the unit is Pixels. An unknown unit gives empty
/// text.
std::wstring UNITConvToUnitAndString(double value, UNIT_CODE unit, double resolution,
                                     std::int32_t decimals);
/// The same text written over out, for a caller that formats often and keeps one buffer.
void UNITConvToUnitAndString(double value, UNIT_CODE unit, double resolution, std::int32_t decimals,
                             std::wstring& out);

/// value, a length in document units, in the unit.
double UNITConvert(double value, UNIT_CODE unit, double resolution);

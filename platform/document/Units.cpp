/*
 * Converts lengths from document units to a given unit and writes them as text. The table kUnits
 * holds each unit's size and names, Find looks a unit up, and Convert does the arithmetic for both
 * the numeric and the text functions. They differ in how they report an unknown unit: the number
 * is 0.0, the text is empty.
 */
#include "host/units/Units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <string_view>

namespace {

struct UnitInfo {
    UNIT_CODE code;
    double docUnits; // document units in one unit; 0 for pixels (by resolution)
    // Picked by position from the form argument: plural, singular, capitalised plural, then two
    // short forms.
    std::array<std::wstring_view, 5> names;
};

constexpr double kInch = kDocUnitsPerInch;
// The millimetre row has 10000 document units, so 0.376065 mm comes to 3760.65.
constexpr double kDidot = 3760.65; // 0.376065 mm

constexpr std::array<UnitInfo, 13> kUnits = {{
    {UNIT_CODE::Inches, kInch, {L"inches", L"inch", L"Inches", L"\"", L"in"}},
    {UNIT_CODE::Millimeters,
     10000.0,
     {L"millimeters", L"millimeter", L"Millimeters", L"mm", L"mm"}},
    {UNIT_CODE::Picas, kInch / 6, {L"picas", L"pica", L"Picas", L"p", L"pc"}},
    {UNIT_CODE::Points, kInch / 72, {L"points", L"point", L"Points", L"pt", L"pt"}},
    {UNIT_CODE::Centimeters,
     100000.0,
     {L"centimeters", L"centimeter", L"Centimeters", L"cm", L"cm"}},
    {UNIT_CODE::Pixels, 0.0, {L"pixels", L"pixel", L"Pixels", L"px", L"px"}},
    {UNIT_CODE::Feet, kInch * 12, {L"feet", L"foot", L"Feet", L"'", L"ft"}},
    {UNIT_CODE::Meters, 1e7, {L"meters", L"meter", L"Meters", L"m", L"m"}},
    {UNIT_CODE::Kilometers, 1e10, {L"kilometers", L"kilometer", L"Kilometers", L"km", L"km"}},
    {UNIT_CODE::Miles, kInch * 63360, {L"miles", L"mile", L"Miles", L"mi", L"mi"}},
    {UNIT_CODE::Yards, kInch * 36, {L"yards", L"yard", L"Yards", L"yd", L"yd"}},
    {UNIT_CODE::Ciceros, kDidot * 12, {L"ciceros", L"cicero", L"Ciceros", L"c", L"c"}},
    {UNIT_CODE::Didots, kDidot, {L"didots", L"didot", L"Didots", L"dd", L"dd"}},
}};

const UnitInfo* Find(UNIT_CODE unit) {
    auto it = std::find_if(kUnits.begin(), kUnits.end(),
                           [unit](const UnitInfo& u) { return u.code == unit; });
    return it == kUnits.end() ? nullptr : &*it;
}

std::optional<double> Convert(double value, UNIT_CODE unit, double resolution) {
    const UnitInfo* info = Find(unit);
    if (!info)
        return std::nullopt;
    // An exact comparison works because 0.0 is a marker written in the table, not a computed
    // value. It also keeps pixels away from the division below.
    if (info->docUnits == 0.0) {
        // A document without a pixel resolution counts screen pixels.
        const double ppi = resolution > 0 ? resolution : 96.0;
        // A value of kInch at 96 pixels per inch gives 96.
        return value * ppi / kInch;
    }
    return value / info->docUnits;
}

} // namespace

std::wstring UNITGetUnitAsString(UNIT_CODE unit, std::int32_t form) {
    const UnitInfo* info = Find(unit);
    if (!info)
        return {};
    // A form outside the five names falls back to the abbreviation instead of reading past the
    // array.
    const auto index = form >= 0 && form < 5 ? form : UNIT_NAME_ABBREVIATION;
    return std::wstring(info->names[index]);
}

double UNITConvert(double value, UNIT_CODE unit, double resolution) {
    return Convert(value, unit, resolution).value_or(0.0);
}

std::wstring UNITConvToUnitAndString(double value, UNIT_CODE unit, double resolution,
                                     std::int32_t decimals) {
    std::wstring text;
    UNITConvToUnitAndString(value, unit, resolution, decimals, text);
    return text;
}

void UNITConvToUnitAndString(double value, UNIT_CODE unit, double resolution, std::int32_t decimals,
                             std::wstring& out) {
    out.clear();
    const auto converted = Convert(value, unit, resolution);
    // The output is already cleared, so an unknown unit, a NaN or an infinity leaves an empty
    // string.
    if (!converted || !std::isfinite(*converted))
        return;
    // Keeps the index inside the table of powers, which ends at ten places.
    const int places = std::clamp(decimals, 0, 10);
    // Exact powers of ten, read rather than computed with pow on every number.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                              1e6, 1e7, 1e8, 1e9, 1e10};
    const double scale = kPowersOfTen[places];
    // The value as a whole number of last-place steps, halves rounded away from zero. 12345 units
    // in millimetres with 2 decimals are 1.2345, then 123 steps, written as "1.23".
    const double steps = std::round(*converted * scale);
    // Below 2^52 steps the rounded number's binary value lies within half a step of its whole
    // number of steps, so its fixed-point text is that number with the point set in: written as
    // integers, without the floating-point formatter and its tables.
    if (std::abs(steps) < 0x1p52) {
        const auto magnitude = static_cast<std::uint64_t>(std::abs(steps));
        const auto unitSteps = static_cast<std::uint64_t>(scale);
        // Tested after rounding: -0.001 with 2 decimals rounds to negative zero, which is not
        // below 0, so the text is "0.00" without a minus sign.
        if (steps < 0)
            out += L'-';
        const fmt::format_int whole(magnitude / unitSteps);
        out.append(whole.data(), whole.data() + whole.size());
        if (places > 0) {
            const fmt::format_int fraction(magnitude % unitSteps);
            out += L'.';
            // Restores the leading zeros an integer loses: 105 steps at 2 decimals split into 1
            // and 5, giving "1.05". The remainder is below the scale, so it never has more digits
            // than places and the subtraction cannot wrap.
            out.append(static_cast<std::size_t>(places) - fraction.size(), L'0');
            out.append(fraction.data(), fraction.data() + fraction.size());
        }
        return;
    }
    const std::string text = fmt::format("{:.{}f}", steps / scale, places);
    // The formatted number is plain ASCII, so widening it character by character is enough.
    out.assign(text.begin(), text.end());
}

/*
 * Checks the conversion of document lengths to text and the names of units. Lengths are in tenths
 * of a micrometre, so 254000 make an inch and 10000 a millimetre. The texts are checked first
 * against fixed strings, then over many values against a reference formatter, for both the
 * overload that returns a string and the one that fills a caller's buffer.
 */
#include "host/units/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string>

namespace {

struct Conversion {
    double docUnits;
    UNIT_CODE unit;
    double resolution;
    int decimals;
    const wchar_t* text;
};

TEST(Units, ConvertDocumentLengthsToTextInTheUnit) {
    // Half an inch, 127000, at resolution 0 gives 48 pixels, so 96 per inch stands in for a
    // missing resolution. A length of -1 is -0.0001 mm and must print as 0.00 without a minus
    // sign.
    const Conversion cases[] = {
        {254000, UNIT_CODE::Inches, 96, 2, L"1.00"},
        {254000, UNIT_CODE::Millimeters, 96, 2, L"25.40"},
        {254000, UNIT_CODE::Points, 96, 1, L"72.0"},
        {254000, UNIT_CODE::Picas, 96, 0, L"6"},
        {254000, UNIT_CODE::Pixels, 299, 2, L"299.00"},
        {127000, UNIT_CODE::Pixels, 0, 0, L"48"},
        {-1, UNIT_CODE::Millimeters, 96, 2, L"0.00"},
        {-254000, UNIT_CODE::Centimeters, 96, 3, L"-2.540"},
        {3048000, UNIT_CODE::Feet, 96, 2, L"1.00"},
        {254000, static_cast<UNIT_CODE>(99), 96, 2, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UNITConvToUnitAndString(c.docUnits, c.unit, c.resolution, c.decimals), c.text)
            << static_cast<int>(c.unit) << " " << c.docUnits;
}

/// The text as the floating-point formatter writes the rounded length.
std::wstring FormattedAsFloat(double value, UNIT_CODE unit, double resolution, int decimals) {
    const double converted = UNITConvert(value, unit, resolution);
    if (!std::isfinite(converted))
        return {};
    // The caller's -1 becomes 0 places and its 11 and 12 become 10.
    const int places = std::clamp(decimals, 0, 10);
    const double scale = std::pow(10.0, places);
    double rounded = std::round(converted * scale) / scale;
    // Negative zero compares equal to zero, so this assignment drops its sign, which the formatter
    // would print.
    if (rounded == 0.0)
        rounded = 0.0;
    const std::string text = fmt::format("{:.{}f}", rounded, places);
    return {text.begin(), text.end()};
}

TEST(Units, TextIntoABufferIsTheFloatFormattersText) {
    const double mm = 10000.0;
    // At two decimals 50 units are 0.005 mm, a rounding tie, and 49.9999 lies just below it.
    // 4503599627370496 is 2^52, from where a double has no fraction, and 9007199254740993 is 2^53
    // + 1, which a double cannot hold.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             49.9999,
                             50.0,
                             -50.0,
                             125.0,
                             1.005 * mm,
                             2.675 * mm,
                             -0.004 * mm,
                             -0.005 * mm,
                             123456789.123,
                             -987654321.5,
                             4503599627370495.0,
                             4503599627370496.0,
                             9007199254740993.0,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    // Starts longer than the short results, so an old tail left behind would show.
    std::wstring buffer = L"an earlier text, longer than any of these";
    for (const double value : values)
        for (int decimals = -1; decimals <= 12; ++decimals)
            for (const UNIT_CODE unit : {UNIT_CODE::Millimeters, UNIT_CODE::Pixels}) {
                const std::wstring expected = FormattedAsFloat(value, unit, 299, decimals);
                UNITConvToUnitAndString(value, unit, 299, decimals, buffer);
                EXPECT_EQ(buffer, expected) << value << " with " << decimals << " decimals";
                EXPECT_EQ(UNITConvToUnitAndString(value, unit, 299, decimals), expected);
            }
    // Nothing to write: the buffer is emptied.
    UNITConvToUnitAndString(1.0, static_cast<UNIT_CODE>(99), 96, 2, buffer);
    EXPECT_EQ(buffer, L"");
    // Filled again, as the call before has already emptied it.
    buffer = L"x";
    UNITConvToUnitAndString(std::nan(""), UNIT_CODE::Inches, 96, 2, buffer);
    EXPECT_EQ(buffer, L"");
}

TEST(Units, NamesInTheirForms) {
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Inches, UNIT_NAME_ABBREVIATION), L"in");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Millimeters, UNIT_NAME_ABBREVIATION), L"mm");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Inches, UNIT_NAME_PLURAL), L"inches");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Feet, UNIT_NAME_SINGULAR), L"foot");
    // An unknown form still gives the short name, while an unknown unit gives an empty text.
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Points, 77), L"pt");
    EXPECT_EQ(UNITGetUnitAsString(static_cast<UNIT_CODE>(-3), 4), L"");
}

} // namespace

#include "host/units/Units.h"

#include <gtest/gtest.h>

namespace {

struct Conversion {
    double docUnits;
    UNIT_CODE unit;
    double resolution;
    int decimals;
    const wchar_t* text;
};

TEST(Units, ConvertDocumentLengthsToTextInTheUnit) {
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

TEST(Units, NamesInTheirForms) {
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Inches, UNIT_NAME_ABBREVIATION), L"in");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Millimeters, UNIT_NAME_ABBREVIATION), L"mm");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Inches, UNIT_NAME_PLURAL), L"inches");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Feet, UNIT_NAME_SINGULAR), L"foot");
    EXPECT_EQ(UNITGetUnitAsString(UNIT_CODE::Points, 77), L"pt");
    EXPECT_EQ(UNITGetUnitAsString(static_cast<UNIT_CODE>(-3), 4), L"");
}

} // namespace

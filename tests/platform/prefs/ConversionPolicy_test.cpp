/*
 * Pins the conversions of bool and int32 preferences to and from text and 32-bit numbers, both
 * through the static functions and through the forms that take and return an Any. Text must match
 * exactly, or BadConversion is thrown.
 */
#include "host/prefs/ConversionPolicy.h"
#include "host/prefs/PrefExceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>

namespace {

using VlrPref::Detail::BadConversion;
using BoolPolicy = VlrPref::Detail::ConversionPolicy<bool>;
using IntPolicy = VlrPref::Detail::ConversionPolicy<std::int32_t>;

TEST(BoolConversionPolicyTest, TextIsExactlyOneOrZero) {
    EXPECT_EQ(BoolPolicy::ToText(true), L"1");
    EXPECT_EQ(BoolPolicy::ToText(false), L"0");
    EXPECT_TRUE(BoolPolicy::FromText(L"1"));
    EXPECT_FALSE(BoolPolicy::FromText(L"0"));

    // The last entry has two characters, a one and a null, and its length is given so that the
    // null is part of the text. A conversion that stopped at the null would accept it.
    const std::wstring refused[] = {
        L"true", L"false", L"01",  L" 1",   L"1 ",  L"",   L"2",
        L"-1",   L"+1",    L"1\n", L"TRUE", L"yes", L"00", std::wstring(L"1\0", 2)};
    for (const auto& text : refused)
        EXPECT_THROW(BoolPolicy::FromText(text), BadConversion) << text;
}

TEST(BoolConversionPolicyTest, NumbersAndCopies) {
    EXPECT_EQ(BoolPolicy::ToNumber(true), 1U);
    EXPECT_EQ(BoolPolicy::ToNumber(false), 0U);
    EXPECT_FALSE(BoolPolicy::FromNumber(0));
    // Any number but zero is true. Looking only at the low byte would turn 0x80000000 into false.
    for (std::uint32_t n : {1U, 2U, 0x80000000U, std::numeric_limits<std::uint32_t>::max()})
        EXPECT_TRUE(BoolPolicy::FromNumber(n));

    const BoolPolicy policy;
    const auto copy = policy.Copy();
    ASSERT_NE(copy, nullptr);
    // The cast checks that the copy is of the policy's own type.
    EXPECT_NE(dynamic_cast<const BoolPolicy*>(copy.get()), nullptr);
    EXPECT_EQ(copy->ValueType(), runtime_type::of<bool>());
}

TEST(BoolConversionPolicyTest, TypeErasedFormsCheckTheType) {
    const BoolPolicy policy;
    EXPECT_EQ(policy.ValueToText(VlrUtils::Any(true)), L"1");
    EXPECT_EQ(policy.TextToValue(L"0").Get<bool>(), false);
    EXPECT_EQ(policy.ValueToNumber(VlrUtils::Any(true)), 1U);
    EXPECT_TRUE(policy.NumberToValue(7).Get<bool>());
    // The Any holds an int, which is not converted to bool.
    EXPECT_THROW(policy.ValueToText(VlrUtils::Any(1)), std::bad_cast);
    EXPECT_THROW(policy.TextToValue(L"true"), BadConversion);
}

TEST(IntConversionPolicyTest, DecimalTextOnly) {
    const struct {
        const wchar_t* text;
        std::int32_t value;
    } accepted[] = {{L"0", 0},
                    {L"1", 1},
                    {L"-12", -12},
                    {L"2147483647", 2147483647},
                    {L"-2147483648", std::numeric_limits<std::int32_t>::min()}};
    // Each pair is checked in both directions, including both ends of the range; one step past
    // either end is refused below.
    for (const auto& c : accepted) {
        EXPECT_EQ(IntPolicy::FromText(c.text), c.value) << c.text;
        EXPECT_EQ(IntPolicy::ToText(c.value), c.text);
    }
    for (const wchar_t* text : {L"", L"-", L"+1", L" 1", L"1 ", L"1.0", L"0x10", L"2147483648",
                                L"-2147483649", L"99999999999999999999", L"1e3", L"١"})
        EXPECT_THROW(IntPolicy::FromText(text), BadConversion) << text;
    // The 32 bits are kept as they are, so -1 becomes 0xFFFFFFFF and comes back as -1.
    EXPECT_EQ(IntPolicy::ToNumber(-1), 0xFFFFFFFFU);
    EXPECT_EQ(IntPolicy::FromNumber(0xFFFFFFFFU), -1);
}

} // namespace

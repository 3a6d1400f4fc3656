/*
 * Converts text to doubles and back and holds the two directions to each other. Tables of strings
 * go through ParseSvgNumber and ParseSvgNumberList, where nullopt stands for refused input and an
 * empty list is still a result. FormatSvgNumber is checked by giving its text to ParseSvgNumber
 * again. The comparisons are exact, with no tolerance, so a single lost bit fails.
 */
#include "platform/svg/SvgNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using velor::svg::FormatSvgNumber;
using velor::svg::ParseSvgNumber;
using velor::svg::ParseSvgNumberList;

namespace {

TEST(SvgNumbers, ReadsSvgNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : {
             Case{"3", 3},
             Case{" -1.5 ", -1.5},
             Case{"+.5", 0.5},
             Case{"1e3", 1000},
             Case{"2.5E-1", 0.25},
             Case{"\t\n0\r", 0},
             Case{"", std::nullopt},
             Case{" ", std::nullopt},
             Case{"1.", std::nullopt},
             Case{".", std::nullopt},
             Case{"-", std::nullopt},
             Case{"1e", std::nullopt},
             Case{"1px", std::nullopt},
             Case{"nan", std::nullopt},
             Case{"inf", std::nullopt},
             Case{"-infinity", std::nullopt},
             Case{"0x10", std::nullopt},
             Case{"1e999", std::nullopt},
             Case{"1,5", std::nullopt},
             Case{"1 2", std::nullopt},
             Case{"--1", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSvgNumber(c.text), c.value);
    }
}

TEST(SvgNumbers, ReadsListsSeparatedByBlanksOrOneComma) {
    using List = std::optional<std::vector<double>>;
    struct Case {
        const char* text;
        List value;
    };
    // The list is read with a bound of 2, so "1 2 3" is refused for its third number though its
    // syntax is fine. "1-2" is refused because a sign alone does not separate numbers here.
    for (const Case& c : {
             Case{"1 0", List{{1, 0}}},
             Case{"1,0", List{{1, 0}}},
             Case{" 1 ,\t0 ", List{{1, 0}}},
             Case{"", List{std::vector<double>{}}},
             Case{"1,,0", std::nullopt},
             Case{"1,", std::nullopt},
             Case{",1", std::nullopt},
             Case{"1-2", std::nullopt},
             Case{"1 x", std::nullopt},
             Case{"1 2 3", std::nullopt},
             Case{"1 1e400", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSvgNumberList(c.text, 2), c.value);
    }
}

TEST(SvgNumbers, ALongListStopsAtItsBound) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "1 ";
    EXPECT_EQ(ParseSvgNumberList(text, 20), std::nullopt);
    EXPECT_EQ(ParseSvgNumberList(text, 100000)->size(), 100000u);
}

TEST(SvgNumbers, FormattedNumbersReadBackExactly) {
    // 1.0 / 3 and 0.1 have no finite binary form and need enough digits to come back as the same
    // double; denorm_min and max are the ends of the range, where rounding would give zero or
    // infinity.
    for (const double v :
         {0.0, 1.0, -1.0, 0.1, 1.0 / 3, 1e-7, 123456789.125, 1e300, -2.5e-300,
          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(v);
        const std::string text = FormatSvgNumber(v);
        EXPECT_EQ(ParseSvgNumber(text), v) << text;
    }
    // Compared as text because 0.0 == -0.0 holds for doubles, so the loop above could not tell
    // whether the sign was dropped.
    EXPECT_EQ(FormatSvgNumber(-0.0), "0");
    EXPECT_EQ(FormatSvgNumber(3), "3");
}

} // namespace

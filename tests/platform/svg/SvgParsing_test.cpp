// The small languages inside SVG attributes: lengths, number lists, transform lists, viewBoxes,
// style declarations and base64.
#include "platform/svg/Base64.h"
#include "platform/svg/SvgLength.h"
#include "platform/svg/SvgNumbers.h"
#include "platform/svg/SvgStyle.h"
#include "platform/svg/SvgTransform.h"
#include "platform/svg/SvgViewport.h"

#include <2geom/point.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace svg = velor::svg;

namespace {

TEST(SvgParsing, LengthsInEveryUnit) {
    struct Case {
        const char* text;
        double pixels; // at a font size of 10 and 200 for 100 %
    };
    // The absolute units are one inch written differently, hence 96 pixels: 72pt, 6pc, 25.4mm, and
    // 101.6Q at a quarter of a millimetre each. The relative ones use the arguments of Pixels:
    // 1.5em is 1.5 * 10, 2ex takes half the font size per ex, and 50% is half of 200. Units are
    // read in either case, as "-3MM" shows.
    const Case cases[] = {{"12", 12},
                          {" 12px ", 12},
                          {"72pt", 96},
                          {"6pc", 96},
                          {"25.4mm", 96},
                          {"2.54cm", 96},
                          {"1in", 96},
                          {"101.6Q", 96},
                          {"1.5em", 15},
                          {"2ex", 10},
                          {"50%", 100},
                          {"+.5e1", 5},
                          {"-3MM", -3 * 96 / 25.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto length = svg::ParseLength(c.text);
        ASSERT_TRUE(length);
        EXPECT_NEAR(length->Pixels(10, 200), c.pixels, 1e-9);
    }
    // "12 px" fails although blanks around the whole length are accepted: the unit must follow its
    // number directly.
    for (const char* bad : {"", "px", "12 px", "12furlongs", "1..2", "inf", "nan"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(svg::ParseLength(bad));
    }
}

TEST(SvgParsing, NumberListsRunTogetherAsSvgWritesThem) {
    // A number ends where the next character cannot continue it. In "30-40.5.5" the sign starts
    // -40.5 and the second point starts .5; in "1e2-1E-1" the first minus starts a new number,
    // while the one after E belongs to the exponent.
    EXPECT_THAT(svg::ParseNumberList("10,20 30-40.5.5 1e2-1E-1 ,7").value(),
                ::testing::ElementsAre(10, 20, 30, -40.5, .5, 100, -0.1, 7));
    EXPECT_FALSE(svg::ParseNumberList("1 2 x"));
    EXPECT_FALSE(svg::ParseNumberList("1,,2"));
}

TEST(SvgParsing, TransformListsApplyTheLastFunctionFirst) {
    struct Case {
        const char* text;
        Geom::Point in, out;
    };
    // Order matters in the two mixed cases. With "translate(10 20) scale(2)" the point (1, 1) is
    // first doubled to (2, 2), then moved to (12, 22); the other way round it moves to (11, 21)
    // and doubles to (22, 42). For "matrix(1 2 3 4 5 6)" x is 1 + 3 + 5 = 9 and y is 2 + 4 + 6 =
    // 12.
    const Case cases[] = {
        {"", {3, 4}, {3, 4}},
        {"translate(10)", {1, 1}, {11, 1}},
        {"translate(10 20) scale(2)", {1, 1}, {12, 22}},
        {"scale(2) translate(10 20)", {1, 1}, {22, 42}},
        {"scale(2,3)", {1, 1}, {2, 3}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(90 10 10)", {20, 10}, {10, 20}},
        {"skewX(45)", {0, 1}, {1, 1}},
        {"skewY(45)", {1, 0}, {1, 1}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        {" translate( 1 , 2 ) , scale( 3 ) ", {1, 1}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto map = svg::ParseTransform(c.text);
        ASSERT_TRUE(map);
        // 2geom multiplies a point from the left, as a row vector, so the point comes before the
        // map.
        const Geom::Point p = c.in * *map;
        EXPECT_NEAR(p.x(), c.out.x(), 1e-9);
        EXPECT_NEAR(p.y(), c.out.y(), 1e-9);
    }
    // The argument count is checked per function: rotate takes one or three numbers but not two,
    // and matrix needs six.
    for (const char* bad : {"translate", "translate(1", "rotate(1 2)", "matrix(1 2 3)", "scale()",
                            "twist(3)", "translate(1)x", "scale(1 2 3 4 5 6 7)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(svg::ParseTransform(bad));
    }
}

TEST(SvgParsing, ViewBoxesAndTheirAlignment) {
    EXPECT_FALSE(svg::ParseViewBox("0 0 0 10"));
    EXPECT_FALSE(svg::ParseViewBox("0 0 -1 10"));
    EXPECT_FALSE(svg::ParseViewBox("0 0 10"));
    const svg::ViewBox box = svg::ParseViewBox("10,10 100 50").value();
    struct Case {
        const char* align;
        Geom::Point corner; // where the box's top left lands in a 200 x 200 viewport
        Geom::Point far;    // and its bottom right
    };
    // The box is 100 x 50, so it fits at scale 2 and covers at scale 4. Meeting gives 200 x 100
    // and leaves 100 of height to share out: 50 above when centred, 0 for YMin, 100 for YMax.
    // Slicing gives 400 x 200, whose extra width of 200 hangs over by 100 on either side. "none"
    // scales x by 2 and y by 4. An empty value behaves as xMidYMid meet.
    const Case cases[] = {
        {"", {0, 50}, {200, 150}},
        {"xMinYMin", {0, 0}, {200, 100}},
        {"xMaxYMax meet", {0, 100}, {200, 200}},
        {"xMidYMid slice", {-100, 0}, {300, 200}},
        {"none", {0, 0}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const Geom::Affine map = svg::ViewBoxTransform(box, 200, 200, c.align);
        // The box starts at (10, 10), so its far corner is (110, 60); an origin away from zero
        // shows that the map takes it off before scaling.
        const Geom::Point a = Geom::Point(10, 10) * map, b = Geom::Point(110, 60) * map;
        EXPECT_NEAR(a.x(), c.corner.x(), 1e-9);
        EXPECT_NEAR(a.y(), c.corner.y(), 1e-9);
        EXPECT_NEAR(b.x(), c.far.x(), 1e-9);
        EXPECT_NEAR(b.y(), c.far.y(), 1e-9);
    }
}

TEST(SvgParsing, StyleDeclarations) {
    const auto d = svg::ParseDeclarations(
        "fill: red ; stroke:url(data:image/png;base64,AA==) ; broken; :x; opacity:.5 !important;");
    // "broken" has no colon and ":x" no name, so both are dropped without spoiling their
    // neighbours. The semicolon inside url(...) does not end its declaration, and "!important" is
    // not part of the value.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], (std::pair<std::string_view, std::string_view>("fill", "red")));
    EXPECT_EQ(d[1].second, "url(data:image/png;base64,AA==)");
    EXPECT_EQ(d[2], (std::pair<std::string_view, std::string_view>("opacity", ".5")));
}

TEST(SvgParsing, Base64) {
    // A line break within the data is skipped, as long embedded images are often wrapped.
    EXPECT_THAT(svg::DecodeBase64("aGVs\nbG8=").value(),
                ::testing::ElementsAre('h', 'e', 'l', 'l', 'o'));
    // Missing padding at the end is accepted, but below, "aG=k" is refused because data follows
    // the padding.
    EXPECT_THAT(svg::DecodeBase64("aGk").value(), ::testing::ElementsAre('h', 'i'));
    EXPECT_FALSE(svg::DecodeBase64("a*b"));
    EXPECT_FALSE(svg::DecodeBase64("aG=k"));
    // The test vectors of RFC 4648, and bytes of every value back as they went.
    const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                      {"f", "Zg=="},
                                                                      {"fo", "Zm8="},
                                                                      {"foo", "Zm9v"},
                                                                      {"foob", "Zm9vYg=="},
                                                                      {"fooba", "Zm9vYmE="},
                                                                      {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(svg::EncodeBase64(bytes), encoded) << plain;
    }
    // All 256 byte values in one run, so the whole alphabet is used. As 256 is 85 * 3 + 1, the
    // last group holds a single byte and the padded ending is covered as well.
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(255 - i));
    EXPECT_EQ(svg::DecodeBase64(svg::EncodeBase64(all)).value(), all);
}

} // namespace

/*
 * Checks how an SVG filter element is turned into a list of effect rows. Read wraps a filter's
 * content in a small document and runs the reader on it; Rows flattens the result into plain
 * structs, and ExpectRows compares them with the rows a case expects. Reading is all or nothing:
 * one primitive, link or record that is not understood leaves the filter unrecognised, with a
 * reason and no rows. The cases cover filters written by other programs, the editor's own records,
 * colour space, input chaining, very large input and the choice of row keys.
 */
#include "platform/effects/EffectStack.h"
#include "platform/svg/SvgFilterReader.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

using velor::svg::ReadSvgFilter;
using velor::svg::SvgEffectRow;
using velor::svg::SvgFilterRead;
using velor::svg::SvgFilterReadOptions;

namespace {

// Read's default attribute. Without it a filter works in linear RGB, and a blur or an invert would
// be refused whatever its numbers.
constexpr const char* kSrgb = R"(color-interpolation-filters="sRGB")";

// Reads the filter of a small SVG document: <filter id="f" ATTRIBUTES>CONTENT</filter>.
SvgFilterRead Read(const std::string& content, const std::string& attributes = kSrgb,
                   const SvgFilterReadOptions& options = {}) {
    // The root binds the SVG namespace as the default and the velorfx prefix, so content can use
    // both without declaring them. Prefixes such as o: or x: stay unbound unless a case declares
    // them, and some cases rely on that.
    const std::string text =
        R"(<svg xmlns="http://www.w3.org/2000/svg" )"
        R"(xmlns:velorfx="https://velor.example/ns/effects"><defs><filter id="f" )" +
        attributes + ">" + content + "</filter></defs></svg>";
    // doc is destroyed on return, so the result must not point into it. The default parse options
    // drop comments and blank text, so the reader does not meet those nodes.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str())) << text;
    return ReadSvgFilter(doc.child("svg").child("defs").child("filter"), options);
}

// A row as a case spells it out. visible defaults to true, so only hidden rows have to say so.
struct Row {
    std::wstring key;
    int type;
    std::map<std::wstring, double> settings;
    bool visible = true;
};

// The rows' keys, types, visibility and number settings (every property but the type).
std::vector<Row> Rows(const SvgFilterRead& read) {
    std::vector<Row> rows;
    for (const SvgEffectRow& r : read.rows) {
        Row row{r.key, r.Type(), {}, r.visible};
        for (const auto& [key, value] : r.style->Properties()) {
            // The type is already compared through Row::type; left in settings, each case would
            // have to list it twice.
            if (key == velor::fx::EffectTypeKey())
                continue;
            // A whole setting may be stored as int and one with a fraction as double. Both end up
            // as double here, so a case can write 4 without caring which it is. Whatever is not an
            // int is asked for as a double.
            row.settings[key.GetString()] =
                value.Is<int>() ? value.Get<int>() : value.Get<double>();
        }
        // The key is held twice, on the row and as the style's category name, and the two have to
        // agree.
        EXPECT_EQ(r.style->GetCategoryName().Text(), r.key);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A failed ASSERT returns from this helper only; the calling test goes on with its next step.
void ExpectRows(const SvgFilterRead& read, const std::vector<Row>& expected) {
    ASSERT_TRUE(read.recognised) << read.reason;
    const std::vector<Row> rows = Rows(read);
    // The loop indexes both lists with i, so their lengths have to match first.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].visible, expected[i].visible);
        // Maps compare exactly, in names as well as values: a setting the reader adds or leaves
        // out fails, and so does 49.9999 in place of 50.
        EXPECT_EQ(rows[i].settings, expected[i].settings);
    }
}

// The table 1 0 runs in a straight line from 1 down to 0, which is 1 - x. The opening tag is 21
// characters long and has to stay first and free of attributes, because cases put their own in its
// place with kInvert.substr(21).
const std::string kInvert = R"(<feComponentTransfer><feFuncR type="table" tableValues="1 0"/>)"
                            R"(<feFuncG type="table" tableValues="1 0"/>)"
                            R"(<feFuncB type="table" tableValues="1 0"/></feComponentTransfer>)";

// These filters carry none of the editor's marks, so the effect has to be found from the numbers
// alone. Different spellings give the same row: an invert may be a table, a line with slope -1 and
// intercept 1, or a colour matrix. Rows keep the order of the primitives, and a second invert gets
// the key Invert2.
TEST(SvgFilterReader, EachFormOfAnotherProgramIsItsRow) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<Row> rows;
    };
    // Settings are worked back from the primitive. Sepia at half mixes equal parts of original and
    // sepia, so the first coefficient is 0.5 + 0.5 * 0.393 = 0.6965 and Amount is 50. Slope 1.2
    // with intercept 0 fits contrast 20 about mid-grey plus brightness 10: 1.2 * (x - 0.5) + 0.5 +
    // 0.1 = 1.2 * x. A missing dy is recorded as Vertical 0, while a hue rotation records Hue
    // alone.
    const std::vector<Case> cases = {
        {"blur",
         R"(<feGaussianBlur stdDeviation="2.5"/>)",
         {{L"GaussianBlur", 47, {{L"Radius", 2.5}}}}},
        {"blur, two equal deviations",
         R"(<feGaussianBlur stdDeviation="4, 4" edgeMode="none"/>)",
         {{L"GaussianBlur", 47, {{L"Radius", 4}}}}},
        {"invert by tables", kInvert, {{L"Invert", 139, {}}}},
        {"invert by lines, alpha kept",
         R"(<feComponentTransfer><feFuncA type="identity"/>)"
         R"(<feFuncB type="linear" slope="-1" intercept="1"/>)"
         R"(<feFuncG type="table" tableValues="1,0"/>)"
         R"(<feFuncR type="linear" slope="-1.0" intercept="1e0"/></feComponentTransfer>)",
         {{L"Invert", 139, {}}}},
        {"grey scale", R"(<feColorMatrix type="saturate" values="0"/>)", {{L"Grayscale", 51, {}}}},
        {"sepia, three decimals",
         R"(<feColorMatrix type="matrix" values="0.393 0.769 0.189 0 0 0.349 0.686 0.168 0 0 )"
         R"(0.272 0.534 0.131 0 0 0 0 0 1 0"/>)",
         {{L"Sepia", 98, {{L"Amount", 100}}}}},
        {"sepia at half, rounded elsewhere",
         R"(<feColorMatrix values="0.6965 0.3845 0.0945 0 0 0.1745 0.843 0.084 0 0 )"
         R"(0.136 0.267 0.5655 0 0 0 0 0 1 0"/>)",
         {{L"Sepia", 98, {{L"Amount", 50}}}}},
        {"brightness and contrast",
         R"(<feComponentTransfer><feFuncR type="linear" slope="1.2" intercept="0"/>)"
         R"(<feFuncG type="linear" slope="1.2" intercept="0"/>)"
         R"(<feFuncB type="linear" slope="1.2" intercept="0"/></feComponentTransfer>)",
         {{L"BCI", 6, {{L"Brightness", 10}, {L"Contrast", 20}}}}},
        {"hue rotation",
         R"(<feColorMatrix type="hueRotate" values="90"/>)",
         {{L"HueSaturationLightness", 55, {{L"Hue", 90}}}}},
        {"offset",
         R"(<feOffset dx="3" dy="-2.5"/>)",
         {{L"Offset", 71, {{L"Horizontal", 3}, {L"Vertical", -2.5}}}}},
        {"a chain by names, bottom first",
         R"(<feGaussianBlur in="SourceGraphic" stdDeviation="1" result="blur"/>)"
         R"(<!-- then --> <feColorMatrix in="blur" type="saturate" values="0" result="grey"/>)"
         R"(<feOffset in="grey" dx="1"/>)",
         {{L"GaussianBlur", 47, {{L"Radius", 1}}},
          {L"Grayscale", 51, {}},
          {L"Offset", 71, {{L"Horizontal", 1}, {L"Vertical", 0}}}}},
        {"two of one effect", kInvert + kInvert, {{L"Invert", 139, {}}, {L"Invert2", 139, {}}}},
        // As a program that makes masks writes an invert.
        {"invert by a colour matrix",
         R"(<feColorMatrix result="source" type="matrix" )"
         R"(values="-1 0 0 0 1 0 -1 0 0 1 0 0 -1 0 1 0 0 0 1 0"/>)",
         {{L"Invert", 139, {}}}},
        // As a drawing program keeps its bookkeeping on each primitive.
        {"another program's own attributes",
         R"(<feGaussianBlur xmlns:o="urn:other" o:collect="always" stdDeviation="2"/>)",
         {{L"GaussianBlur", 47, {{L"Radius", 2}}}}},
        {"ids, and sRGB on the primitive",
         R"(<feGaussianBlur id="feGaussianBlur1" stdDeviation="2" )"
         R"(style="color-interpolation-filters: sRGB"/>)",
         {{L"GaussianBlur", 47, {{L"Radius", 2}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRows(Read(c.content), c.rows);
    }
}

// The nearest declaration counts: the primitive's, then the filter's, then the value the caller
// passes as inherited. On one element the style property beats the attribute. Blur and invert are
// accepted only when this ends in sRGB, and its letter case does not matter.
TEST(SvgFilterReader, TheColourSpaceComesFromThePrimitiveTheFilterOrItsAncestors) {
    const std::string blur = R"(<feGaussianBlur stdDeviation="2"/>)";
    const std::vector<Row> rows = {{L"GaussianBlur", 47, {{L"Radius", 2}}}};
    // The property has to be found among others in the style, here after fill.
    ExpectRows(Read(blur, R"(style="fill:none;color-interpolation-filters:sRGB")"), rows);
    ExpectRows(Read(blur, R"(color-interpolation-filters="SRGB")"), rows);
    // The filter says nothing itself, so the inherited value from the options decides.
    ExpectRows(Read(blur, "", {.inheritedColourInterpolation = "sRGB"}), rows);
    // An explicit inherit leads to the same inherited value instead of counting as a colour space
    // of its own.
    ExpectRows(Read(blur, R"(color-interpolation-filters="inherit")",
                    {.inheritedColourInterpolation = "sRGB"}),
               rows);
    // The primitive's sRGB overrides the filter's linearRGB.
    ExpectRows(Read(R"(<feGaussianBlur color-interpolation-filters="sRGB" stdDeviation="2"/>)",
                    R"(color-interpolation-filters="linearRGB")"),
               rows);
    // A shift is the same in every colour space.
    ExpectRows(Read(R"(<feOffset dx="1" dy="1"/>)", ""),
               {{L"Offset", 71, {{L"Horizontal", 1}, {L"Vertical", 1}}}});

    // SVG computes in linear RGB unless told otherwise; the editor's effects do not.
    for (const auto& [content, attributes] : std::vector<std::pair<std::string, std::string>>{
             {blur, ""},
             {kInvert, ""},
             {blur, R"(color-interpolation-filters="auto")"},
             {blur, R"(style="color-interpolation-filters:linearRGB" )" + std::string(kSrgb)},
             {R"(<feGaussianBlur color-interpolation-filters="linearRGB" stdDeviation="2"/>)",
              kSrgb},
             {blur, R"(style="color-interpolation-filters:/*x*/sRGB")"},
         }) {
        SCOPED_TRACE(content + " " + attributes);
        // These end in linear RGB, in auto, or in a value that is not plain sRGB, such as one with
        // a CSS comment inside. In the fourth, the style's linearRGB wins over the sRGB attribute
        // of the same filter.
        const SvgFilterRead read = Read(content, attributes);
        EXPECT_FALSE(read.recognised);
        EXPECT_TRUE(read.rows.empty());
    }
}

// A filter is read only as an unbroken chain: the first primitive takes the object, and each later
// one takes the result just before it, by name or by leaving out its input. SourceAlpha, a step
// further back, a later result, a primitive's own result and an unknown name are all refused.
TEST(SvgFilterReader, WhatTheTableDoesNotKnowLeavesTheFilterUnrecognised) {
    struct Case {
        const char* what;
        // A part of the expected message, so the wording around it can change without touching the
        // case.
        const char* reason;
        std::string content;
        // sRGB by default, so that a refusal comes from the content. Cases with other attributes
        // append them to kSrgb for the same reason.
        std::string attributes = kSrgb;
    };
    // Numbers are checked as strictly as structure. 1e400 overflows a double, 1e30 parses but is
    // past the blur's range, and "1 2" asks for different deviations in x and y, which one Radius
    // cannot hold. Slope 3 would be contrast 200, on the scale where 1.2 is contrast 20. The
    // editor's own records get no leniency either: an effect needs a key and well-formed
    // properties, a pass-through must not move anything, and a filter holding only records still
    // lacks a primitive.
    const std::vector<Case> cases = {
        {"nothing", "no primitive", ""},
        {"blanks", "no primitive", "  \n "},
        {"text", "holds text", "blur"},
        {"unknown primitive", "feTurbulence is no", R"(<feTurbulence baseFrequency="0.05"/>)"},
        {"a known one among unknown ones", "feFlood is no",
         R"(<feGaussianBlur stdDeviation="1"/><feFlood flood-color="red"/>)"},
        {"a merge", "feMerge is no", R"(<feMerge><feMergeNode in="SourceGraphic"/></feMerge>)"},
        {"another element", "holds desc", R"(<desc>blur</desc><feGaussianBlur stdDeviation="1"/>)"},
        {"an animation", "feGaussianBlur is no",
         R"(<feGaussianBlur stdDeviation="1"><animate attributeName="stdDeviation" )"
         R"(to="5" dur="1s"/></feGaussianBlur>)"},
        {"an unbound prefix", "holds x:feGaussianBlur", R"(<x:feGaussianBlur stdDeviation="1"/>)"},
        {"an element of another namespace", "holds o:effect",
         R"(<o:effect xmlns:o="urn:other" key="Invert"/>)"},
        {"an attribute of an unbound prefix", "o:label",
         R"(<feGaussianBlur o:label="x" stdDeviation="1"/>)"},
        {"a primitive subregion", "feGaussianBlur is no",
         R"(<feGaussianBlur stdDeviation="1" x="0" width="5"/>)"},
        {"other style on a primitive", "style attribute",
         R"(<feGaussianBlur stdDeviation="1" style="opacity:0.5"/>)"},
        {"input of the alpha only", "one before",
         R"(<feGaussianBlur in="SourceAlpha" stdDeviation="1"/>)"},
        {"the object again, second", "one before",
         R"(<feGaussianBlur stdDeviation="1"/><feOffset in="SourceGraphic" dx="2"/>)"},
        {"a result not yet made", "one before",
         R"(<feGaussianBlur in="later" stdDeviation="1"/>)"
         R"(<feOffset result="later" dx="1"/>)"},
        {"a loop of names", "one before",
         R"(<feOffset in="b" result="a" dx="1"/>)"
         R"(<feOffset in="a" result="b" dy="1"/>)"},
        {"its own result", "one before", R"(<feOffset in="x" result="x" dx="1"/>)"},
        {"a name never made", "one before",
         R"(<feOffset dx="1" result="a"/><feOffset in="z" dx="1"/>)"},
        {"a name of an earlier one", "one before",
         R"(<feOffset dx="1" result="a"/><feOffset dx="1"/>)"
         R"(<feOffset in="a" dx="1"/>)"},
        {"negative deviation", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="-1"/>)"},
        {"zero deviation", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="0"/>)"},
        {"no deviation", "feGaussianBlur is no", R"(<feGaussianBlur/>)"},
        {"NaN deviation", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="NaN"/>)"},
        {"huge deviation", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="1e400"/>)"},
        {"too large a deviation", "feGaussianBlur is no",
         R"(<feGaussianBlur stdDeviation="1e30"/>)"},
        {"two deviations", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="1 2"/>)"},
        {"three deviations", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="1 1 1"/>)"},
        {"a unit", "feGaussianBlur is no", R"(<feGaussianBlur stdDeviation="1px"/>)"},
        {"another edge mode", "feGaussianBlur is no",
         R"(<feGaussianBlur stdDeviation="1" edgeMode="wrap"/>)"},
        {"a shift too far", "feOffset is no", R"(<feOffset dx="1e7"/>)"},
        {"a shift of nothing", "feOffset is no", R"(<feOffset dx="nan"/>)"},
        {"half a saturation", "feColorMatrix is no",
         R"(<feColorMatrix type="saturate" values="0.5"/>)"},
        {"saturation by default", "feColorMatrix is no", R"(<feColorMatrix type="saturate"/>)"},
        {"another matrix", "feColorMatrix is no",
         R"(<feColorMatrix values="0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 1 0"/>)"},
        {"a short matrix", "feColorMatrix is no", R"(<feColorMatrix values="1 0 0"/>)"},
        {"alpha from luminance", "feColorMatrix is no",
         R"(<feColorMatrix type="luminanceToAlpha"/>)"},
        {"a hue rotated far", "feColorMatrix is no",
         R"(<feColorMatrix type="hueRotate" values="720"/>)"},
        {"red only", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncR type="table" tableValues="1 0"/>)"
         R"(</feComponentTransfer>)"},
        {"red twice", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncR type="table" tableValues="1 0"/><feFuncR type="table" )"
         R"(tableValues="1 0"/><feFuncG type="table" tableValues="1 0"/>)"
         R"(<feFuncB type="table" tableValues="1 0"/></feComponentTransfer>)"},
        {"alpha changed", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncA type="table" tableValues="1 0"/>)" + kInvert.substr(21)},
        {"a longer table", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncR type="table" tableValues="1 0 0"/>)"
         R"(<feFuncG type="table" tableValues="1 0"/>)"
         R"(<feFuncB type="table" tableValues="1 0"/></feComponentTransfer>)"},
        {"an attribute a function does not take", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncR type="table" tableValues="1 0" amplitude="2"/>)"
         R"(<feFuncG type="table" tableValues="1 0"/>)"
         R"(<feFuncB type="table" tableValues="1 0"/></feComponentTransfer>)"},
        {"unequal lines", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncR type="linear" slope="1.2"/>)"
         R"(<feFuncG type="linear" slope="1.1"/>)"
         R"(<feFuncB type="linear" slope="1.2"/></feComponentTransfer>)"},
        {"contrast past its range", "feComponentTransfer is no",
         R"(<feComponentTransfer><feFuncR type="linear" slope="3"/>)"
         R"(<feFuncG type="linear" slope="3"/>)"
         R"(<feFuncB type="linear" slope="3"/></feComponentTransfer>)"},
        {"measured in the object's box", "object's box", R"(<feGaussianBlur stdDeviation="0.1"/>)",
         std::string(kSrgb) + R"( primitiveUnits="objectBoundingBox")"},
        {"primitives of another filter", "another filter", R"(<feGaussianBlur stdDeviation="1"/>)",
         std::string(kSrgb) + R"( xmlns:xlink="http://www.w3.org/1999/xlink" xlink:href="#g")"},
        {"an attribute twice", "given twice",
         R"(<feGaussianBlur stdDeviation="1" stdDeviation="9"/>)"},
        {"a pass-through that moves", "pass-through",
         R"(<feOffset velorfx:role="pass-through" dx="5"/>)"},
        {"another role", "pass-through", R"(<feOffset velorfx:role="other"/>)"},
        {"an unknown marking", "unknown marking",
         R"(<feGaussianBlur velorfx:colour="red" stdDeviation="1"/>)"},
        {"an effect without a key", "without a key",
         R"(<velorfx:effect visible="false"><velorfx:property name="EffectType" type="int" )"
         R"(value="139"/></velorfx:effect><feOffset velorfx:role="pass-through"/>)"},
        {"an effect with nothing recorded", "nothing recorded",
         R"(<velorfx:effect key="Invert"/><feOffset velorfx:role="pass-through"/>)"},
        {"a malformed record", "malformed record",
         R"(<velorfx:effect key="Invert"><velorfx:property name="EffectType" type="int" )"
         R"(value="x"/></velorfx:effect><feOffset velorfx:role="pass-through"/>)"},
        {"a record of no known type", "malformed record",
         R"(<velorfx:effect key="Invert"><velorfx:property name="EffectType" type="complex" )"
         R"(value="1"/></velorfx:effect><feOffset velorfx:role="pass-through"/>)"},
        {"only this editor's records, no primitive", "no primitive",
         R"(<velorfx:effect key="Invert" visible="false"><velorfx:property name="EffectType" )"
         R"(type="int" value="139"/></velorfx:effect>)"},
        {"a visibility of neither", "visibility",
         R"(<velorfx:effect key="Invert" visible="yes">)"
         R"(<velorfx:property name="EffectType" type="int" value="139"/>)"
         R"(</velorfx:effect><feOffset velorfx:role="pass-through"/>)"},
        {"an unknown part of a record", "velorfx:note",
         R"(<feGaussianBlur stdDeviation="1" velorfx:key="GaussianBlur"><velorfx:note/>)"
         R"(</feGaussianBlur>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SvgFilterRead read = Read(c.content, c.attributes);
        EXPECT_FALSE(read.recognised);
        // A refusal for another cause would also leave recognised false, so the text ties each
        // case to its own cause.
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        // This holds even when a known primitive came first, as with the blur ahead of feFlood.
        EXPECT_TRUE(read.rows.empty());
    }
}

// Both the local name and the namespace have to fit, and the node itself must be the filter.
TEST(SvgFilterReader, OnlyAnSvgFilterElementIsRead) {
    pugi::xml_document doc;
    // The second child declares its own default namespace, which replaces the SVG one for itself
    // and its feOffset.
    ASSERT_TRUE(
        doc.load_string(R"(<svg xmlns="http://www.w3.org/2000/svg"><g/>)"
                        R"(<filter xmlns="urn:not-svg"><feOffset dx="1"/></filter></svg>)"));
    // pugixml's child() returns a null node when nothing has the name, so a caller may pass such a
    // result straight on.
    EXPECT_FALSE(ReadSvgFilter(pugi::xml_node()).recognised);
    EXPECT_FALSE(ReadSvgFilter(doc.child("svg").child("g")).recognised);
    // Only the namespace is wrong here: the name is filter, and an offset needs no sRGB to be
    // read.
    EXPECT_FALSE(ReadSvgFilter(doc.child("svg").child("filter")).recognised);
    // The reader does not search below the document node for a filter.
    EXPECT_FALSE(ReadSvgFilter(doc).recognised);
}

// Elements are matched by namespace and local name, so the s: prefix makes no difference,
// including on the functions inside feComponentTransfer.
TEST(SvgFilterReader, APrefixedSvgDocumentReadsAlike) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        R"(<s:svg xmlns:s="http://www.w3.org/2000/svg"><s:filter color-interpolation-filters="sRGB">)"
        R"(<s:feGaussianBlur stdDeviation="3"/><s:feComponentTransfer><s:feFuncR type="table" )"
        R"(tableValues="1 0"/><s:feFuncG type="table" tableValues="1 0"/><s:feFuncB )"
        R"(type="table" tableValues="1 0"/></s:feComponentTransfer></s:filter></s:svg>)"));
    // pugixml does not resolve namespaces, so child() needs the name with its prefix.
    ExpectRows(ReadSvgFilter(doc.child("s:svg").child("s:filter")),
               {{L"GaussianBlur", 47, {{L"Radius", 3}}}, {L"Invert", 139, {}}});
    // A primitive in no namespace is no SVG primitive.
    ASSERT_TRUE(doc.load_string(
        R"(<s:svg xmlns:s="http://www.w3.org/2000/svg"><s:filter color-interpolation-filters="sRGB">)"
        R"(<feGaussianBlur stdDeviation="3"/></s:filter></s:svg>)"));
    // No default namespace is declared, so the unprefixed feGaussianBlur belongs to none, although
    // its parent is an SVG filter.
    EXPECT_FALSE(ReadSvgFilter(doc.child("s:svg").child("s:filter")).recognised);
}

TEST(SvgFilterReader, ThousandsOfPrimitivesAreRowsWithKeysOfTheirOwn) {
    std::string content;
    // Even steps add a blur and odd ones an invert, which makes 2500 of each.
    for (int i = 0; i < 5000; ++i)
        content += i % 2 ? kInvert : R"(<feGaussianBlur stdDeviation="1"/>)";
    const SvgFilterRead read = Read(content);
    ASSERT_TRUE(read.recognised) << read.reason;
    // The fixed indexes below need all the rows to be there, so a wrong count ends the test.
    ASSERT_EQ(read.rows.size(), 5000u);
    EXPECT_EQ(read.rows[0].key, L"GaussianBlur");
    EXPECT_EQ(read.rows[1].key, L"Invert");
    EXPECT_EQ(read.rows[2].key, L"GaussianBlur2");
    // The first row of an effect has no number, the second gets 2, and so the nth gets n. Index
    // 4999 holds the 2500th invert.
    EXPECT_EQ(read.rows[4999].key, L"Invert2500");

    // One that is not known anywhere makes all of it unknown.
    EXPECT_FALSE(Read(content + "<feTile/>").recognised);
}

TEST(SvgFilterReader, ADeepRecordIsRefusedWithoutCrashing) {
    std::string record;
    // A reader that recursed once for each of these 20000 levels could use up the call stack,
    // which would end the whole test program and not just this test.
    for (int i = 0; i < 20000; ++i)
        record += R"(<velorfx:substyle key="s">)";
    // Each opened element is closed again, so the text is well-formed and passes the parse check
    // in Read. The refusal has to come from the reader.
    for (int i = 0; i < 20000; ++i)
        record += "</velorfx:substyle>";
    const SvgFilterRead read =
        Read(R"(<feGaussianBlur stdDeviation="1" velorfx:key="GaussianBlur">)" + record +
             "</feGaussianBlur>");
    EXPECT_FALSE(read.recognised);
}

// A key the file names goes to the first row that names it, even when a row without a key comes
// earlier. A row with no key, or with one that is taken or unusable, gets the effect's name and a
// free number.
TEST(SvgFilterReader, KeysTheFileNamesAreKeptAndNeverShared) {
    // 139 is the type the other invert rows have. The three marked rows share this record.
    const std::string type = R"(<velorfx:property name="EffectType" type="int" value="139"/>)";
    // Two of the four rows come from primitives. The two effect elements are rows by their records
    // alone, and need no pass-through beside them because the filter already has primitives.
    const SvgFilterRead read = Read(
        // A foreign primitive first: it must not take the key a later row names.
        kInvert + R"(<feComponentTransfer velorfx:key="Invert" velorfx:name="Mine">)" + type +
        kInvert.substr(21) +
        // The same key again, and a key that would read as a side property.
        R"(<velorfx:effect key="Invert" visible="false">)" + type + "</velorfx:effect>" +
        R"(<velorfx:effect key="Invert_Visible">)" + type + "</velorfx:effect>");
    // Invert is held for the second row, so the first becomes Invert2. The third names Invert
    // again and becomes Invert3, hidden as recorded. Invert_Visible is not kept, and that row
    // becomes Invert4.
    ExpectRows(read, {{L"Invert2", 139, {}},
                      {L"Invert", 139, {}},
                      {L"Invert3", 139, {}, false},
                      {L"Invert4", 139, {}}});
    // The shown name does not follow the key's number: with no name recorded it is Invert, though
    // the key is Invert2.
    EXPECT_EQ(read.rows[0].style->GetCategoryUIName(), L"Invert");
    EXPECT_EQ(read.rows[1].style->GetCategoryUIName(), L"Mine");
}

} // namespace

/*
 * Builds effect stacks in memory, writes them into an SVG filter element, saves the document as
 * text, parses that text again and compares what comes back. Stack makes the source, Document
 * holds the XML tree and does the saving and reopening, and ExpectSameRows compares the rows read
 * with those RowsOfStack gives for the same stack. The reader therefore sees just what reached the
 * text, never the writer's own tree. Some tests change the filter between writing and reopening,
 * or start from a document with other prefixes and attributes.
 */
#include "platform/effects/EffectCatalog.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgEffectTable.h"
#include "platform/svg/SvgFilterReader.h"
#include "platform/svg/SvgFilterWriter.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using velor::fx::EffectCatalog;
using velor::fx::EffectInfo;
using velor::svg::ReadSvgFilter;
using velor::svg::RowsOfStack;
using velor::svg::SvgEffectRow;
using velor::svg::SvgFilterRead;
using velor::svg::WriteSvgFilter;

namespace {

// The key serves as the name of the effect's substyle and as the stem of its side properties on
// the stack. Each effect in a list needs a key of its own, which is why a second instance is
// called Invert2 or Sepia2.
struct Effect {
    std::wstring key;
    int type;
    bool visible = true;
    std::vector<std::pair<std::wstring, VlrUtils::Any>> settings = {};
    // An offset left empty puts no property on the stack, which is a different input from an
    // offset of 0.
    std::optional<int> offsetX = {};
    std::optional<int> offsetY = {};
    bool deleted = false;
};

// A stack as a drawing holds one, the first effect lowest.
std::unique_ptr<Styles::Style> Stack(const std::vector<Effect>& effects) {
    auto stack = std::make_unique<Styles::Style>(velor::CategoryKey(velor::Category::Effects));
    // Deleted effects take a z-index too, so the numbers follow the position in the list: the
    // first effect gets 0, and one after a deleted effect leaves a gap in the live ones.
    int z = 0;
    for (const Effect& e : effects) {
        // A type the catalog does not know gives null here, and the style then gets an empty
        // display name.
        const velor::fx::EffectInfo* info =
            velor::fx::FindEffect(static_cast<VlrFX::EffectType>(e.type));
        auto style = std::make_unique<Styles::Style>(
            Styles::PropertyKey(e.key), info ? std::wstring(info->displayName) : std::wstring());
        style->SetProperty(velor::fx::EffectTypeKey(), e.type);
        for (const auto& [name, value] : e.settings)
            style->SetProperty(Styles::PropertyKey(name), value);
        // The style is moved away here, so its type and settings have to be set before this line.
        // What follows belongs to the stack and not to the effect's own style.
        stack->SetSubstyle(Styles::PropertyKey(e.key), std::move(style));
        stack->SetProperty(velor::fx::SideKey(e.key, velor::fx::kZIndexSuffix), z++);
        stack->SetProperty(velor::fx::SideKey(e.key, velor::fx::kVisibleSuffix), e.visible);
        // The deleted mark is written only when it is true; live effects carry no such property at
        // all.
        if (e.deleted)
            stack->SetProperty(velor::fx::SideKey(e.key, velor::fx::kDeletedSuffix), true);
        if (e.offsetX)
            stack->SetProperty(velor::fx::SideKey(e.key, L"_Effect_Source_Offset_X"), *e.offsetX);
        if (e.offsetY)
            stack->SetProperty(velor::fx::SideKey(e.key, L"_Effect_Source_Offset_Y"), *e.offsetY);
    }
    return stack;
}

// A document with one empty filter, as the SVG writer would hand it over.
struct Document {
    // The filter member is a handle into this tree and is valid only as long as the tree lives.
    pugi::xml_document doc;
    pugi::xml_node filter;

    explicit Document(const char* text = R"(<svg xmlns="http://www.w3.org/2000/svg"><defs>)"
                                         R"(<filter id="f"/></defs></svg>)") {
        EXPECT_TRUE(doc.load_string(text));
        // Matching on the local name finds the filter under a prefix too, as in svg:filter, where
        // a plain search for "filter" would miss it.
        filter = doc.select_node("//*[local-name()='filter']").node();
    }
    std::string Text() const {
        std::ostringstream out;
        // Raw format adds no indentation, so the text parsed later holds no white space that the
        // tree did not have.
        doc.save(out, "", pugi::format_raw);
        return out.str();
    }
    // What a later open of the saved file reads.
    SvgFilterRead Reopened() const {
        // This second tree is gone when the function returns, so the rows handed back must not
        // refer to its nodes.
        Document again(Text().c_str());
        return ReadSvgFilter(again.filter);
    }
};

void ExpectSameRows(const std::vector<SvgEffectRow>& read,
                    const std::vector<SvgEffectRow>& expected) {
    // A fatal assertion leaves only this helper, not the test that called it. It keeps the loop
    // below from indexing past the shorter list.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].key, expected[i].key);
        EXPECT_EQ(read[i].Type(), expected[i].Type());
        EXPECT_EQ(read[i].visible, expected[i].visible);
        EXPECT_EQ(read[i].sourceOffsetX, expected[i].sourceOffsetX);
        EXPECT_EQ(read[i].sourceOffsetY, expected[i].sourceOffsetY);
        // The styles are compared by content, since each side holds its own objects. The message
        // narrows the key character by character, which is good enough for the ASCII keys used
        // here.
        EXPECT_TRUE(read[i].style->SameContent(*expected[i].style))
            << "settings of " << std::string(read[i].key.begin(), read[i].key.end());
    }
}

// Settings a form renders, away from their defaults, for an effect that has one.
std::vector<std::pair<std::wstring, VlrUtils::Any>> FormSettings(int type) {
    // Each setting that is not fixed gets the value three tenths of the way up its range, so 0 to
    // 250 would give 75. The factor makes the value a double. An effect without a form gets an
    // empty list.
    std::vector<std::pair<std::wstring, VlrUtils::Any>> settings;
    if (const velor::svg::SvgEffectForm* form = velor::svg::FindSvgEffectForm(type))
        for (const velor::svg::SvgEffectSetting& s : form->settings)
            if (!s.Fixed())
                settings.emplace_back(std::wstring(s.name), s.min + (s.max - s.min) * 0.3);
    return settings;
}

// Settings no form knows, of every type a record writes.
std::vector<std::pair<std::wstring, VlrUtils::Any>> OtherSettings() {
    // The values sit at the edges of their types. 1 << 40 does not fit in 32 bits, and 1 << 63 is
    // one more than a signed 64-bit integer can hold. 0.1 has no exact binary form, so it tests
    // the digits written. The label needs escaping for quotes, line breaks, backslashes and angle
    // brackets, and the raw bytes are neither valid UTF-8 nor allowed as characters in XML.
    return {{L"Quality", 7},
            {L"Strength", 0.1},
            {L"Smooth", true},
            {L"Count", 5u},
            {L"Big", std::int64_t{1} << 40},
            {L"Huge", std::uint64_t{1} << 63},
            {L"Ratio", 0.5f},
            {L"Label", std::wstring(L"soft \"edge\"\n\\ <two>")},
            {L"Raw", std::string("\xff\x01")}};
}

// Takes each effect alone, shown and hidden, with form settings, foreign settings, source offsets
// and a nested substyle all at once, so that a loss in one of them shows up against the effect
// that suffered it.
TEST(SvgFilterRoundTrip, EveryEffectOfTheCatalogComesBackAsItsRow) {
    for (const EffectInfo& e : EffectCatalog()) {
        for (const bool visible : {true, false}) {
            SCOPED_TRACE(std::string(e.category.begin(), e.category.end()) +
                         (visible ? " shown" : " hidden"));
            std::vector<std::pair<std::wstring, VlrUtils::Any>> settings = FormSettings(e.type);
            for (auto& s : OtherSettings())
                settings.push_back(std::move(s));
            const auto stack =
                Stack({{std::wstring(e.category), e.type, visible, settings, 2, -3}});
            auto curve = std::make_unique<Styles::Style>(Styles::PropertyKey(L"Curve"), L"Tone");
            curve->SetProperty(Styles::PropertyKey(L"Points"), 4);
            // FindSubstyle gives a const pointer. Casting that away is well defined because Stack
            // created the style as a non-const object. The curve adds a second level, so the
            // record has to carry substyles as well as plain properties.
            const_cast<Styles::Style*>(stack->FindSubstyle(Styles::PropertyKey(e.category)))
                ->SetSubstyle(Styles::PropertyKey(L"Curve"), std::move(curve));

            Document out;
            const auto written = WriteSvgFilter(*stack, out.filter);
            // An effect is rendered only if it is shown and has a form; otherwise it is kept. The
            // foreign settings do not enter into this, so they must not stop a form from
            // rendering.
            const bool renders = visible && velor::svg::FindSvgEffectForm(e.type);
            EXPECT_EQ(written.rendered, renders ? 1u : 0u);
            EXPECT_EQ(written.kept, renders ? 0u : 1u);
            const SvgFilterRead read = out.Reopened();
            ASSERT_TRUE(read.recognised) << read.reason << "\n" << out.Text();
            ExpectSameRows(read.rows, RowsOfStack(*stack));
        }
    }
}

TEST(SvgFilterRoundTrip, AWholeStackKeepsItsOrderAndVisibility) {
    std::vector<Effect> effects;
    int n = 0;
    // Every third effect is hidden, beginning with the first: n of 0, 3 and 6 give false, the
    // others true. Hidden and shown effects thus alternate through the whole order.
    for (const EffectInfo& e : EffectCatalog())
        effects.push_back({std::wstring(e.category), e.type, n++ % 3 != 0, FormSettings(e.type)});
    // Second instances, and effects left at their defaults as a new one is added.
    effects.push_back({L"Invert2", 139});
    effects.push_back({L"GaussianBlur2", 47, false});
    effects.push_back({L"Sepia2", 98});
    // A deleted effect is no row and is not written.
    effects.push_back({L"Emboss2", 38, true, {}, {}, {}, true});
    const auto stack = Stack(effects);

    Document out;
    const auto written = WriteSvgFilter(*stack, out.filter);
    // The expected order comes from RowsOfStack and not from the list above, because rows do not
    // simply follow the z-index. The last live effect added has type 98, yet the top row is of
    // type 39 or 78.
    const std::vector<SvgEffectRow> rows = RowsOfStack(*stack);
    EXPECT_EQ(rows.size(), effects.size() - 1);
    // Each row is counted once, as rendered or as kept, so the two counts together must cover all
    // rows.
    EXPECT_EQ(written.rendered + written.kept, rows.size());
    const SvgFilterRead read = out.Reopened();
    ASSERT_TRUE(read.recognised) << read.reason;
    ExpectSameRows(read.rows, rows);
    // The upper class stays on top, as the effects list shows it.
    EXPECT_EQ(read.rows.back().Type() == 39 || read.rows.back().Type() == 78, true);
}

TEST(SvgFilterRoundTrip, SettingsOutsideTheFormAreKeptAndRenderNothing) {
    // The values fail in different ways: below the range, on its lower edge, above it, of the
    // wrong type, and NaN, for which every ordered comparison is false, so a check such as "less
    // than min" alone would let it through.
    for (const auto& [what, setting] : std::vector<std::pair<const char*, VlrUtils::Any>>{
             {"a negative radius", -1},
             {"a zero radius", 0},
             {"a radius past the form's", 1e9},
             {"a radius of no number", std::wstring(L"wide")},
             {"a radius of NaN", std::numeric_limits<double>::quiet_NaN()},
         }) {
        SCOPED_TRACE(what);
        const auto stack = Stack({{L"GaussianBlur", 47, true, {{L"Radius", setting}}}});
        Document out;
        const auto written = WriteSvgFilter(*stack, out.filter);
        EXPECT_EQ(written.rendered, 0u);
        EXPECT_EQ(written.kept, 1u);
        const SvgFilterRead read = out.Reopened();
        ASSERT_TRUE(read.recognised) << read.reason;
        ASSERT_EQ(read.rows.size(), 1u);
        // Kept is not the same as hidden: the effect drew nothing in the SVG, but it must come
        // back as visible.
        EXPECT_TRUE(read.rows[0].visible);
        EXPECT_EQ(read.rows[0].Type(), 47);
    }
    // Intensity has no SVG form: brightness and contrast alone render.
    const auto bci = Stack({{L"BCI", 6, true, {{L"Brightness", 10}, {L"Intensity", 5}}}});
    Document out;
    // One setting the form cannot express keeps the whole effect from rendering. The brightness of
    // 10 is not drawn on its own, and the row still comes back complete.
    EXPECT_EQ(WriteSvgFilter(*bci, out.filter).rendered, 0u);
    ExpectSameRows(out.Reopened().rows, RowsOfStack(*bci));
}

TEST(SvgFilterRoundTrip, APrimitiveChangedElsewhereGivesWhatItNowRenders) {
    const auto stack =
        Stack({{L"GaussianBlur", 47, true, {{L"Radius", 2}, {L"Quality", 7}}}, {L"Invert", 139}});
    Document out;
    WriteSvgFilter(*stack, out.filter);
    pugi::xml_node blur = out.filter.child("feGaussianBlur");
    ASSERT_TRUE(blur);
    // The radius is written as the deviation itself, so 5.5 here must be read as a Radius of 5.5,
    // in place of the recorded 2.
    blur.attribute("stdDeviation") = "5.5";
    // The invert turned into a brightness change by another program.
    pugi::xml_node transfer = out.filter.child("feComponentTransfer");
    // Only attributes change inside the loop, never the list of children, so the iteration stays
    // valid. Removing the old attributes first leaves nothing of the invert behind.
    for (pugi::xml_node f : transfer.children()) {
        if (std::string_view(f.name()).starts_with("feFunc")) {
            f.remove_attributes();
            f.append_attribute("type") = "linear";
            f.append_attribute("intercept") = "0.1";
        }
    }
    const SvgFilterRead read = out.Reopened();
    ASSERT_TRUE(read.recognised) << read.reason;
    ASSERT_EQ(read.rows.size(), 2u);
    const Styles::Style& blurStyle = *read.rows[0].style;
    EXPECT_EQ(read.rows[0].key, L"GaussianBlur");
    EXPECT_EQ(blurStyle.GetProperty(Styles::PropertyKey(L"Radius"))->Get<double>(), 5.5);
    // Quality has no place in the primitive, so it can only come from the record. Changing the
    // blur must not throw away the rest of its settings.
    EXPECT_EQ(blurStyle.GetProperty(Styles::PropertyKey(L"Quality"))->Get<int>(), 7);
    // The row follows the primitive and not the record: type, key and display name all become
    // those of the new effect. The intercept of 0.1 is read as a Brightness of 10, a factor of
    // 100.
    EXPECT_EQ(read.rows[1].Type(), 6);
    EXPECT_EQ(read.rows[1].key, L"BCI");
    EXPECT_EQ(read.rows[1].style->GetCategoryUIName(), L"Brightness/Contrast/Intensity");
    EXPECT_EQ(read.rows[1].style->GetProperty(Styles::PropertyKey(L"Brightness"))->Get<int>(), 10);
}

// Covers an empty stack, a hidden effect and a shown effect that is not rendered. The last two
// still give one row each, from their records.
TEST(SvgFilterRoundTrip, NothingToRenderIsAPassThroughThatReadsAsNoRow) {
    for (const std::vector<Effect>& effects :
         {std::vector<Effect>{}, std::vector<Effect>{{L"Invert", 139, false}},
          std::vector<Effect>{{L"Emboss", 38}}}) {
        const auto stack = Stack(effects);
        Document out;
        EXPECT_EQ(WriteSvgFilter(*stack, out.filter).rendered, 0u);
        // In SVG a filter without primitives makes the object disappear, so an offset has to stand
        // in to pass the picture through.
        EXPECT_TRUE(out.filter.child("feOffset")) << out.Text();
        const SvgFilterRead read = out.Reopened();
        ASSERT_TRUE(read.recognised) << read.reason;
        ExpectSameRows(read.rows, RowsOfStack(*stack));
    }
}

TEST(SvgFilterRoundTrip, TheFilterIsWrittenInTheDocumentsOwnPrefixes) {
    // The blur supplies a primitive to look for. The hidden emboss has none, so it can come back
    // only through an effect element.
    const auto stack =
        Stack({{L"GaussianBlur", 47, true, {{L"Radius", 2}}}, {L"Emboss", 38, false}});
    struct Case {
        const char* what;
        const char* document;
        const char* primitive;
        const char* effect;
    };
    for (
        const Case& c : {
            Case{"default namespace", R"(<svg xmlns="http://www.w3.org/2000/svg"><filter/></svg>)",
                 "feGaussianBlur", "velorfx:effect"},
            Case{"svg prefix",
                 R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg"><svg:filter/></svg:svg>)",
                 "svg:feGaussianBlur", "velorfx:effect"},
            Case{
                "effects prefix declared on the root",
                R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:fx="https://velor.example/ns/effects">)"
                R"(<filter/></svg>)",
                "feGaussianBlur", "fx:effect"},
            Case{
                "velorfx taken by another namespace",
                R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:velorfx="urn:other"><filter/></svg>)",
                "feGaussianBlur", "velorfx2:effect"},
        }) {
        SCOPED_TRACE(c.what);
        Document out(c.document);
        WriteSvgFilter(*stack, out.filter);
        // Child lookup compares the whole name with its prefix, so these two lines fail if the
        // writer picks another prefix than the case names.
        EXPECT_TRUE(out.filter.child(c.primitive)) << out.Text();
        EXPECT_TRUE(out.filter.child(c.effect)) << out.Text();
        const SvgFilterRead read = out.Reopened();
        ASSERT_TRUE(read.recognised) << read.reason << "\n" << out.Text();
        ExpectSameRows(read.rows, RowsOfStack(*stack));
    }
}

TEST(SvgFilterRoundTrip, WritingReplacesTheContentAndWhatWouldChangeItsMeaning) {
    // The old attributes would all act on the new content: the units would turn a deviation of 2
    // into twice the object's size, and the link could bring in attributes of another filter.
    Document out(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
        R"(<filter id="f" primitiveUnits="objectBoundingBox" xlink:href="#g" x="-1">)"
        R"(<feTurbulence/><feTile/></filter></svg>)");
    const auto stack = Stack({{L"Offset", 71, true, {{L"Horizontal", 4}, {L"Vertical", -2}}},
                              {L"GaussianBlur", 47, true, {{L"Radius", 2}}}});
    // The box is x, y, width and height, so the object spans 10 to 40 across and 20 to 60 down.
    WriteSvgFilter(*stack, out.filter, {.objectBox = velor::svg::SvgBox{10, 20, 30, 40}});
    EXPECT_FALSE(out.filter.child("feTurbulence"));
    EXPECT_FALSE(out.filter.attribute("primitiveUnits"));
    EXPECT_FALSE(out.filter.attribute("xlink:href"));
    // The id has to survive, since objects refer to the filter by it.
    EXPECT_STREQ(out.filter.attribute("id").value(), "f");
    // The region holds the object, shifted to x 14 to 44 and y 18 to 58, and the blur of three
    // deviations around that.
    EXPECT_STREQ(out.filter.attribute("filterUnits").value(), "userSpaceOnUse");
    // Three deviations of 2 make a margin of 6. That gives 14 - 6 = 8 and 18 - 6 = 12 for the
    // corner, 44 + 6 - 8 = 42 for the width and 58 + 6 - 12 = 52 for the height.
    EXPECT_STREQ(out.filter.attribute("x").value(), "8");
    EXPECT_STREQ(out.filter.attribute("y").value(), "12");
    EXPECT_STREQ(out.filter.attribute("width").value(), "42");
    EXPECT_STREQ(out.filter.attribute("height").value(), "52");
    const SvgFilterRead read = out.Reopened();
    ASSERT_TRUE(read.recognised) << read.reason << "\n" << out.Text();
    ExpectSameRows(read.rows, RowsOfStack(*stack));
}

} // namespace

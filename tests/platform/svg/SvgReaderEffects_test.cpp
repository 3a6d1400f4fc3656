// What the SVG reader makes of the filter an object uses: the effects of a filter the mapping
// recognises become the object's stack, listed as the effects list shows them; any other filter
// leaves the object without effects and the file as it was.
#include "platform/document/Document.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgReader.h"
#include "platform/utils/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <sstream>
#include <string>
#include <vector>

using velor::Drawing;
using velor::Node;
using velor::SvgReader;
using velor::ToUtf8;

namespace {

// The rows of an object's stack, top first as the list shows them: "Name Setting=value ...",
// marked "(hidden)" when not visible.
std::vector<std::string> Rows(const Node& node) {
    // An object may have no style, or a style without an Effects substyle; both give an empty
    // list, so callers need not tell the two apart.
    const Styles::Style* style = node.FindStyle();
    const Styles::Style* stack =
        style ? style->FindSubstyle(velor::CategoryKey(velor::Category::Effects)) : nullptr;
    if (!stack)
        return {};
    struct Shown {
        int z;
        std::string text;
    };
    std::vector<Shown> shown;
    for (const velor::svg::SvgEffectRow& row : velor::svg::RowsOfStack(*stack)) {
        std::string text = ToUtf8(row.style->GetCategoryUIName());
        for (const auto& [key, value] : row.style->Properties()) {
            // The effect's type is stored among its properties but is no setting, so it would only
            // clutter the row.
            if (key == velor::fx::EffectTypeKey())
                continue;
            // Numbers are written in short form, so a radius of 1.5 reads "Radius=1.5". A value of
            // another type shows as "?", which keeps the property visible in a failed comparison
            // instead of dropping it.
            text += " " + ToUtf8(key.GetString()) + "=" +
                    (value.Is<int>()      ? std::to_string(value.Get<int>())
                     : value.Is<double>() ? fmt::format("{}", value.Get<double>())
                                          : std::string("?"));
        }
        if (!row.visible)
            text += " (hidden)";
        // A row's place is not in its own style: it is a property of the stack, under a key made
        // from the row's key and the z-index suffix. A row without one gets -1 and so sorts below
        // those numbered from 0.
        const auto z = velor::fx::PropertyAs<int>(
            *stack, velor::fx::SideKey(row.key, velor::fx::kZIndexSuffix));
        shown.push_back({z.value_or(-1), text});
    }
    // The highest z comes first, since the list shows the top effect first. Stable sorting leaves
    // rows of equal z in the order RowsOfStack gave them.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return a.z > b.z; });
    std::vector<std::string> out;
    for (const Shown& s : shown)
        out.push_back(s.text);
    return out;
}

// Writes the tree as one string for comparison. The raw format adds no indentation, so a
// difference between two results comes from the trees and not from the layout.
std::string Serialised(const pugi::xml_document& tree) {
    std::ostringstream out;
    tree.save(out, "", pugi::format_raw);
    return out.str();
}

// The filters differ mainly in where their colour space comes from. "blur", "chain" and "noise"
// inherit sRGB from the first defs, and "linear" overrides it. The second defs says nothing, so
// "bare" falls back to SVG's default of linearRGB, while "own" names sRGB on the primitive itself.
// The text holds no line break, which the line numbers in the expected warnings depend on.
constexpr const char* kFilters =
    R"svg(<defs color-interpolation-filters="sRGB">)svg"
    R"svg(<filter id="blur"><feGaussianBlur stdDeviation="2"/></filter>)svg"
    R"svg(<filter id="chain"><feGaussianBlur stdDeviation="1.5" result="b"/>)svg"
    R"svg(<feColorMatrix in="b" type="saturate" values="0"/></filter>)svg"
    R"svg(<filter id="noise"><feTurbulence baseFrequency="0.1"/></filter>)svg"
    R"svg(<filter id="linear" color-interpolation-filters="linearRGB">)svg"
    R"svg(<feGaussianBlur stdDeviation="2"/></filter>)svg"
    R"svg(</defs><defs><filter id="bare"><feGaussianBlur stdDeviation="2"/></filter>)svg"
    R"svg(<filter id="own"><feGaussianBlur stdDeviation="4" color-interpolation-filters="sRGB"/>)svg"
    R"svg(</filter></defs>)svg";

TEST(SvgReaderEffects, AnObjectsFilterBecomesItsEffectRows) {
    struct Case {
        // The expected rows apply to the objects in the snippet that carry a filter or style
        // attribute. A null warning means that the reader must stay silent, so a filter it cannot
        // map is passed over without a message.
        const char* what;
        const char* object;
        std::vector<std::string> rows;
        const char* warning = nullptr;
    };
    const std::string blur = "Gaussian Blur Radius=2";
    for (
        const Case& c : {
            // The cases with no rows and no warning name filters that exist but have no equivalent
            // in the editor; only a reference that finds no filter is worth a warning. In "a
            // chain" the saturation of 0 becomes Grayscale, and it stands above the blur because
            // it is applied last.
            Case{"a blur", R"svg(<rect filter="url(#blur)" width="9" height="9"/>)svg", {blur}},
            Case{
                "the style property",
                R"svg(<rect style="filter: url('#blur')" filter="url(#noise)" width="9" height="9"/>)svg",
                {blur}},
            Case{"a chain, its last primitive on top",
                 R"svg(<circle filter="url(#chain)" r="5"/>)svg",
                 {"Grayscale", "Gaussian Blur Radius=1.5"}},
            Case{
                "an ellipse, a path, a text, a use",
                R"svg(<ellipse filter="url(#blur)" rx="1" ry="2"/>)svg"
                R"svg(<path filter="url(#blur)" d="M0 0H5"/><text filter="url(#blur)">a</text>)svg"
                R"svg(<use id="u" filter="url(#blur)" href="#r"/><rect id="r" width="1" height="1"/>)svg",
                {blur}},
            Case{"an unknown primitive",
                 R"svg(<rect filter="url(#noise)" width="9" height="9"/>)svg",
                 {}},
            Case{"a filter computing in linear RGB",
                 R"svg(<rect filter="url(#linear)" width="9" height="9"/>)svg",
                 {}},
            Case{"a filter inheriting linear RGB",
                 R"svg(<rect filter="url(#bare)" width="9"/>)svg",
                 {}},
            Case{"a filter whose primitive says sRGB",
                 R"svg(<rect filter="url(#own)" width="9"/>)svg",
                 {"Gaussian Blur Radius=4"}},
            Case{"filter functions and lists",
                 R"svg(<rect filter="blur(2px)" width="9"/>)svg"
                 R"svg(<rect filter="url(#blur) url(#chain)" width="9"/><rect filter="none"/>)svg"
                 R"svg(<rect filter="url(#blur) sepia(1)" width="9"/>)svg",
                 {}},
            Case{"a group, whose kind takes no effects",
                 R"svg(<g filter="url(#blur)"><rect id="in" width="1" height="1"/></g>)svg",
                 {}},
            Case{"a reference to nothing",
                 R"svg(<rect filter="url(#missing)" width="9"/>)svg",
                 {},
                 "test.svg:2: the <rect> refers to '#missing' as its filter, which is not a "
                 "filter in the drawing"},
            Case{"a reference to another element",
                 R"svg(<rect id="r" filter="url(#r)" width="9"/>)svg",
                 {},
                 "test.svg:2: the <rect> refers to '#r' as its filter, which is not a filter in "
                 "the drawing"},
        }) {
        const std::string text = std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg">)svg") +
                                 kFilters + "\n" + c.object + "</svg>";
        const Drawing d = SvgReader().ReadText(text, "test.svg", ".");
        // An independent parse of the same text to compare against. parse_ws_pcdata keeps text
        // made only of blanks, such as the line break before the object, which parse_default would
        // drop.
        pugi::xml_document original;
        ASSERT_TRUE(
            original.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
        for (const auto& object : d.document->Svg()->Objects()) {
            // Helpers such as the rect a use points at or the member of a filtered group have
            // neither attribute. They must stay without rows: a group's filter is not passed down
            // to its members.
            if (std::string_view(object.element.attribute("filter").value()).empty() &&
                std::string_view(object.element.attribute("style").value()).empty()) {
                EXPECT_THAT(Rows(*object.node), ::testing::IsEmpty()) << c.what;
                continue;
            }
            EXPECT_EQ(Rows(*object.node), c.rows) << c.what << ": " << object.node->Id();
        }
        if (c.warning)
            EXPECT_THAT(d.warnings, ::testing::ElementsAre(c.warning)) << c.what;
        else
            EXPECT_THAT(d.warnings, ::testing::IsEmpty()) << c.what;
        // The tree stays as the file had it: the filters' rows are the objects' own.
        EXPECT_EQ(Serialised(d.document->Svg()->Tree()), Serialised(original)) << c.what;
    }
}

TEST(SvgReaderEffects, AFilterSharedByObjectsGivesEachItsOwnStack) {
    const Drawing d = SvgReader().ReadText(
        std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg">)svg") + kFilters +
            R"svg(<rect id="a" filter="url(#chain)" width="1"/><rect id="b" filter="url(#chain)"/>)svg"
            R"svg(</svg>)svg",
        "test.svg", ".");
    const Node& a = *d.document->FindNode("a");
    const Node& b = *d.document->FindNode("b");
    const std::vector<std::string> chain{"Grayscale", "Gaussian Blur Radius=1.5"};
    EXPECT_EQ(Rows(a), chain);
    EXPECT_EQ(Rows(b), chain);
    // Equal rows could still come from one shared style. Comparing the pointers rules that out, so
    // a change to the effects of one object cannot show up on the other.
    EXPECT_NE(a.FindStyle()->FindSubstyle(velor::CategoryKey(velor::Category::Effects)),
              b.FindStyle()->FindSubstyle(velor::CategoryKey(velor::Category::Effects)));
}

// A drawing that declares no namespace is SVG throughout, its filters too (many files of older
// programs have none).
TEST(SvgReaderEffects, AFilterOfADrawingWithoutNamespacesIsRead) {
    const Drawing d = SvgReader().ReadText(
        std::string("<svg>") + kFilters +
            R"svg(<rect id="a" filter="url(#blur)" width="1"/><rect id="b" filter="url(#chain)"/>)svg"
            R"svg(</svg>)svg",
        "test.svg", ".");
    EXPECT_EQ(Rows(*d.document->FindNode("a")),
              (std::vector<std::string>{"Gaussian Blur Radius=2"}));
    EXPECT_EQ(Rows(*d.document->FindNode("b")),
              (std::vector<std::string>{"Grayscale", "Gaussian Blur Radius=1.5"}));
}

} // namespace

TEST(SvgReaderEffects, TheFixturesObjectsListTheirFiltersEffects) {
    // Found relative to this source file, so the test does not depend on the working directory but
    // needs the source tree where it was compiled.
    const auto file = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "filters.svg";
    const Drawing d = SvgReader().ReadFile(file);
    struct Case {
        const char* id;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> chain{"Grayscale", "Gaussian Blur Radius=2"};
    // "noisy" and "dangling" both end without rows, yet only the second is warned about below: its
    // filter does not exist, while the other's merely has no counterpart.
    for (const Case& c : {Case{"blurred", {"Gaussian Blur Radius=3"}}, Case{"grey", chain},
                          Case{"also-grey", chain}, Case{"noisy", {}}, Case{"dangling", {}}}) {
        const Node* node = d.document->FindNode(c.id);
        ASSERT_NE(node, nullptr) << c.id;
        EXPECT_EQ(Rows(*node), c.rows) << c.id;
    }
    EXPECT_THAT(d.warnings, ::testing::ElementsAre(::testing::EndsWith(
                                "filters.svg:19: the <rect> refers to '#gone' as its filter, "
                                "which is not a filter in the drawing")));
}

// What the SVG reader makes of a file's elements: kinds, layers, locks, visibility, links, ids,
// texts, and what it warns about.
#include "platform/document/ObjectKinds.h"
#include "platform/drawing/DrawingError.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgReader.h"
#include "platform/utils/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;
using velor::Drawing;
using velor::Node;
using velor::SvgReader;
using velor::ToUtf8;

namespace {

constexpr const char* kHead =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
    R"(xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" )"
    R"(width="100" height="100">)";

// Wraps a snippet into a whole file and reads it from memory. The name "test.svg" comes back at
// the start of warnings and, without its extension, as the title of an untitled drawing.
Drawing Read(const std::string& body) {
    return SvgReader().ReadText(std::string(kHead) + body + "</svg>", "test.svg", ".");
}

// For drawings with exactly one object. A failed count is reported but does not stop the function,
// so there must be at least one top-level node to return. The reference points into the document,
// so the Drawing has to outlive it.
const Node& Only(const Drawing& d) {
    EXPECT_EQ(d.document->NodeCount(), 1u);
    return *d.document->TopLevel().front();
}

TEST(SvgReader, EachElementKindBecomesItsKindOfObject) {
    struct Case {
        const char* element;
        const char* kind;
    };
    // A text becomes a paragraph when something gives it a shape to wrap in: inline-size,
    // shape-inside or a flowRoot. A polyline is a curve while a polygon keeps a kind of its own.
    // The use refers to an element that does not exist and still becomes a symbol.
    const Case cases[] = {
        {R"(<rect width="1" height="1"/>)", "rectangle"},
        {R"(<circle r="1"/>)", "ellipse"},
        {R"(<ellipse rx="1" ry="2"/>)", "ellipse"},
        {R"(<path d="M0 0L1 1"/>)", "curve"},
        {R"(<line x2="1"/>)", "curve"},
        {R"(<polyline points="0 0 1 1"/>)", "curve"},
        {R"(<polygon points="0 0 1 1 1 0"/>)", "polygon"},
        {R"(<text>a b</text>)", "artisticText"},
        {R"(<text style="inline-size:50">a b</text>)", "paragraphText"},
        {"<text shape-inside='url(#r)'>a b</text>", "paragraphText"},
        {R"(<flowRoot><flowRegion><rect width="9" height="9"/></flowRegion></flowRoot>)",
         "paragraphText"},
        {R"(<image width="1" height="1" xlink:href="none.png"/>)", "bitmap"},
        {R"(<g/>)", "group"},
        {R"(<svg/>)", "group"},
        {R"(<switch><rect width="1" height="1"/></switch>)", "group"},
        {R"(<use xlink:href="#x"/>)", "symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const Drawing d = Read(c.element);
        ASSERT_FALSE(d.document->TopLevel().empty());
        const Node& node = *d.document->TopLevel().front();
        // The expected kind is written by its name in drawing files and translated to class and
        // type codes here; an unknown name would make value() throw and fail the test.
        const auto codes = velor::CodesOfFileKind(c.kind).value();
        EXPECT_EQ(node.ClassCode(), codes.classCode);
        EXPECT_EQ(node.TypeCode(), codes.typeCode);
        // The categories that apply follow from the two codes, not from what the element happens
        // to set.
        EXPECT_EQ(node.applicable,
                  velor::DefaultApplicableCategories(codes.classCode, codes.typeCode));
        // The way back from a node to the element it was made from. The record must point at this
        // very node, not at an equal one.
        const velor::SvgDrawing::Object* source = d.document->Svg()->Find(node);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->node, &node);
    }
}

TEST(SvgReader, LayersAndSublayersWithTheirNamesLocksAndVisibility) {
    // Covers the ways a layer gets its state: set on itself, inherited from the layer around it,
    // or absent. "loose" and "plain" lie on no layer of the file, and the last layer sits inside a
    // plain group.
    const Drawing d = Read(R"(
        <rect id="loose" width="1" height="1"/>
        <g inkscape:groupmode="layer" inkscape:label="Back" sodipodi:insensitive="true">
          <rect id="back" width="1" height="1"/>
          <g inkscape:groupmode="layer" inkscape:label="Inner"><rect id="inner" width="1" height="1"/></g>
        </g>
        <g inkscape:groupmode="layer" inkscape:label="Off" style="display:none">
          <g inkscape:groupmode="layer" id="sub"><rect id="deep" width="1" height="1"/></g>
        </g>
        <g inkscape:groupmode="layer" inkscape:label="Quiet" visibility="hidden"/>
        <g id="plain"><g inkscape:groupmode="layer"><rect id="member" width="1" height="1"/></g></g>)");
    const auto& doc = *d.document;
    const auto& layers = doc.Layers();
    ASSERT_EQ(layers.size(), 6u);
    struct Expected {
        const wchar_t* name;
        bool visible;
        bool locked;
    };
    // "Drawing" is the layer made for objects outside the file's own layers. "Inner" is locked and
    // "sub" hidden only through their parents. "sub" has no label, so its id serves as its name.
    // The order is that of the file, with a parent before its sublayers.
    const Expected expected[] = {{L"Drawing", true, false}, {L"Back", true, true},
                                 {L"Inner", true, true},    {L"Off", false, false},
                                 {L"sub", false, false},    {L"Quiet", false, false}};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layers[i].name, expected[i].name);
        EXPECT_EQ(layers[i].visible, expected[i].visible);
        EXPECT_EQ(layers[i].locked, expected[i].locked);
    }
    // Objects directly on a layer are top-level objects of that layer; a layer inside a group is
    // a group like any other.
    std::vector<std::string> top;
    // A node holds the index of its layer, which LayerAt resolves. "member" is missing from the
    // list because it belongs to the group inside "plain".
    for (const Node* n : doc.TopLevel())
        top.push_back(n->Id() + "@" + ToUtf8(doc.LayerAt(n->layer).name));
    EXPECT_THAT(top, ::testing::ElementsAre("loose@Drawing", "back@Back", "inner@Inner", "deep@sub",
                                            "plain@Drawing"));
    // The lock and the hiding come from layers here: neither rect says anything about itself, and
    // "deep" is hidden by a layer two levels up.
    EXPECT_TRUE(doc.FindNode("inner")->IsLocked());
    EXPECT_FALSE(doc.FindNode("deep")->IsVisible());
    EXPECT_TRUE(doc.FindNode("member")->Parent()->IsGroup());
    // The SVG side keeps a record per layer as well, including the made one, so the two lists have
    // the same length.
    EXPECT_EQ(d.document->Svg()->Layers().size(), layers.size());
}

TEST(SvgReader, LockedAndHiddenObjectsFromAttributesAndStyle) {
    struct Case {
        const char* element;
        bool locked;
        bool visible;
    };
    // Where style and attribute disagree, style wins in both directions. The value is read past
    // blanks, as in "display : none". Hidden by display and hidden by visibility look the same
    // from outside; they differ in that a child can undo an inherited visibility.
    const Case cases[] = {
        {R"(<rect width="1" height="1"/>)", false, true},
        {R"(<rect width="1" height="1" sodipodi:insensitive="true"/>)", true, true},
        {R"(<rect width="1" height="1" display="none"/>)", false, false},
        {R"(<rect width="1" height="1" style="display : none"/>)", false, false},
        {R"(<rect width="1" height="1" visibility="hidden"/>)", false, false},
        {R"(<rect width="1" height="1" style="visibility:hidden" visibility="visible"/>)", false,
         false},
        {R"(<rect width="1" height="1" style="visibility:visible" visibility="hidden"/>)", false,
         true},
        // A hidden group whose member shows itself stays visible: the member is drawn.
        {R"(<g visibility="hidden"><rect width="1" height="1" visibility="visible"/></g>)", false,
         true},
        {R"(<g visibility="hidden"><rect width="1" height="1"/></g>)", false, false},
        // An `a` makes no object: its display hides its children.
        {R"(<a display="none"><rect width="1" height="1"/></a>)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const Drawing d = Read(c.element);
        // Also holds for the link case: the a element adds no node, so its rect is the top-level
        // object.
        ASSERT_EQ(d.document->TopLevel().size(), 1u);
        const Node& top = *d.document->TopLevel().front();
        // The object asked about is the innermost one.
        const Node& node = top.Members().empty() ? top : *top.Members().front();
        EXPECT_EQ(node.IsLocked(), c.locked);
        EXPECT_EQ(node.IsVisible(), c.visible);
    }
}

TEST(SvgReader, ChildrenOfALinkCarryItsAddressTargetAndAlternativeText) {
    const Drawing d = Read(R"(
        <a xlink:href="https://example.org/" target="_blank" xlink:title="Example">
          <rect id="one" width="1" height="1"/><g id="two"><rect id="inside" width="1" height="1"/></g>
        </a>
        <a href="#top" aria-label="Back to the top"><circle id="three" r="1"/></a>
        <a href="page.html"><title>A page</title><circle id="four" r="1"/></a>
        <circle id="none" r="1"/>)");
    struct Expected {
        const char* id;
        const wchar_t* url;
        const wchar_t* target;
        const wchar_t* alt;
    };
    // The alternative text has three sources: xlink:title on the first link, aria-label on the
    // second and a title child on the third. A link without a target leaves the frame empty, and
    // both href and xlink:href are read.
    const Expected expected[] = {
        {"one", L"https://example.org/", L"_blank", L"Example"},
        {"two", L"https://example.org/", L"_blank", L"Example"},
        {"three", L"#top", L"", L"Back to the top"},
        {"four", L"page.html", L"", L"A page"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const Node* node = d.document->FindNode(e.id);
        ASSERT_NE(node, nullptr);
        // Facts are optional and may be null, so this has to hold before the link is read through
        // them.
        ASSERT_NE(node->FindFacts(), nullptr);
        EXPECT_EQ(node->FindFacts()->link.url, e.url);
        EXPECT_EQ(node->FindFacts()->link.targetFrame, e.target);
        EXPECT_EQ(node->FindFacts()->link.altText, e.alt);
        // The record of the SVG side also remembers the a element itself, not just the values
        // taken from it.
        EXPECT_TRUE(d.document->Svg()->Find(*node)->link);
    }
    // Only the link's own children: a member of a linked group is reached through its group.
    EXPECT_TRUE(!d.document->FindNode("inside")->FindFacts() ||
                d.document->FindNode("inside")->FindFacts()->link.IsEmpty());
    // An object with nothing to tell gets no facts at all, rather than empty ones.
    EXPECT_EQ(d.document->FindNode("none")->FindFacts(), nullptr);
    // One, two, inside, three, four and none: the three links are not counted, as they make no
    // objects.
    EXPECT_EQ(d.document->NodeCount(), 6u);
}

TEST(SvgReader, IdsAreTheFilesAndMadeUniqueWhereMissingOrRepeated) {
    // The second rect repeats an id and the third has none, so both need new ones. "rect-1" is
    // already used by the last rect, so numbering goes on to rect-2 and rect-3; this requires the
    // ids of the whole file to be known before the first one is made.
    const Drawing d = Read(R"(
        <rect id="a" width="1" height="1"/><rect id="a" width="1" height="1"/>
        <rect width="1" height="1"/><rect id="rect-1" width="1" height="1"/>)");
    std::vector<std::string> ids;
    for (const Node* n : d.document->TopLevel())
        ids.push_back(n->Id());
    // The made ids take none the file uses, even later in it.
    EXPECT_THAT(ids, ::testing::ElementsAre("a", "rect-2", "rect-3", "rect-1"));
    // fileId is the id by which the file itself can name the object. It is empty for a made id,
    // and also for the repeated "a", which the element still carries but which does not lead to
    // it.
    const auto& objects = d.document->Svg()->Objects();
    EXPECT_EQ(objects[0].fileId, "a");
    EXPECT_EQ(objects[1].fileId, "");
    EXPECT_EQ(objects[2].fileId, "");
    // Nothing is written back into the tree.
    EXPECT_STREQ(objects[2].element.attribute("id").value(), "");
    EXPECT_STREQ(objects[1].element.attribute("id").value(), "a");
}

// Found by fuzzing: an id of bytes that are not UTF-8 (a file in another encoding that does not
// say so) made the document's snapshot and the page's JSON throw.
TEST(SvgReader, IdsThatAreNotUtf8AreMadeAnew) {
    // The literal is split after \xfe because a hexadecimal escape takes in all the hex digits
    // that follow, and "b" would be one of them.
    const Drawing d = Read("<rect id='a\xff\xfe"
                           "b' width='1' height='1'/>");
    EXPECT_EQ(d.document->TopLevel().front()->Id(), "rect-1");
    // An id that cannot be used counts as none, so the object gets a made one just like an element
    // without an id.
    EXPECT_EQ(d.document->Svg()->Objects().front().fileId, "");
    // The snapshot is where such bytes would come to light, so it must succeed and not merely the
    // reading.
    EXPECT_NO_THROW((void)d.document->Snapshot());
}

TEST(SvgReader, TitlesAndDescriptions) {
    const Drawing d = Read(R"(<title> The drawing </title><desc>About it</desc>
        <rect id="r" width="1" height="1"><title>Red box</title><desc>A box, red</desc></rect>)");
    // The title is stored without the blanks around it. A title or desc directly under the root
    // describes the drawing, one inside an element only that element.
    EXPECT_EQ(d.document->GetTitle(), L"The drawing");
    const auto* r = d.document->Svg()->Find(*d.document->FindNode("r"));
    EXPECT_EQ(r->title, "Red box");
    EXPECT_EQ(r->description, "A box, red");
    // Without a title the file's name stands.
    EXPECT_EQ(Read("<rect width='1' height='1'/>").document->GetTitle(), L"test");
}

TEST(SvgReader, TextsAreCountedAsTheirWordsLinesAndFont) {
    struct Case {
        const char* element;
        const wchar_t* content;
        int words;
        int lines;
    };
    // Runs of blanks and line breaks count as one blank, and those at the ends vanish, so the
    // first text is one line despite its break in the source. A tspan with a position of its own
    // starts a new line, while one without continues the line: the blank between "two" and "spans"
    // is text and keeps the words apart. A flowPara is a line of its own.
    const Case cases[] = {
        {R"(<text>  Hello   big
            world </text>)",
         L"Hello big world", 3, 1},
        {R"(<text x="0" y="10"><tspan x="0" y="10">First line</tspan><tspan x="0" y="20">and the second</tspan></text>)",
         L"First line\nand the second", 5, 2},
        {R"(<text><tspan>two</tspan> <tspan>spans</tspan></text>)", L"two spans", 2, 1},
        {R"(<flowRoot><flowRegion><rect width="90" height="90"/></flowRegion><flowPara>One para</flowPara><flowPara>Two</flowPara></flowRoot>)",
         L"One para\nTwo", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const Drawing d = Read(c.element);
        // The reference leads into the document held by d, which lives until the end of this pass
        // of the loop.
        const auto& text = Only(d).FindFacts()->text.value();
        EXPECT_EQ(text.content, c.content);
        EXPECT_EQ(text.statistics.words, c.words);
        EXPECT_EQ(text.statistics.lines, c.lines);
    }
    const Drawing fonted = Read(R"(<g font-family="'DejaVu Sans', sans-serif"><text>x</text></g>)");
    // The font is set on the group, so the text can only have it by inheritance. Of the family
    // list the first name counts, without its quotes.
    const Node& text = *fonted.document->TopLevel().front()->Members().front();
    EXPECT_THAT(text.FindFacts()->text->statistics.fonts, ::testing::ElementsAre(L"DejaVu Sans"));
}

TEST(SvgReader, ALongOneLineTextIsCountedWhole) {
    // 20000 words make 100000 characters in a single line with a blank at the end, which must
    // neither be cut short nor count as another word.
    std::string words;
    for (int i = 0; i < 20000; ++i)
        words += "word ";
    const Drawing d = Read("<text>" + words + "</text>");
    EXPECT_EQ(Only(d).FindFacts()->text->statistics.words, 20000);
}

TEST(SvgReader, StylesBecomeTheFillOutlineAndTransparencyCategories) {
    // The fill comes from the group and the rest from the rect's own style, so the categories
    // combine inherited and own values.
    const Drawing d = Read(
        R"(<g fill="#00ff00"><rect id="r" width="1" height="1" style="stroke:#000;stroke-width:96px;opacity:0.5"/></g>
        <rect id="bare" width="1" height="1" fill="none"/>)");
    const auto* style = d.document->FindNode("r")->FindStyle();
    ASSERT_NE(style, nullptr);
    using velor::Category;
    const auto* fill = style->FindSubstyle(velor::CategoryKey(Category::Fill));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetProperty(Styles::PropertyKey(L"Color"))->Get<std::wstring>(), L"#00ff00");
    const auto* outline = style->FindSubstyle(velor::CategoryKey(Category::Outline));
    ASSERT_NE(outline, nullptr);
    // Widths are kept in millimetres: 96px is one inch, hence 25.4.
    EXPECT_DOUBLE_EQ(outline->GetProperty(Styles::PropertyKey(L"Width"))->Get<double>(), 25.4);
    const auto* transparency = style->FindSubstyle(velor::CategoryKey(Category::Transparency));
    ASSERT_NE(transparency, nullptr);
    EXPECT_DOUBLE_EQ(transparency->GetProperty(Styles::PropertyKey(L"Opacity"))->Get<double>(),
                     0.5);
    // A fill of none and no stroke leave nothing to store, so the object has no style at all, not
    // one with empty categories.
    EXPECT_EQ(d.document->FindNode("bare")->FindStyle(), nullptr);
}

TEST(SvgReader, ElementsOfUnknownKindsAreKeptAndCountedInOneWarning) {
    // Counted are foo twice, bar and foreignObject. The rect inside bar is neither counted nor
    // read, because the reader does not look for objects within an element it does not know.
    const Drawing d =
        Read(R"(<foo/><rect width="1" height="1"/><bar><rect width="1" height="1"/></bar>
        <foo/><foreignObject/><defs><rect id="def" width="1" height="1"/></defs>
        <metadata><whatever/></metadata><sodipodi:namedview/>)");
    // Definitions and metadata are no objects and no unknown kinds.
    EXPECT_EQ(d.document->NodeCount(), 1u);
    // One message stands for the whole file, so it names no line. It counts elements but lists a
    // kind once, in alphabetical order.
    EXPECT_THAT(d.warnings, ::testing::ElementsAre(
                                "test.svg: 4 elements of kinds the editor does not know: bar, "
                                "foo, foreignObject"));
    // The tree keeps them.
    EXPECT_TRUE(d.document->Svg()->Root().child("foo"));
    EXPECT_TRUE(d.document->Svg()->Root().child("bar").child("rect"));
}

TEST(SvgReader, RootsWithoutNamespaceOrWithAPrefixAreSvg) {
    for (
        const char* text : {
            R"(<svg width="10" height="10"><rect width="1" height="1"/></svg>)",
            R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg"><svg:rect width="1" height="1"/></svg:svg>)",
            // An export tool's namespace entities, declared in the internal subset.
            R"(<?xml version="1.0"?><!DOCTYPE svg [ <!ENTITY ns_svg "http://www.w3.org/2000/svg"> ]>
<svg xmlns="&ns_svg;"><rect width="1" height="1"/></svg>)",
        }) {
        SCOPED_TRACE(text);
        // The last text only works if the entity in xmlns is expanded before the namespace is
        // compared; left as "&ns_svg;" it would be taken for a foreign namespace and the root
        // refused.
        const Drawing d = SvgReader().ReadText(text, "t.svg", ".");
        EXPECT_EQ(d.document->NodeCount(), 1u);
        EXPECT_EQ(d.document->TopLevel().front()->TypeCode(), velor::TypeCode::Rectangle);
    }
}

TEST(SvgReader, ASwitchDrawsItsFirstChildThatApplies) {
    // The foreignObject asks for an extension that is not supported and the next rect for French,
    // so both are passed over. The group has no condition and is taken, which ends the choice:
    // "later" would apply too but is never considered.
    const Drawing d = Read(R"(<switch>
          <foreignObject requiredExtensions="http://example.com/ext"><p/></foreignObject>
          <rect id="fr" systemLanguage="fr" width="1" height="1"/>
          <g id="chosen"><rect width="1" height="1"/></g>
          <rect id="later" width="1" height="1"/>
        </switch>)");
    ASSERT_EQ(d.document->TopLevel().size(), 1u);
    const Node& group = *d.document->TopLevel().front();
    ASSERT_EQ(group.Members().size(), 1u);
    EXPECT_EQ(group.Members().front()->Id(), "chosen");
    // A foreignObject is otherwise an unknown kind that is warned about; as a rejected alternative
    // it is no loss, so nothing is said.
    EXPECT_TRUE(d.warnings.empty());
}

TEST(SvgReader, FilesThatCannotBeUsedAreOneErrorWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg'>\n<rect>\n</svg>",
         "t.svg:3: error: malformed XML: start-end tags mismatch"},
        {"", "t.svg:1: error: malformed XML: no document element found"},
        {"<?xml version='1.0'?>\n<html/>",
         "t.svg:2: error: not an SVG drawing: the root element is <html>"},
        {"<svg xmlns='http://example.com/not-svg'/>",
         "t.svg:1: error: not an SVG drawing: the root element is <svg>"},
        {"\x1f\x8b\x08",
         "t.svg: error: a compressed drawing (svgz) cannot be read: unpack it first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SvgReader().ReadText(c.text, "t.svg", ".");
            // Without this a text that was read after all would pass the test.
            ADD_FAILURE() << "read";
        } catch (const velor::DrawingError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(SvgReader, DamagedElementsAreLeftOutWithAWarningNamingTheirLine) {
    const Drawing d =
        Read("\n<path d='M 0 0 L x'/>\n<rect width='1' height='1' transform='rotate(4'/>\n"
             "<polygon points='1 2 a'/>\n<rect width='wide' height='1'/>\n"
             "<rect id='fine' width='1' height='1'/>");
    // Damage costs only the element it is in: the rect after the four bad ones is still read,
    // unlike malformed XML, which fails the whole file.
    EXPECT_EQ(d.document->NodeCount(), 1u);
    // The warnings come in file order, one per element, and say which part could not be read. A
    // bad transform drops the object instead of drawing it in the wrong place.
    EXPECT_THAT(d.warnings,
                ::testing::ElementsAre(
                    "test.svg:2: the <path> is left out: the path data is malformed",
                    "test.svg:3: the <rect> is left out: its transform cannot be read",
                    "test.svg:4: the <polygon> is left out: 'points' holds something that is not "
                    "a number",
                    "test.svg:5: the <rect> is left out: 'width' is not a length"));
}

} // namespace

/*
 * Checks how a JSON drawing becomes a document, and how a faulty one is refused. Most tests pass a
 * text to OpenText, then look objects up by id and compare their records, styles, layers and
 * bitmap links with what the text said. The faulty texts must throw a DrawingError that carries
 * the file, the line and a message, and must leave the application without an active document. The
 * last tests call the reader and the PNG loader directly on paths that cannot be opened, to check
 * the reasons they give.
 */
#include "../Unprivileged.h"
#include "../document/SandboxFixture.h"

#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/styles/StyleCategories.h"
#include "platform/drawing/DrawingReader.h"
#include "platform/drawing/PngImage.h"
#include "platform/styles/CategoryBits.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include <sys/stat.h>

using velor::DrawingError;
using velor::Node;
using velor::ToUtf8;
using velor::testing::SandboxTest;

namespace {

class DrawingReaderTest : public SandboxTest {};

TEST_F(DrawingReaderTest, TheSampleDrawingLoadsWithEveryKindOfObject) {
    auto& doc = OpenSample();
    struct Expected {
        const char* id;
        std::uint32_t classCode;
        std::uint32_t typeCode;
    };
    // "movie" is the one entry here of class 2, with type code 0. The others share class 1 and
    // differ by type code.
    for (const auto& e :
         {Expected{"shape", 1, 2}, Expected{"box", 1, 1}, Expected{"photo", 1, 5},
          Expected{"title", 1, 4}, Expected{"notes", 1, 6}, Expected{"star", 1, 20},
          Expected{"sheet", 1, 10}, Expected{"pair", 1, 7}, Expected{"guide", 1, 22},
          Expected{"table1", 1, 32}, Expected{"blend1", 1, 38}, Expected{"movie", 2, 0}}) {
        // Names the object in each failure, since the checks below print only numbers.
        SCOPED_TRACE(e.id);
        const WObjectRecord* record = Object(e.id).GetObjectRecord();
        // The class code sits above the low 27 bits of the word, and the shift drops those.
        EXPECT_EQ(record->classWord >> 27, e.classCode);
        EXPECT_EQ(record->typeCode, e.typeCode);
    }
    EXPECT_EQ(doc.Layers().size(), 3u);
    EXPECT_EQ(doc.GetDocPrefs().GetXRulerUnits(), UNIT_CODE::Inches);
    EXPECT_EQ(doc.GetDocPrefs().GetYRulerUnits(), UNIT_CODE::Millimeters);
    EXPECT_EQ(doc.GetDocPrefs().GetHPixelResolution(), 300.0);
    // Millimetres in the file, tenths of a micrometre in the document.
    EXPECT_EQ(Object("shape").bounds, (CRect{100000, 100000, 600000, 400000}));
    EXPECT_EQ(Object("pair").bounds, (CRect{100000, 1700000, 600000, 1900000}));
    // The sample states a selection of its own, so there is one before any call to Select.
    EXPECT_EQ(doc.GetSelectionList()->GetObjectAt(0), &Object("shape"));
    EXPECT_TRUE(Object("backdrop").IsLocked());
    EXPECT_FALSE(Object("right").IsVisible());
}

TEST_F(DrawingReaderTest, StylesAndTheEffectsStackAreRead) {
    OpenSample();
    // The style is looked up through the application's active document, which OpenSample has just
    // set.
    Styles::Style* style = GetObjectStyle(app.GetActiveDocument(), &Object("glow"), false);
    ASSERT_NE(style, nullptr);
    const Styles::Style* stack = style->FindSubstyle(Styles::PropertyKey(L"StackedBitmapEffects"));
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->Substyles().size(), 3u);
    // What concerns an effect's place in the stack is kept beside the effects, as properties of
    // the stack whose keys start with the effect's name. What the effect itself needs, such as
    // Radius, is in its own substyle.
    auto side = [&](const wchar_t* key) { return stack->GetProperty(Styles::PropertyKey(key)); };
    EXPECT_EQ(side(L"GaussianBlur_Z_Index")->Get<int>(), 2);
    EXPECT_EQ(side(L"Emboss_Z_Index")->Get<int>(), 1);
    EXPECT_EQ(side(L"Sepia_Z_Index")->Get<int>(), 0);
    // A hidden effect keeps its substyle and its index, which is why the stack above still counts
    // three.
    EXPECT_FALSE(side(L"Emboss_Visible")->Get<bool>());
    EXPECT_EQ(side(L"Emboss_Effect_Source_Offset_X")->Get<int>(), 10000);
    const Styles::Style* blur = stack->FindSubstyle(Styles::PropertyKey(L"GaussianBlur"));
    EXPECT_EQ(blur->GetCategoryUIName(), L"Gaussian Blur");
    EXPECT_EQ(blur->GetProperty(Styles::PropertyKey(L"EffectType"))->Get<int>(), 47);
    EXPECT_EQ(blur->GetProperty(Styles::PropertyKey(L"Radius"))->Get<int>(), 3);
    const Styles::Style* fill = style->FindSubstyle(FillStyleCategoryName);
    // The colour is held as the text "Sunset", one of the sample's colour style names, and not as
    // a resolved colour value.
    EXPECT_EQ(fill->GetProperty(Styles::PropertyKey(L"Color"))->Get<std::wstring>(), L"Sunset");
}

TEST_F(DrawingReaderTest, ASelectionMayStateWhatIsOtherwiseDerived) {
    // The stated values are chosen to differ from what the two objects would give. The counts 5 to
    // 8 exceed the number of objects, the primary object is the second one, and "firstEdited" is
    // an explicit null, which must be kept as null and not be taken for a missing key that calls
    // for the derived object.
    auto& doc =
        OpenText(R"({"objects": [{"id": "a", "kind": "rectangle"}, {"id": "b", "kind": "bitmap",
                              "bitmap": {"width": 4, "height": 4}}],
                             "selection": {"objects": ["a", "b"], "primary": "b", "primaryMode": false,
                                           "counts": [5, 6, 7, 8], "override": "a", "editCount": 3,
                                           "firstEdited": null, "canLock": false}})");
    EXPECT_EQ(doc.GetSelectionList()->GetCount(0), 5u);
    EXPECT_EQ(doc.GetSelectionList()->GetCount(3), 8u);
    EXPECT_EQ(doc.GetSelectionState()->GetPrimaryObject(), &Object("b"));
    EXPECT_FALSE(doc.GetSelectionState()->IsPrimaryMode());
    EXPECT_EQ(doc.GetOverrideObject(), &Object("a"));
    EXPECT_EQ(doc.GetSelectionState()->GetEditCount(), 3);
    EXPECT_EQ(doc.GetSelectionState()->GetFirstEditedObject(), nullptr);
    EXPECT_FALSE(doc.GetSelectionState()->CanLock());
    // A new selection forgets what the drawing stated.
    Select({"a"});
    EXPECT_EQ(doc.GetSelectionList()->GetCount(0), 1u);
    EXPECT_TRUE(doc.GetSelectionState()->CanLock());
}

/// The keys of a list of properties or substyles, in order.
template <class List> std::vector<std::wstring> KeysOf(const List& list) {
    // Keeps the list's own order and any repeats, so comparing the result checks the order and the
    // absence of duplicates as well as the names.
    std::vector<std::wstring> keys;
    for (const auto& [key, value] : list)
        keys.push_back(key.GetString());
    return keys;
}

int IntAt(const Styles::Style& style, const wchar_t* key) {
    const VlrUtils::Any* value = style.GetProperty(Styles::PropertyKey(key));
    // A missing property gives -999, which no test expects, so it shows as a failed comparison and
    // not as a null pointer read. It stands in only for a missing key: the value must still hold
    // an int.
    return value ? value->Get<int>() : -999;
}

TEST_F(DrawingReaderTest, ACategoryUnderBothItsNamesIsReadAsOne) {
    // "Fill" comes before "fill" in key order: what "fill" says stands, nested styles merge.
    OpenText(R"({"objects": [{"id": "a", "kind": "rectangle", "style": {
        "fill": {"Color": 1, "Width": 2, "Nested": {"x": 1, "y": 2}, "Tail": {"t": 1}},
        "Fill": {"Color": 3, "Angle": 4, "Nested": {"y": 5, "z": 6}, "Head": {"h": 1}},
        "aaa": {"k": 1}}}]})");
    // Either spelling leads to this one substyle. Color is in both blocks and "fill" wins with 1
    // over 3. Width comes only from "fill" and Angle only from "Fill", and both survive.
    const Styles::Style* fill = Object("a").FindStyle()->FindSubstyle(FillStyleCategoryName);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(KeysOf(fill->Properties()),
              (std::vector<std::wstring>{L"Angle", L"Color", L"Width"}));
    EXPECT_EQ(IntAt(*fill, L"Color"), 1);
    EXPECT_EQ(IntAt(*fill, L"Angle"), 4);
    EXPECT_EQ(KeysOf(fill->Substyles()), (std::vector<std::wstring>{L"Head", L"Nested", L"Tail"}));
    const Styles::Style* nested = fill->FindSubstyle(Styles::PropertyKey(L"Nested"));
    EXPECT_EQ(KeysOf(nested->Properties()), (std::vector<std::wstring>{L"x", L"y", L"z"}));
    // The same rule holds one level down: "y" is 2 from "fill", not 5, while "x" and "z" come from
    // one side each.
    EXPECT_EQ(IntAt(*nested, L"y"), 2);
    // A nested style points back to the style that holds it. After a merge each must point to the
    // surviving category, whichever block it came from.
    EXPECT_EQ(nested->GetContainer(), fill);
    EXPECT_EQ(fill->FindSubstyle(Styles::PropertyKey(L"Head"))->GetContainer(), fill);
    // One entry is left, under the capitalised name, and it sorts before "aaa" because capitals
    // have lower character codes.
    EXPECT_EQ(KeysOf(Object("a").FindStyle()->Substyles()),
              (std::vector<std::wstring>{L"Fill", L"aaa"}));
}

TEST_F(DrawingReaderTest, EffectsListedInAnyOrderFormOneStackInKeyOrder) {
    // Listed top first, in no order of their names; two more are in the style's own stack.
    OpenText(R"({"objects": [{"id": "a", "kind": "rectangle",
        "style": {"effects": {"Glow": {"EffectType": 9}, "Glow_Z_Index": 7, "Zoom_Visible": 1}},
        "effects": [{"category": "E10", "type": 1}, {"category": "E9", "type": 2},
                    {"category": "E1", "type": 3, "visible": false},
                    {"category": "Zoom", "type": 4, "zIndex": 40, "offset": [1, 2]},
                    {"category": "A", "type": 5, "deleted": true}]}]})");
    const Styles::Style* stack =
        Object("a").FindStyle()->FindSubstyle(Styles::PropertyKey(L"StackedBitmapEffects"));
    ASSERT_NE(stack, nullptr);
    // Key order goes by character, so "E10" stands before "E9". The effects of the list and "Glow"
    // from the style are sorted together.
    EXPECT_EQ(KeysOf(stack->Substyles()),
              (std::vector<std::wstring>{L"A", L"E1", L"E10", L"E9", L"Glow", L"Zoom"}));
    // An index that is not stated counts up from the bottom of the list. Of the five listed
    // effects the first gets 4 and the last 0. Zoom would get 1 but states 40, which leaves its
    // neighbours at 2 and 0. Glow is not in the list and keeps the 7 its style gave.
    const std::vector<std::pair<const wchar_t*, int>> zIndices = {
        {L"E10_Z_Index", 4},   {L"E9_Z_Index", 3}, {L"E1_Z_Index", 2},
        {L"Zoom_Z_Index", 40}, {L"A_Z_Index", 0},  {L"Glow_Z_Index", 7}};
    for (const auto& [key, z] : zIndices)
        EXPECT_EQ(IntAt(*stack, key), z) << ToUtf8(key);
    EXPECT_FALSE(stack->GetProperty(Styles::PropertyKey(L"E1_Visible"))->Get<bool>());
    EXPECT_TRUE(stack->GetProperty(Styles::PropertyKey(L"Zoom_Visible"))->Get<bool>());
    EXPECT_TRUE(stack->GetProperty(Styles::PropertyKey(L"A_Deleted"))->Get<bool>());
    // The offset is in millimetres when the drawing states no units, so 2 becomes 20000.
    EXPECT_EQ(IntAt(*stack, L"Zoom_Effect_Source_Offset_Y"), 20000);
    const auto properties = KeysOf(stack->Properties());
    EXPECT_TRUE(std::is_sorted(properties.begin(), properties.end()));
    // Sorted order alone would let two equal keys stand side by side, and the exact count would
    // not.
    EXPECT_EQ(properties.size(), 14u);
    // Each effect must name this stack as its container, whether it came from the list or from the
    // style.
    for (const auto& [key, effect] : stack->Substyles())
        EXPECT_EQ(effect->GetContainer(), stack);
    // Looks at an effect's content too, to see that the sorting kept names and values together.
    EXPECT_EQ(IntAt(*stack->FindSubstyle(Styles::PropertyKey(L"E9")), L"EffectType"), 2);
}

TEST_F(DrawingReaderTest, CategoryNamesKeepTheirFirstPlaceBeyondAFew) {
    // Enough names that repeats are told by more than a scan of the first few.
    std::string list;
    std::vector<Styles::PropertyKey> expected;
    for (int i = 0; i < 60; ++i) {
        // As 7 and 25 share no factor, the first 25 steps give 25 different numbers, starting 0,
        // 7, 14, 21, 3. The other 35 steps only repeat them, so 60 entries hold 25 names.
        const int n = (i * 7) % 25;
        list += (i ? ", \"c" : "\"c") + std::to_string(n) + "\"";
        const Styles::PropertyKey key(L"c" + std::to_wstring(n));
        // A plain scan builds the expected list, with each name kept where it first appears.
        if (std::find(expected.begin(), expected.end(), key) == expected.end())
            expected.push_back(key);
    }
    // "fill" and "outline" stand around the generated names, and the closing "c3" is one more
    // repeat.
    OpenText(R"({"objects": [{"id": "a", "kind": "rectangle", "categories": ["fill", )" + list +
             R"(, "outline", "c3"]}]})");
    const Node& a = Object("a");
    ASSERT_NE(a.FindFacts(), nullptr);
    // The known categories "fill" and "outline" must not appear in this list. They are kept as
    // bits in `applicable`, checked next.
    EXPECT_EQ(a.FindFacts()->otherApplicable, expected);
    EXPECT_EQ(a.applicable,
              velor::Bit(velor::Category::Fill) | velor::Bit(velor::Category::Outline));
}

TEST_F(DrawingReaderTest, LinkedBitmapsShareTheirEntryInTheDocumentList) {
    auto& doc = OpenText(R"({"document": {"externalBitmaps": ["x.png", "y.png", "x.png"]},
        "objects": [
            {"id": "a", "kind": "bitmap", "bitmap": {"width": 2, "height": 2, "linked": "y.png"}},
            {"id": "b", "kind": "bitmap", "bitmap": {"width": 2, "height": 2, "linked": "z.png"}},
            {"id": "c", "kind": "bitmap", "bitmap": {"width": 2, "height": 2, "linked": "x.png"}},
            {"id": "d", "kind": "bitmap", "bitmap": {"width": 2, "height": 2, "linked": "z.png"}}]})");
    // The document's own list is kept as written, with its repeated "x.png". "y.png" is found in
    // it and adds nothing, while "z.png" is appended once, although two bitmaps link to it.
    EXPECT_EQ(doc.ExternalLinkedBitmaps(),
              (std::vector<std::wstring>{L"x.png", L"y.png", L"x.png", L"z.png"}));
    // A repeated name resolves to its first place, so "c" gets 0 and not 2. "b" and "d" share the
    // new entry at 3.
    const std::pair<const char*, int> indices[] = {{"a", 1}, {"b", 3}, {"c", 0}, {"d", 3}};
    for (const auto& [id, index] : indices)
        EXPECT_EQ(Object(id).FindFacts()->bitmap->record.linkIndex, index) << id;
}

TEST_F(DrawingReaderTest, ManyLayersAndColourStylesAreFoundByName) {
    std::string layers, colours;
    for (int i = 0; i < 40; ++i) {
        layers += (i ? "," : "") + std::string(R"({"name": "L)") + std::to_string(i) + "\"}";
        colours += (i ? "," : "") + std::string(R"({"name": "s)") + std::to_string(i) +
                   R"(", "gray": )" + std::to_string(i) + "}";
    }
    // "S7" differs from "s7" only in case and is a style of its own. It follows s0 to s39 and so
    // has index 40.
    auto& doc = OpenText(R"({"layers": [)" + layers + R"(], "document": {"colorStyles": [)" +
                         colours + R"(, {"name": "S7", "gray": 1}]},
        "objects": [{"id": "a", "kind": "curve", "layer": "L31"},
                    {"id": "b", "kind": "curve", "layer": "L0"}, {"id": "c", "kind": "curve"}]})");
    EXPECT_EQ(Object("a").layer, 31);
    EXPECT_EQ(Object("b").layer, 0);
    // An object that names no layer goes to the first one.
    EXPECT_EQ(Object("c").layer, 0);
    const auto& sheet = *doc.GetColorStyleSheet();
    EXPECT_EQ(sheet.GetIndexOfColorStyleName(L"s0"), 0);
    EXPECT_EQ(sheet.GetIndexOfColorStyleName(L"s23"), 23);
    EXPECT_EQ(sheet.GetIndexOfColorStyleName(L"S7"), 40);
    // The numbers end at 39, so "s40" is a near miss that must not be found.
    EXPECT_EQ(sheet.GetIndexOfColorStyleName(L"s40"), -1);
    EXPECT_EQ(sheet.GetColorStyles().size(), 41u);
}

TEST_F(DrawingReaderTest, ADrawingWithBytesAfterANulIsRefused) {
    using namespace std::string_literals;
    for (const std::string& text :
         {"{\"objects\": []}\n\0{\"title\": 1}"s, "{\"objects\": []}\n\0"s}) {
        try {
            OpenText(text);
            FAIL() << "no error";
        } catch (const DrawingError& e) {
            EXPECT_STREQ(
                e.what(),
                "test.json:2: error: malformed JSON: a NUL character (U+0000) in the text");
        }
        // A refused drawing must not stay behind half read as the active document.
        EXPECT_EQ(app.GetActiveDocument(), nullptr);
    }
}

// Nesting is refused a level past the limit, and read whole at it, by both of the reader's
// parsers (the general one reads what starts with a byte-order mark). A style's substyles are
// the deepest a drawing goes: the root, "objects", the object and "style" hold "fill", at level 5.
TEST_F(DrawingReaderTest, NestingIsReadToTheLimitAndRefusedOneLevelDeeper) {
    constexpr std::size_t kLimit = 256;
    const auto drawing = [](std::size_t depth, bool bom) {
        // Five levels are taken up to and including "fill", so a depth of 256 needs 251 nested "N"
        // styles. The innermost object, which holds "x", is then at level 256.
        const std::size_t substyles = depth - 5;
        std::string text = bom ? "\xEF\xBB\xBF" : "";
        text += "{\"objects\": [\n{\"id\": \"a\", \"kind\": \"curve\", \"style\": {\"fill\": ";
        for (std::size_t i = 0; i < substyles; ++i)
            text += "{\"N\": ";
        text += "{\"x\": 7}";
        // Closes the "N" levels first, then the style, the object, the list and the root.
        text += std::string(substyles, '}') + "}}]}";
        return text;
    };
    for (const bool bom : {false, true}) {
        SCOPED_TRACE(bom ? "general parser" : "quick parser");
        OpenText(drawing(kLimit, bom));
        const Styles::Style* style = Object("a").FindStyle()->FindSubstyle(FillStyleCategoryName);
        // Walks down the 251 levels. A level that is missing ends the loop with null, which the
        // assertion after it reports.
        for (std::size_t i = 0; style && i < kLimit - 5; ++i)
            style = style->FindSubstyle(Styles::PropertyKey(L"N"));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(IntAt(*style, L"x"), 7);
        // Closed first, so that the null document expected below does not depend on what a refused
        // opening does to one still open.
        editor.Close();

        try {
            OpenText(drawing(kLimit + 1, bom));
            // Does not end the test as FAIL would, so the document check and the other parser
            // still get their turn.
            ADD_FAILURE() << "no error";
        } catch (const DrawingError& e) {
            EXPECT_STREQ(e.what(), "test.json:2: error: the JSON is nested too deeply");
        }
        EXPECT_EQ(app.GetActiveDocument(), nullptr);
    }
}

// One faulty text and the error it must give. The text is a C string, so it cannot hold a NUL, and
// the NUL case has its own test above.
struct BadDrawing {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    // Counted from 1.
    int line;
    // Only a part of the message, found anywhere in it, so an entry can leave out the wording that
    // does not matter to it.
    const char* message;
};

// Joins the fixture with the parameter, so each faulty text gets an application and an editor of
// its own.
class BadDrawingTest : public SandboxTest, public ::testing::WithParamInterface<BadDrawing> {};

TEST_P(BadDrawingTest, GivesOneErrorWithFileAndLine) {
    const auto& bad = GetParam();
    try {
        OpenText(bad.text);
        FAIL() << "no error";
    } catch (const DrawingError& e) {
        EXPECT_EQ(e.File(), "test.json");
        EXPECT_EQ(e.Line(), bad.line) << e.what();
        EXPECT_NE(e.Message().find(bad.message), std::string::npos) << e.what();
        // A search from the end that may only match at position 0 is a test for a prefix: the full
        // text must begin with file, line and "error".
        EXPECT_EQ(
            std::string(e.what()).rfind("test.json:" + std::to_string(bad.line) + ": error: ", 0),
            0u)
            << e.what();
    }
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDrawingTest,
    ::testing::Values(
        BadDrawing{"Malformed", "{\n  \"objects\": [\n    {\"id\": \"a\",}\n  ]\n}", 3,
                   "malformed JSON"},
        BadDrawing{"Truncated", "{\"objects\": [", 1, "malformed JSON"},
        BadDrawing{"NotAnObject", "[1, 2]", 1, "must be a JSON object"},
        BadDrawing{"UnknownTopKey", "{\n\"object\": []\n}", 2, "unknown key 'object'"},
        BadDrawing{"UnknownObjectKey",
                   "{\"objects\": [\n{\"id\": \"a\", \"kind\": \"rectangle\",\n \"colour\": 1}]}",
                   3, "unknown key 'colour'"},
        BadDrawing{
            "WrongType",
            "{\"objects\": [{\"id\": \"a\", \"kind\": \"rectangle\",\n\"locked\": \"yes\"}]}", 2,
            "'locked' must be true or false"},
        BadDrawing{"NoKind", "{\"objects\": [\n{\"id\": \"a\"}]}", 2, "needs a 'kind'"},
        BadDrawing{"UnknownKind", "{\"objects\": [{\"id\": \"a\",\n \"kind\": \"blob\"}]}", 2,
                   "unknown kind 'blob'"},
        BadDrawing{"DuplicateId",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\"},\n{\"id\": \"a\", "
                   "\"kind\": \"curve\"}]}",
                   2, "used twice"},
        BadDrawing{"UnknownSelected",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\"}],\n\"selection\": "
                   "[\"a\",\n\"zz\"]}",
                   3, "unknown object id 'zz'"},
        BadDrawing{"UnknownMedia",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"control\",\n\"mediaFor\": \"b\"}]}",
                   2, "unknown object id 'b'"},
        BadDrawing{"MissingPng",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"bitmap\",\n\"bitmap\": {\"png\": "
                   "\"nosuch.png\"}}]}",
                   2, "cannot open"},
        BadDrawing{"NotAPng",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"bitmap\",\n\"bitmap\": {\"png\": "
                   "\"default.json\"}}]}",
                   2, "not a PNG"},
        BadDrawing{"BitmapDataOnAShape",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\",\n\"bitmap\": {}}]}", 2,
                   "only a bitmap object"},
        BadDrawing{"UnknownTool", "{\"document\": {\n\"tool\": \"brush\"}}", 2,
                   "unknown tool 'brush'"},
        BadDrawing{"UnknownLayer",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\", \"layer\":\n \"Top\"}]}", 2,
                   "unknown layer 'Top'"},
        BadDrawing{"BadBounds",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\",\n\"bounds\": [1, 2, 3]}]}",
                   2, "'bounds' must be four numbers"},
        BadDrawing{
            "OutsideTheDrawing",
            "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\", \"bounds\": [0, 0,\n1e9, 1]}]}", 2,
            "outside the drawing"},
        BadDrawing{"BadCounts", "{\"selection\": {\n\"counts\": [1, 2]}}", 2,
                   "'counts' must be four"},
        BadDrawing{"BadColour",
                   "{\"document\": {\"colorStyles\": [{\"name\": \"x\",\n\"rgb\": \"red\"}]}}", 2,
                   "#rrggbb"},
        BadDrawing{"TwiceInTheStack",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\", \"effects\": "
                   "[{\"category\": \"Blur\", \"type\": 1},\n"
                   "{\"category\": \"Blur\", \"type\": 2}]}]}",
                   2, "in the stack twice"},
        BadDrawing{"StyleValueOfNoKind",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\", \"style\": {\"fill\":\n"
                   "{\"Color\": [1]}}}]}",
                   2, "'Color'"},
        BadDrawing{"RepeatedKey",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\",\n"
                   "\"kind\": \"rectangle\"}]}",
                   2, "malformed JSON: the key 'kind' is given twice in one object"},
        BadDrawing{"RepeatedStyleProperty",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\", \"style\": "
                   "{\"fill\": {\"Color\": \"Sky\",\n\n\"Color\": \"Leaf\"}}}]}",
                   3, "the key 'Color' is given twice"},
        BadDrawing{"WorldScaleTooLarge", "{\"document\": {\n\"worldScale\": 1.5e12}}", 2,
                   "'worldScale' must be at most 1000000000000 (1e12)"},
        BadDrawing{"WorldScaleZero", "{\"document\": {\n\"worldScale\": 0}}", 2,
                   "'worldScale' must be above 0"},
        BadDrawing{"ColourStyleTwice",
                   "{\"document\": {\"colorStyles\": [{\"name\": \"x\", \"gray\": 1},\n"
                   "{\"name\": \"X\", \"gray\": 2},\n{\"name\": \"x\", \"gray\": 3}]}}",
                   3, "the colour style 'x' is defined twice"},
        BadDrawing{"LayerTwice",
                   "{\"layers\": [{\"name\": \"A\"}, {\"name\": \"B\"},\n{\"name\": \"A\"}]}", 2,
                   "the layer 'A' is defined twice"},
        // Of a repeat and an unknown id, the one first in the list is told.
        BadDrawing{"SelectedTwiceBeforeAnUnknownId",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\"}, {\"id\": \"b\", "
                   "\"kind\": \"curve\"}],\n\"selection\": [\"a\", \"b\",\n\"a\",\n\"zz\"]}",
                   3, "the object 'a' is selected twice"},
        BadDrawing{"AnUnknownIdBeforeASelectedTwice",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\"}, {\"id\": \"b\", "
                   "\"kind\": \"curve\"}],\n\"selection\": [\"a\", \"b\",\n\"zz\",\n\"a\"]}",
                   3, "unknown object id 'zz'"},
        BadDrawing{"NotATextBeforeASelectedTwice",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\"}],\n\"selection\": "
                   "{\"objects\": [\"a\",\n7,\n\"a\"]}}",
                   3, "'1' must be a text"},
        // A repeated id is told before what is wrong with the repeating object's kind.
        BadDrawing{"IdUsedTwiceWithAnUnknownKind",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\"},\n{\"id\": \"a\", "
                   "\"kind\": \"blob\"}]}",
                   2, "the object id 'a' is used twice"},
        BadDrawing{"EffectTwiceAcrossStyleAndStack",
                   "{\"objects\": [{\"id\": \"a\", \"kind\": \"curve\", \"style\": "
                   "{\"effects\": {\"Blur\": {}}},\n\"effects\": [{\"category\": \"Sepia\", "
                   "\"type\": 1},\n{\"category\":\n\"Blur\", \"type\": 2}]}]}",
                   4, "the effect 'Blur' is in the stack twice"},
        BadDrawing{"TooDeep",
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[",
                   1, "nested too deeply"}),
    [](const auto& info) { return info.param.name; });

TEST(DrawingReaderFile, AMissingFileIsAnErrorNamingIt) {
    // The reader takes the application's tools, so the application has to outlive the call.
    velor::Application app;
    try {
        velor::DrawingReader(app.Tools()).ReadFile("/nonexistent/drawing.json");
        FAIL();
    } catch (const DrawingError& e) {
        EXPECT_EQ(e.File(), "/nonexistent/drawing.json");
        EXPECT_EQ(e.Line(), 0);
        EXPECT_STREQ(e.what(), "/nonexistent/drawing.json: error: cannot open the drawing: no "
                               "such file or directory");
    }
}

// A file that cannot be opened says why, in the system's words.
TEST(DrawingReaderFile, AFileThatCannotBeOpenedSaysWhy) {
    velor::Application app;
    // The process id keeps test runs at the same time out of each other's directories.
    const auto dir =
        std::filesystem::temp_directory_path() / ("drawing-reasons-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A link that points to itself can never be resolved, which gives a second reason for failure
    // beside a missing file and needs no special rights.
    std::filesystem::create_symlink(dir / "loop.json", dir / "loop.json");
    struct Case {
        std::filesystem::path file;
        std::string drawingReason;
    };
    // Both loaders meet the same path and must give the same reason. The drawing's message leaves
    // the path out, as the error carries it as its file, while the PNG message quotes it.
    for (const Case& c : {Case{dir / "missing.json", "no such file or directory"},
                          Case{dir / "loop.json", "too many levels of symbolic links"}}) {
        try {
            velor::DrawingReader(app.Tools()).ReadFile(c.file);
            // Goes on after a failure, so the PNG loader and the other case are still tried and
            // the directory is still removed.
            ADD_FAILURE() << c.file;
        } catch (const DrawingError& e) {
            EXPECT_EQ(e.Message(), "cannot open the drawing: " + c.drawingReason);
        }
        try {
            velor::LoadPng(c.file);
            ADD_FAILURE() << c.file;
        } catch (const velor::PngError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "cannot open '" + c.file.string() + "': " + c.drawingReason);
        }
    }
    std::filesystem::remove_all(dir);
}

// Where permissions are enforced (a child without root's privileges), a file there but not
// readable says so, rather than only that it could not be opened.
TEST(DrawingReaderFile, AFileThatMayNotBeReadSaysPermissionDenied) {
    velor::Application app;
    const auto dir =
        std::filesystem::temp_directory_path() / ("drawing-denied-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Set explicitly, since the umask could have taken these rights away. The child must be able
    // to enter the directory, so that the refusal comes from the file.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const auto file = dir / "private.json";
    // Written before its mode is cleared. The content is valid JSON, so the permission is what
    // stops the reader.
    std::ofstream(file) << "{}";
    ASSERT_EQ(::chmod(file.c_str(), 0000), 0);
    // The checks run in the child, where a failed expectation would not reach this process. They
    // are therefore gathered in a bool, with any unexpected message printed to the error stream,
    // and the result comes back as the status.
    const int status = testsupport::RunUnprivileged([&] {
        bool passed = true;
        try {
            velor::DrawingReader(app.Tools()).ReadFile(file);
            // Reached only if the file could be read after all, which counts as a failure.
            passed = false;
        } catch (const DrawingError& e) {
            passed = e.Message() == "cannot open the drawing: permission denied";
            if (!passed)
                std::cerr << e.what() << '\n';
        }
        try {
            velor::LoadPng(file);
            // This second half can clear `passed` but never sets it, so a failure of the first
            // half stands.
            passed = false;
        } catch (const velor::PngError& e) {
            const std::string expected = "cannot open '" + file.string() + "': permission denied";
            if (e.what() != expected) {
                std::cerr << e.what() << '\n';
                passed = false;
            }
        }
        return passed;
    });
    // Comes before the skip, which leaves the test at once. Removing the file takes rights on the
    // directory, not on the file, so mode 0000 does not hinder it.
    std::filesystem::remove_all(dir);
    // Being unable to give up root is told apart from a failed check, as root would read the file
    // in spite of its mode and the test would prove nothing.
    if (status == testsupport::kCannotDropPrivileges)
        GTEST_SKIP() << "root ignores file permissions, and this child could not stop being root";
    EXPECT_EQ(status, 0);
}

} // namespace

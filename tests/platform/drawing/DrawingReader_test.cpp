#include "../document/SandboxFixture.h"

#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/styles/StyleCategories.h"
#include "platform/drawing/DrawingReader.h"

#include <fstream>

using velor::DrawingError;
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
    for (const auto& e :
         {Expected{"shape", 1, 2}, Expected{"box", 1, 1}, Expected{"photo", 1, 5},
          Expected{"title", 1, 4}, Expected{"notes", 1, 6}, Expected{"star", 1, 20},
          Expected{"sheet", 1, 10}, Expected{"pair", 1, 7}, Expected{"guide", 1, 22},
          Expected{"table1", 1, 32}, Expected{"blend1", 1, 38}, Expected{"movie", 2, 0}}) {
        SCOPED_TRACE(e.id);
        const WObjectRecord* record = Object(e.id).GetObjectRecord();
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
    EXPECT_EQ(doc.GetSelectionList()->GetObjectAt(0), &Object("shape"));
    EXPECT_TRUE(Object("backdrop").IsLocked());
    EXPECT_FALSE(Object("right").IsVisible());
}

TEST_F(DrawingReaderTest, StylesAndTheEffectsStackAreRead) {
    OpenSample();
    Styles::Style* style = GetObjectStyle(app.GetActiveDocument(), &Object("glow"), false);
    ASSERT_NE(style, nullptr);
    const Styles::Style* stack = style->FindSubstyle(Styles::PropertyKey(L"StackedBitmapEffects"));
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->Substyles().size(), 3u);
    auto side = [&](const wchar_t* key) { return stack->GetProperty(Styles::PropertyKey(key)); };
    EXPECT_EQ(side(L"GaussianBlur_Z_Index")->Get<int>(), 2);
    EXPECT_EQ(side(L"Emboss_Z_Index")->Get<int>(), 1);
    EXPECT_EQ(side(L"Sepia_Z_Index")->Get<int>(), 0);
    EXPECT_FALSE(side(L"Emboss_Visible")->Get<bool>());
    EXPECT_EQ(side(L"Emboss_Effect_Source_Offset_X")->Get<int>(), 10000);
    const Styles::Style* blur = stack->FindSubstyle(Styles::PropertyKey(L"GaussianBlur"));
    EXPECT_EQ(blur->GetCategoryUIName(), L"Gaussian Blur");
    EXPECT_EQ(blur->GetProperty(Styles::PropertyKey(L"EffectType"))->Get<int>(), 47);
    EXPECT_EQ(blur->GetProperty(Styles::PropertyKey(L"Radius"))->Get<int>(), 3);
    const Styles::Style* fill = style->FindSubstyle(FillStyleCategoryName);
    EXPECT_EQ(fill->GetProperty(Styles::PropertyKey(L"Color"))->Get<std::wstring>(), L"Sunset");
}

TEST_F(DrawingReaderTest, ASelectionMayStateWhatIsOtherwiseDerived) {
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

struct BadDrawing {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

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
    velor::Application app;
    try {
        velor::DrawingReader(app.Tools()).ReadFile("/nonexistent/drawing.json");
        FAIL();
    } catch (const DrawingError& e) {
        EXPECT_EQ(e.File(), "/nonexistent/drawing.json");
        EXPECT_EQ(e.Line(), 0);
        EXPECT_STREQ(e.what(), "/nonexistent/drawing.json: error: cannot open the drawing");
    }
}

} // namespace

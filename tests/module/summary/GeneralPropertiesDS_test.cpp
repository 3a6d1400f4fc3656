/*
 * Drives GeneralPropertiesDS with small documents written as JSON and checks the texts, numbers
 * and announcements it offers for the current selection. The SummarySection fixture supplies an
 * application, an editor, a data context and the localized texts. A test opens a document, changes
 * the selection or the preferences, calls Update or UpdateGeometry, and then reads properties by
 * name. Most texts are a snapshot of the last such call, while the two lock properties look at the
 * active document whenever they are read. The last two tests do without the fixture and check the
 * text resources and the geometry texts directly.
 */
#include "summary/GeneralPropertiesDS.h"

#include "host/binding/IBroadcaster.h"
#include "host/document/WPrefsDoc.h"
#include "host/framework/DataContext.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/resources/Resources.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "summary/SummaryGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Framework::Resources::Format;
using Framework::Resources::GetString;
using velor::binding::ReadProperty;

// Keys of the text resources. The words text takes a count, width and height each take a number
// and a unit, size takes the finished width and height texts, and point takes x, y and one unit.
constexpr const wchar_t* kWordsKey = L"60d7ce35-3622-4d03-bbbb-25d4c29478d1";
constexpr const wchar_t* kWidthKey = L"3b560d10-0405-4d38-8382-02ff353a38d7";
constexpr const wchar_t* kHeightKey = L"2843a375-b818-4b9b-8605-c94ecd35d739";
constexpr const wchar_t* kSizeKey = L"e8e3a4e8-a720-437a-ad5e-e063425e785f";
constexpr const wchar_t* kPointKey = L"2a4ab404-e28d-41fc-8a1f-174fb7e7908f";

// The properties that hold text. ShowWordCount and the two lock properties are read as int and so
// are left out here.
const std::vector<std::wstring> kTexts = {
    L"SelectionDescription", L"LayerDescription", L"TypeDescription", L"SelectionDimension",
    L"SelectionCenter",      L"RotationCenter",   L"WordCount",       L"OLEType",
    L"OLELocation"};

// Builds the expected text from the loaded resources in two steps, width and height first and then
// the text that joins them, so the tests do not depend on the wording of the language module.
std::wstring Dimension(const std::wstring& w, const std::wstring& xUnit, const std::wstring& h,
                       const std::wstring& yUnit) {
    return Format(GetString(kSizeKey), Format(GetString(kWidthKey), w, xUnit),
                  Format(GetString(kHeightKey), h, yUnit));
}

// Both coordinates share one unit, unlike the two halves of Dimension.
std::wstring Point(const std::wstring& x, const std::wstring& y, const std::wstring& unit) {
    return Format(GetString(kPointKey), x, y, unit);
}

/// A GeneralPropertiesDS in a data context of its own, in an application with an editor, its
/// announcements recorded.
class SummarySection : public ::testing::Test {
protected:
    // The texts must be loaded before a test builds an expectation or updates the summary, hence
    // the ASSERT. The listener is added last, so announced holds only what follows the set-up.
    void SetUp() override {
        velor::Application::SetCurrent(&app);
        ASSERT_NE(
            IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
            nullptr);
        summary = GeneralPropertiesDS::CreateDataSourceInstance(context.GetDataSourceProvider());
        context.AddDataSource(summary);
        connection = summary->AddChangeListener(
            [this](const std::wstring& names) { announced.push_back(names); });
    }
    // app is a member of the fixture and dies with it, so the current application must not go on
    // pointing to it.
    void TearDown() override { velor::Application::SetCurrent(nullptr); }

    // Puts the three JSON pieces into one drawing and opens it in the editor. Opening announces
    // nothing and leaves the summary as it was; a test has to call Update afterwards.
    velor::Document& Open(const std::string& objects, const std::string& document = "{}",
                          const std::string& selection = "[]") {
        return editor.OpenDrawingText(R"({"document": )" + document + R"(, "objects": )" + objects +
                                          R"(, "selection": )" + selection + "}",
                                      "summary.json", ".");
    }

    // Changes the selection and updates the summary in one go. Tests that need a summary older
    // than the selection call editor.Select directly.
    void Select(std::vector<std::string> ids) {
        editor.Select(ids);
        Update();
    }
    void Update() { summary->Update(editor.ActiveDocument()); }

    std::wstring Text(const wchar_t* property) {
        return ReadProperty(*summary, property).Get<std::wstring>();
    }
    int Number(const wchar_t* property) { return ReadProperty(*summary, property).Get<int>(); }

    // The order matters: editor is built from app, so app has to be declared before it.
    velor::Application app;
    velor::Editor editor{app};
    DataContext context{{}, nullptr, nullptr};
    GeneralPropertiesDS* summary = nullptr;
    ListenerConnection connection;
    std::vector<std::wstring> announced;
};

// One object for each branch of the tests: two texts of three and two words, a plain shape, a text
// type in class 4, an OLE object and a locked shape.
const std::string kShapes = R"([
    {"id": "title", "kind": "artisticText", "bounds": [0, 0, 40, 10], "text": "one two three"},
    {"id": "notes", "kind": "paragraphText", "bounds": [0, 20, 40, 60], "text": "four five"},
    {"id": "box", "kind": "rectangle", "bounds": [50, 0, 70, 20]},
    {"id": "symbolText", "class": 4, "type": 4, "bounds": [0, 0, 5, 5]},
    {"id": "sheet", "kind": "ole", "bounds": [0, 0, 10, 10],
     "ole": {"type": "Spreadsheet", "location": "Embedded"}},
    {"id": "held", "kind": "rectangle", "bounds": [0, 0, 10, 10], "locked": true}])";

TEST_F(SummarySection, PropertiesAreReadOnlyInTheirOrder) {
    EXPECT_EQ(GeneralPropertiesDS::GetRegisteredDataSourceName(), L"GeneralPropertiesDS");
    const std::vector<std::wstring> expected = {L"SelectionDescription",
                                                L"LayerDescription",
                                                L"TypeDescription",
                                                L"SelectionDimension",
                                                L"SelectionCenter",
                                                L"RotationCenter",
                                                L"WordCount",
                                                L"ShowWordCount",
                                                L"OLEType",
                                                L"OLELocation",
                                                L"EnableObjectLocking",
                                                L"EnableObjectUnlocking"};
    EXPECT_EQ(summary->PropertyNames(), expected);
    for (const auto& name : expected)
        EXPECT_FALSE(velor::binding::IsWritable(*summary, name))
            << std::string(name.begin(), name.end());
    // Before the first Update the texts are empty and the word count is hidden, rather than unset.
    for (const auto& name : kTexts)
        EXPECT_EQ(Text(name.c_str()), L"");
    EXPECT_EQ(Number(L"ShowWordCount"), 0);
}

TEST_F(SummarySection, UpdateAnnouncesTheGeometryFirstThenTheRest) {
    Open(kShapes, "{}", R"(["title"])");
    Update();
    // The first five names are the geometry part and the other nine are the rest. Both parts end
    // with the two lock properties, which is why these appear twice in one Update.
    const std::vector<std::wstring> order = {
        L"SelectionDimension",  L"SelectionCenter",       L"RotationCenter",
        L"EnableObjectLocking", L"EnableObjectUnlocking", L"OLEType",
        L"OLELocation",         L"SelectionDescription",  L"LayerDescription",
        L"TypeDescription",     L"ShowWordCount",         L"WordCount",
        L"EnableObjectLocking", L"EnableObjectUnlocking"};
    EXPECT_EQ(announced, order);
    EXPECT_EQ(Text(L"SelectionDescription"), L"1 object selected");
    EXPECT_EQ(Text(L"TypeDescription"), L"Artistic Text");
    EXPECT_FALSE(Text(L"LayerDescription").empty());

    // Without a document everything but the word-count switch empties, with the same fourteen.
    announced.clear();
    summary->Update(nullptr);
    EXPECT_EQ(announced, order);
    for (const auto& name : kTexts)
        EXPECT_EQ(Text(name.c_str()), L"") << std::string(name.begin(), name.end());
    // Having no document is not the same as having nothing selected: here the switch is 1 with an
    // empty WordCount, while an empty selection gives 0.
    EXPECT_EQ(Number(L"ShowWordCount"), 1);

    announced.clear();
    summary->UpdateGeometry();
    // UpdateGeometry alone announces just the leading five names, and without a document the
    // dimension stays empty.
    EXPECT_EQ(announced, std::vector<std::wstring>(order.begin(), order.begin() + 5));
    EXPECT_EQ(Text(L"SelectionDimension"), L"");
}

TEST_F(SummarySection, WordCountOnlyForExactlyOneTextObject) {
    Open(kShapes);
    const std::wstring threeWords = Format(GetString(kWordsKey), 3);
    struct Case {
        std::vector<std::string> selection;
        int shown;
        std::wstring words; // after the update; the cases run in order, so a kept text carries over
    };
    // WordCount is rewritten only when the switch is 1. After "title" it says three words and
    // keeps saying so for "box"; "notes" then makes it two, which "symbolText" leaves alone.
    // Moving a case therefore changes what the following ones must expect.
    const Case cases[] = {
        {{"title"}, 1, threeWords},
        {{"title", "notes"}, 0, threeWords}, // kept from before
        {{"box"}, 0, threeWords},
        {{"notes"}, 1, Format(GetString(kWordsKey), 2)},
        {{"symbolText"}, 0, Format(GetString(kWordsKey), 2)}, // a text type outside class 1
        // One unlocked object among the selected: the first of the list is the one looked at.
        {{"title", "held"}, 1, threeWords},
        {{"notes"}, 1, Format(GetString(kWordsKey), 2)},
        {{"held", "title"}, 0, Format(GetString(kWordsKey), 2)},
        {{}, 0, Format(GetString(kWordsKey), 2)},
    };
    for (const Case& c : cases) {
        // Names the case by its first selected id in a failure message; the empty selection has no
        // front to ask for.
        SCOPED_TRACE(c.selection.empty() ? "nothing" : c.selection.front());
        Select(c.selection);
        EXPECT_EQ(Number(L"ShowWordCount"), c.shown);
        EXPECT_EQ(Text(L"WordCount"), c.words);
    }
}

TEST_F(SummarySection, OleFactsOfASingleObject) {
    Open(kShapes);
    Select({"sheet"});
    EXPECT_EQ(Text(L"OLEType"), L"Spreadsheet");
    EXPECT_EQ(Text(L"OLELocation"), L"Embedded");
    // A second selected object clears both texts, even though the OLE object is still the first in
    // the list.
    Select({"sheet", "box"});
    EXPECT_EQ(Text(L"OLEType"), L"");
    EXPECT_EQ(Text(L"OLELocation"), L"");
    // The sheet is selected again first, so that the texts are filled and the step to "box" has
    // something to clear.
    Select({"sheet"});
    Select({"box"}); // the host fills nothing for an object that is not OLE
    EXPECT_EQ(Text(L"OLEType"), L"");
    EXPECT_EQ(Text(L"OLELocation"), L"");
}

TEST_F(SummarySection, WidthInTheHorizontalUnitHeightInTheVerticalPointsInTheHorizontal) {
    // 2 in wide, 30 mm high; the rotation centre stated at (50.8 mm, 25.4 mm).
    Open(R"([{"id": "box", "kind": "rectangle", "bounds": [0, 0, 50.8, 30]}])",
         R"({"rulerUnits": {"x": "in", "y": "mm"}, "rotationCenter": [50.8, 25.4]})", R"(["box"])");
    Update();
    EXPECT_EQ(Text(L"SelectionDimension"), Dimension(L"2.00", L"in", L"30.00", L"mm"));
    // The centre of the box is (25.4 mm, 15 mm). Both coordinates are given in inches, the
    // horizontal unit: 25.4 / 25.4 = 1.00 and 15 / 25.4 = 0.59.
    EXPECT_EQ(Text(L"SelectionCenter"), Point(L"1.00", L"0.59", L"in"));
    EXPECT_EQ(Text(L"RotationCenter"), Point(L"2.00", L"1.00", L"in"));

    // A change of units reaches the texts through UpdateGeometry alone; the drawing scale too.
    editor.ActiveDocument()->Prefs().SetRulerUnits(UNIT_CODE::Millimeters, UNIT_CODE::Inches);
    editor.ActiveDocument()->Prefs().SetWorldScale(2.0);
    summary->UpdateGeometry();
    // The scale of 2 applies before the conversion: 50.8 * 2 = 101.60 mm, and 30 * 2 / 25.4 = 2.36
    // in. The centre becomes 25.4 * 2 = 50.80 and 15 * 2 = 30.00, now both in mm.
    EXPECT_EQ(Text(L"SelectionDimension"), Dimension(L"101.60", L"mm", L"2.36", L"in"));
    EXPECT_EQ(Text(L"SelectionCenter"), Point(L"50.80", L"30.00", L"mm"));
}

TEST_F(SummarySection, PixelResolutionIsTruncatedToAWholeNumber) {
    // One inch square, shown in pixels: 299.9 pixels per inch count as 299, 150.7 as 150.
    Open(R"([{"id": "box", "kind": "rectangle", "bounds": [0, 0, 1, 1]}])",
         R"({"units": "in", "rulerUnits": "px", "resolution": {"h": 299.9, "v": 150.7}})",
         R"(["box"])");
    Update();
    EXPECT_EQ(Text(L"SelectionDimension"), Dimension(L"299.00", L"px", L"150.00", L"px"));
    // Both coordinates of a point take the horizontal resolution.
    EXPECT_EQ(Text(L"SelectionCenter"), Point(L"149.50", L"149.50", L"px"));
}

TEST_F(SummarySection, UnusableResolutionsCountAsNone) {
    Open(R"([{"id": "box", "kind": "rectangle", "bounds": [0, 0, 1, 1]}])",
         R"({"units": "in", "rulerUnits": "px"})", R"(["box"])");
    auto& prefs = editor.ActiveDocument()->Prefs();
    // Zero serves as the reference for having no resolution; negative, NaN and negative infinite
    // values must then give the very same text.
    prefs.SetPixelResolution(0.0, 0.0);
    Update();
    const std::wstring none = Text(L"SelectionDimension");
    for (const double bad : {-300.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        prefs.SetPixelResolution(bad, bad);
        summary->UpdateGeometry();
        EXPECT_EQ(Text(L"SelectionDimension"), none) << bad;
    }
    // Beyond 32 bits: the largest whole resolution, no overflow.
    prefs.SetPixelResolution(1e12, std::numeric_limits<double>::infinity());
    summary->UpdateGeometry();
    // For one inch, 1e12 is held at 2^32 - 1 = 4294967295 pixels, while infinity is not held at
    // that limit but gives 96.
    EXPECT_EQ(Text(L"SelectionDimension"), Dimension(L"4294967295.00", L"px", L"96.00", L"px"));
}

TEST_F(SummarySection, CentresCountFromTheDrawingOrigin) {
    const std::string box = R"([{"id": "box", "kind": "rectangle", "bounds": [10, 20, 30, 60]}])";
    Open(box, R"({"rulerUnits": "mm", "rotationCenter": [0, 0]})", R"(["box"])");
    Update();
    const std::wstring size = Text(L"SelectionDimension");
    // Without an origin the centre is the plain middle of the box: (10 + 30) / 2 = 20 and (20 +
    // 60) / 2 = 40.
    EXPECT_EQ(Text(L"SelectionCenter"), Point(L"20.00", L"40.00", L"mm"));

    Open(box, R"({"rulerUnits": "mm", "origin": [10, 20], "rotationCenter": [0, 0]})",
         R"(["box"])");
    Update();
    // The origin shifts points only; the size must come out as in the first document.
    EXPECT_EQ(Text(L"SelectionDimension"), size);
    // The vertical distance is not turned round.
    EXPECT_EQ(Text(L"SelectionCenter"), Point(L"10.00", L"20.00", L"mm"));
    // Distances keep their sign: the rotation centre 0 less the origin gives 0 - 10 = -10 and 0 -
    // 20 = -20.
    EXPECT_EQ(Text(L"RotationCenter"), Point(L"-10.00", L"-20.00", L"mm"));
}

TEST_F(SummarySection, LockQueriesAskTheActiveDocumentAtEachRead) {
    Open(kShapes);
    Select({"held"});
    EXPECT_EQ(Number(L"EnableObjectLocking"), 0);
    EXPECT_EQ(Number(L"EnableObjectUnlocking"), 1);
    // Not the document of the last update: the one active now.
    editor.Select(std::vector<std::string>{"box"});
    EXPECT_EQ(Number(L"EnableObjectLocking"), 1);
    EXPECT_EQ(Number(L"EnableObjectUnlocking"), 0);
    // With no active document, and below with no current application, the answer is 0 and the read
    // still succeeds.
    app.SetActiveDocument(nullptr);
    EXPECT_EQ(Number(L"EnableObjectLocking"), 0);
    velor::Application::SetCurrent(nullptr);
    EXPECT_EQ(Number(L"EnableObjectUnlocking"), 0);
}

TEST(SummaryTexts, EveryTextTakesTheArgumentsItIsGiven) {
    ASSERT_NE(IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
              nullptr);
    const std::wstring number = L"1.00";
    for (const std::wstring& formatted :
         {Format(GetString(kWordsKey), 7), Format(GetString(kWidthKey), number, L"in"),
          Format(GetString(kHeightKey), number, L"mm"), Format(GetString(kSizeKey), number, number),
          Format(GetString(kPointKey), number, number, L"in")}) {
        EXPECT_FALSE(formatted.empty());
        // An empty result or a percent sign left over would show that a localized text does not
        // fit the arguments passed for its key.
        EXPECT_EQ(formatted.find(L'%'), std::wstring::npos)
            << std::string(formatted.begin(), formatted.end());
    }
}

TEST(SummaryGeometry, AFlippedOrHugeBoxHasAPositiveSize) {
    ASSERT_NE(IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
              nullptr);
    WPrefsDoc prefs;
    prefs.SetRulerUnits(UNIT_CODE::Millimeters, UNIT_CODE::Millimeters);
    const auto upright = Summary::MakeGeometryTexts(prefs, CRect{0, 0, 200000, 100000}, CPoint{});
    // The same box with its corners swapped has a negative width and height, so the size has to be
    // taken as an absolute value. 200000 document units read as 20.00 mm, which is 10000 units to
    // the millimetre.
    const auto flipped = Summary::MakeGeometryTexts(prefs, CRect{200000, 100000, 0, 0}, CPoint{});
    EXPECT_EQ(flipped.dimension, upright.dimension);
    EXPECT_EQ(flipped.dimension, Dimension(L"20.00", L"mm", L"10.00", L"mm"));
    EXPECT_EQ(flipped.center, upright.center);

    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The extremes make the differences 4294967295 units long, more than 32 bits with a sign can
    // hold. At 10000 units to the millimetre that is 429496.73 mm, and lo - hi gives the same
    // length with a minus sign.
    prefs.SetDrawingOrigin(CPoint{hi, hi});
    const auto huge = Summary::MakeGeometryTexts(prefs, CRect{hi, lo, lo, hi}, CPoint{lo, lo});
    EXPECT_EQ(huge.dimension, Dimension(L"429496.73", L"mm", L"429496.73", L"mm"));
    EXPECT_EQ(huge.rotationCenter, Point(L"-429496.73", L"-429496.73", L"mm"));
}

} // namespace

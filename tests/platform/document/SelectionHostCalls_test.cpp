/*
 * Checks what a document tells its host about the selection: counts by lock state, the primary and
 * edited objects, default styles, link data, descriptive texts, box and centre, then colour
 * styles, preferences and view. SetUp opens the default sample before each fixture test, and the
 * tests change the selection through the editor and read it back through the document's interfaces
 * or the free functions that take the document. The ids used, such as "shape" and "backdrop", are
 * objects of that sample.
 */
#include "SandboxFixture.h"

#include "host/color/ColorStyleSheet.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/document/SelectionBox.h"
#include "host/document/SelectionDescription.h"
#include "host/geometry/VlrMath.h"
#include "host/styles/Style.h"

using velor::testing::SandboxTest;

namespace {

class SelectionHostCalls : public SandboxTest {
protected:
    // `doc` stays on the sample, so tests that open a second drawing work through the reference
    // OpenText returns.
    void SetUp() override { doc = &OpenSample(); }
    ISelectionList& List() { return *doc->GetSelectionList(); }
    ISelectionState& State() { return *doc->GetSelectionState(); }
    velor::Document* doc = nullptr;
};

struct CountCase {
    std::vector<std::string> ids;
    std::array<std::size_t, 4> counts;
};

TEST_F(SelectionHostCalls, CountsPerCategoryFollowTheLockState) {
    // 0 not locked, 1 all, 2 locked or of no known class, 3 locked ("backdrop" is on a locked
    // layer).
    const CountCase cases[] = {
        {{}, {0, 0, 0, 0}},
        {{"shape"}, {1, 1, 0, 0}},
        {{"shape", "box", "photo"}, {3, 3, 0, 0}},
        {{"backdrop"}, {0, 1, 1, 1}},
        {{"shape", "backdrop"}, {1, 2, 1, 1}},
    };
    // One drawing serves all the cases, so a count kept over from the selection before would show
    // here.
    for (const auto& c : cases) {
        Select(c.ids);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(List().GetCount(k), c.counts[k])
                << "category " << k << ", " << c.ids.size() << " objects";
    }
    // Categories run from 0 to 3, and a number on either side of them counts nothing rather than
    // failing.
    EXPECT_EQ(List().GetCount(4), 0u);
    EXPECT_EQ(List().GetCount(-1), 0u);
}

TEST_F(SelectionHostCalls, TheListIsHandedOutWithoutCopying) {
    Select({"shape", "box"});
    const auto a = List().GetObjects();
    const auto b = List().GetObjects();
    // Equal data pointers mean both calls gave a view of the same storage.
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(List().GetObjectAt(1), &Object("box"));
    // Two objects are selected, so index 2 is one past the end and gives null.
    EXPECT_EQ(List().GetObjectAt(2), nullptr);
}

TEST_F(SelectionHostCalls, SelectionStateFollowsTheSelection) {
    // The locked object comes first on purpose. It is still the primary object, but the edited
    // ones leave it out: of three selected, two are edited and the first of them is "box". With
    // both locked and unlocked objects present, locking and unlocking are both possible.
    Select({"backdrop", "box", "shape"});
    EXPECT_TRUE(State().IsPrimaryMode());
    EXPECT_EQ(State().GetPrimaryObject(), &Object("backdrop"));
    EXPECT_EQ(State().GetEditCount(), 2);
    EXPECT_EQ(State().GetFirstEditedObject(), &Object("box"));
    EXPECT_TRUE(State().CanLock());
    EXPECT_TRUE(State().CanUnlock());
    Select({});
    EXPECT_FALSE(State().IsPrimaryMode());
    EXPECT_EQ(State().GetPrimaryObject(), nullptr);
    EXPECT_EQ(State().GetFirstEditedObject(), nullptr);
    EXPECT_FALSE(State().CanLock());
    EXPECT_FALSE(State().CanUnlock());
}

TEST_F(SelectionHostCalls, DefaultStylesAreTheDocumentsOwn) {
    // The first flag alone yields one style, the second alone yields two, and neither yields an
    // empty list. The size is asserted before element 0 is read.
    const auto graphic = State().GetDefaultStyles(true, false);
    ASSERT_EQ(graphic.size(), 1u);
    EXPECT_EQ(graphic[0]
                  ->FindSubstyle(Styles::PropertyKey(L"Outline"))
                  ->GetProperty(Styles::PropertyKey(L"Width"))
                  ->Get<double>(),
              0.2);
    EXPECT_EQ(State().GetDefaultStyles(false, true).size(), 2u);
    EXPECT_TRUE(State().GetDefaultStyles(false, false).empty());
}

TEST_F(SelectionHostCalls, InternetQueriesOfTheEditedObjects) {
    Select({"button"});
    EXPECT_EQ(State().GetTextLinkState(), 0);
    EXPECT_TRUE(State().CanHaveInternetBehaviour());
    // The URL belongs to the selected object: "button" has one, while "badge" gives an empty text.
    EXPECT_EQ(State().GetCurrentURLInfo()->url, L"https://example.org/");
    Select({"badge"});
    EXPECT_EQ(State().GetCurrentURLInfo()->url, L"");
    // One object that cannot carry a link is enough to refuse the whole selection.
    Select({"button", "guide"});
    EXPECT_FALSE(State().CanHaveInternetBehaviour());
    Select({"backdrop"});
    EXPECT_FALSE(State().CanHaveInternetBehaviour());
    // With only a locked object selected there is still an info object, so callers may read its
    // url without a null check.
    EXPECT_NE(State().GetCurrentURLInfo(), nullptr);
}

TEST_F(SelectionHostCalls, DescriptionTexts) {
    struct Case {
        std::vector<std::string> ids;
        std::wstring count, layer, type;
    };
    // One layer is given by name and several by number. Types are counted in order of first
    // appearance and at most three are named: the five kinds of the last case give three names
    // "and 2 other kinds". In the fifth case "shape" and "badge" join as "2 Ellipses" although
    // "box" stands between them.
    const Case cases[] = {
        {{}, L"Nothing selected", L"", L""},
        {{"shape"}, L"1 object selected", L"on Layer 1", L"Ellipse"},
        {{"star"}, L"1 object selected", L"on Layer 1", L"Star"},
        {{"pair"}, L"1 object selected", L"on Layer 1", L"Group of 2 Objects"},
        {{"shape", "box", "badge"},
         L"3 objects selected",
         L"on Layer 1",
         L"2 Ellipses, 1 Rectangle"},
        {{"shape", "backdrop", "guide"},
         L"3 objects selected",
         L"on 3 layers",
         L"1 Ellipse, 1 Rectangle, 1 Guideline"},
        {{"shape", "box", "photo", "title", "guide"},
         L"5 objects selected",
         L"on 2 layers",
         L"1 Ellipse, 1 Rectangle, 1 Bitmap and 2 other kinds"},
    };
    for (const auto& c : cases) {
        Select(c.ids);
        EXPECT_EQ(DSMGetSelectionCount(doc), c.count);
        EXPECT_EQ(DSMGetSelectionLayerDetails(doc), c.layer);
        EXPECT_EQ(DSMGetSelectionTypeDetails(doc), c.type);
    }
    EXPECT_EQ(DSMGetSelectionCount(nullptr), L"");
}

TEST_F(SelectionHostCalls, SelectionBoxAndCentres) {
    Select({"shape", "box"});
    CRect box;
    ASSERT_TRUE(STACalculateSelectionBox(doc, box, 0, 0));
    // The centre is the middle of each axis: (100000 + 1200000) / 2 = 650000 and (100000 + 400000)
    // / 2 = 250000.
    EXPECT_EQ(box, (CRect{100000, 100000, 1200000, 400000}));
    EXPECT_EQ(VlrMath::GetRectCenter(box), (CPoint{650000, 250000}));
    // Without a stated rotation centre the selection rotates about its centre.
    EXPECT_EQ(doc->GetRotationCenter(), (CPoint{650000, 250000}));
    Select({});
    // `box` still holds the earlier result here, so the check after this shows that a failed call
    // also resets it.
    EXPECT_FALSE(STACalculateSelectionBox(doc, box, 0, 0));
    EXPECT_EQ(box, CRect{});
}

TEST_F(SelectionHostCalls, AFlippedBoundsRectangleStillGivesAPositiveBox) {
    // The units are "doc", so the numbers are taken unscaled. Left 30 and right 10 change places,
    // as do top 40 and bottom 20. The stated rotation centre wins over the box's own, which would
    // be (20, 30).
    auto& d = OpenText(R"({"document": {"units": "doc", "rotationCenter": [5, -7]},
                          "objects": [{"id": "a", "kind": "curve", "bounds": [30, 40, 10, 20]}],
                          "selection": ["a"]})");
    CRect box;
    STACalculateSelectionBox(&d, box, 0, 0);
    EXPECT_EQ(box, (CRect{10, 20, 30, 40}));
    EXPECT_EQ(d.GetRotationCenter(), (CPoint{5, -7}));
}

TEST(RectCenter, RoundsDownAndDoesNotOverflow) {
    // The middles are 1.5 and -1.5, and both go down, to 1 and -2. Plain integer division would
    // cut -1.5 to -1.
    EXPECT_EQ(VlrMath::GetRectCenter(CRect{0, 0, 3, -3}), (CPoint{1, -2}));
    // Adding the two edges in 32 bits would overflow at these limits.
    EXPECT_EQ(VlrMath::GetRectCenter(CRect{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}),
              (CPoint{INT32_MAX, INT32_MIN}));
}

TEST_F(SelectionHostCalls, ColourStylesByNameWithoutRegardToCase) {
    const auto& styles = doc->GetColorStyleSheet()->GetColorStyles();
    std::vector<std::wstring> names;
    for (const auto& [name, plan] : styles)
        names.push_back(name);
    // Ordered by character code, "ink" would come last, after the names with capitals.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"ink", L"Leaf", L"Paper", L"Sky", L"Sunset"}));
    // The index is not the place in this sorted map, where "ink" is first, and its lookup does
    // heed case.
    EXPECT_EQ(doc->GetColorStyleSheet()->GetIndexOfColorStyleName(L"ink"), 2);
    EXPECT_EQ(doc->GetColorStyleSheet()->GetIndexOfColorStyleName(L"Ink"), -1);
    EXPECT_EQ(styles.at(L"Sky").ToRGB(), 0x3a8fd9u);
    EXPECT_EQ(styles.at(L"ink").ToRGB(), 0x000000u);
    EXPECT_EQ(styles.at(L"Paper").ToRGB(), 0xfafafau);
}

TEST_F(SelectionHostCalls, DocumentPreferencesAndView) {
    const WPrefsDoc& prefs = doc->GetDocPrefs();
    EXPECT_EQ(prefs.GetWorldScale(), 1.0);
    EXPECT_EQ(prefs.GetDrawingOrigin(), CPoint{});
    ASSERT_NE(doc->GetActiveView(), nullptr);
    EXPECT_EQ(doc->GetActiveView()->GetDocument(), doc);
    EXPECT_EQ(doc->GetOverrideObject(), nullptr);
    // Opened last, once the checks through `doc` are done.
    auto& noView = OpenText(R"({"document": {"view": false}})");
    EXPECT_EQ(noView.GetActiveView(), nullptr);
}

} // namespace

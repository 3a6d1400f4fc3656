/*
 * Builds one generated drawing of 420 objects in the editor, all of them selected, and checks that
 * the selection, text, shape and style calls agree with the plan it was built from.
 */
#include "../document/SandboxFixture.h"

#include "host/document/ISelectionList.h"
#include "host/document/SelectionBox.h"
#include "host/document/SelectionDescription.h"
#include "host/document/SymPolyPropData.h"
#include "host/document/TextStatistics.h"
#include "host/styles/StyleCategories.h"
#include "platform/drawing/LargeDrawing.h"

using velor::testing::SandboxTest;

namespace {

class LargeDrawing : public SandboxTest {};

TEST_F(LargeDrawing, AFewHundredObjectsOfEveryKindAnswerTheHostCalls) {
    velor::LargeDrawingSpec plan;
    // A multiple of both the 14 kinds and lockEvery, so each kind gets exactly 30 objects and the
    // divisions below leave no remainder: 420 / 7 = 60 locked, 360 not.
    plan.objects = 14 * 30;
    plan.kinds = {{1, 1},  {1, 2},  {1, 3},  {1, 4},  {1, 5},  {1, 6}, {1, 10},
                  {1, 20}, {1, 22}, {1, 32}, {1, 37}, {1, 38}, {2, 0}, {4, 9}};
    plan.lockEvery = 7;
    plan.styles = true;
    auto& doc = editor.Adopt(velor::BuildLargeDrawing(plan));
    EXPECT_EQ(app.GetActiveDocument(), &doc);
    const ISelectionList& list = *doc.GetSelectionList();
    EXPECT_EQ(list.GetCount(1), plan.objects);
    EXPECT_EQ(list.GetCount(3), plan.objects / 7);
    EXPECT_EQ(list.GetCount(0), plan.objects - plan.objects / 7);
    EXPECT_EQ(DSMGetSelectionCount(&doc), L"420 objects selected");
    // Three kinds are named and the other 14 - 3 = 11 are only counted, so adding to kinds changes
    // this text.
    EXPECT_EQ(DSMGetSelectionTypeDetails(&doc),
              L"30 Rectangles, 30 Ellipses, 30 Curves and 11 other kinds");
    CRect box;
    ASSERT_TRUE(STACalculateSelectionBox(&doc, box, 0, 0));
    // A row of 1 cm cells, each object 8 mm by 6 mm.
    EXPECT_EQ(box, (CRect{0, 0, 419 * 100000 + 80000, 60000}));
    TXT_Statistics stats{};
    ASSERT_TRUE(TUSRGetTextStatistics(&doc, stats, false));
    EXPECT_EQ(stats.words, 4);
    SYMPOLY_PROP_DATA star{5, 0, 1, 0};
    EXPECT_NE(SYMPGetPropData(star, doc.FindNode("o7")), 0);
    EXPECT_TRUE(IsStyleCategoryActiveOnNode(&doc, doc.FindNode("o0"), FillStyleCategoryName, true));
    EXPECT_TRUE(
        IsStyleCategoryApplicable(&doc, doc.FindNode("o3"), GetCharacterStyleCategoryName(), true));
    // Both sides come to 360: the 60 locked objects are not offered to a style action.
    EXPECT_EQ(GetActiveNodesForStyleAction(&doc, list.GetObjects()).size(), list.GetCount(0));
}

} // namespace

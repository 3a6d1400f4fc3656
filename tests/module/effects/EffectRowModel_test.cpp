/*
 * Checks the row model behind the effects list by itself, without a docker or a drawing. Stacks
 * built in memory go through Rebuild, and the tests read back the rows, the shown-row mappings,
 * the selection and the result of block moves. The stack handed to Rebuild is a temporary that
 * dies at the end of the statement, so whatever the rows keep must be their own copy. The
 * selection lives in the model across rebuilds and is matched to the new rows by category.
 */
#include "effects/EffectRowModel.h"

#include "module/effects/EffectStackFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using effects_test::Effect;
using effects_test::MakeStack;
using Rows = std::vector<std::uint64_t>;
constexpr std::uint64_t None = EffectRowModel::None;

std::vector<std::wstring> Categories(const EffectRowModel& model) {
    std::vector<std::wstring> names;
    for (const EffectRow& row : model.Rows())
        names.push_back(row.key.CategoryName().GetString());
    return names;
}

std::vector<int> ZIndices(const EffectRowModel& model) {
    std::vector<int> z;
    for (const EffectRow& row : model.Rows())
        z.push_back(row.key.zIndex);
    return z;
}

TEST(EffectRows, AreListedUpperClassFirstThenByZIndexFromTheHighest) {
    EffectRowModel model;
    model.Rebuild(MakeStack({{L"Low", 47, 1}, {L"High", 47, 5}, {L"Mid", 47, 3}}).get());
    EXPECT_EQ(ZIndices(model), (std::vector<int>{5, 3, 1}));

    // Class outranks the z-index: types 39 and 78 come before type 47 although their z-indices are
    // 0 and -3 against 10. Within the upper class the higher z-index is still first.
    model.Rebuild(MakeStack({{L"Plain", 47, 10}, {L"Overlay", 39, 0}, {L"Finish", 78, -3}}).get());
    EXPECT_EQ(Categories(model), (std::vector<std::wstring>{L"Overlay", L"Finish", L"Plain"}));
    for (std::uint64_t i = 0; i < model.RowCount(); ++i) {
        EXPECT_EQ(model.Rows()[i].rowIndex, i);
        // A row's count covers itself and the rows after it, so three rows give 3, 2 and 1.
        EXPECT_EQ(model.Rows()[i].subtreeCount, model.RowCount() - i);
        EXPECT_TRUE(model.Rows()[i].expanded);
    }
}

TEST(EffectRows, LeaveOutDeletedEnvelopeAndPerspectiveEffects) {
    EffectRowModel model;
    // The fourth and fifth values are visible and deleted. Deleted "Gone" gets no row, while
    // hidden "Kept" stays listed with its flag off, since a hidden effect must remain reachable to
    // be shown again.
    model.Rebuild(MakeStack({{L"EnvelopeEffect", 47, 9},
                             {L"PerspectiveEffect", 47, 8},
                             {L"Gone", 47, 7, true, true},
                             {L"Kept", 47, 6, false}})
                      .get());
    EXPECT_EQ(Categories(model), (std::vector<std::wstring>{L"Kept"}));
    EXPECT_FALSE(model.Rows()[0].key.visible);

    model.Rebuild(nullptr);
    EXPECT_EQ(model.RowCount(), 0U);
}

TEST(EffectRows, WalkFourRowsAndNone) {
    EffectRowModel model;
    model.Rebuild(MakeStack({{L"A", 47, 3}, {L"B", 47, 2}, {L"C", 47, 1}, {L"D", 47, 0}}).get());
    EXPECT_EQ(model.ShownCount(), 4U);
    // Nothing is collapsed, so shown position and row index agree; 4 is one past the last row and
    // already yields None.
    EXPECT_EQ(model.ShownRowToIndex(2), 2U);
    EXPECT_EQ(model.ShownRowToIndex(4), None);
    EXPECT_EQ(model.IndexToShownRow(3), 3U);
    EXPECT_EQ(model.IndexToShownRow(9), None);
    // None as input starts the walk at row 0. The last row and an index outside the list both give
    // None, which ends it.
    EXPECT_EQ(model.NextShownRow(None), 0U);
    EXPECT_EQ(model.NextShownRow(3), None);
    EXPECT_EQ(model.NextShownRow(7), None);

    NDEModel::EffectTreeKey key;
    // The lookup key has a style with category C but no display name, unlike the row's own style,
    // and still finds row 2. A key without any style finds nothing.
    key.style = std::make_unique<Styles::Style>(Styles::PropertyKey(L"C"));
    EXPECT_EQ(model.KeyToIndex(key), 2U);
    EXPECT_EQ(model.KeyToIndex(NDEModel::EffectTreeKey()), None);

    EffectRowModel empty;
    EXPECT_EQ(empty.ShownCount(), 0U);
    EXPECT_EQ(empty.NextShownRow(None), None);
    EXPECT_EQ(empty.ShownRowToIndex(0), None);
    EXPECT_EQ(empty.IndexToShownRow(0), None);
    EXPECT_EQ(empty.KeyToIndex(key), None);
}

TEST(EffectRows, CopiesOfAKeyOwnTheirStyles) {
    EffectRowModel model;
    model.Rebuild(MakeStack({{L"A", 47, 0}}).get());
    NDEModel::EffectTreeKey copy = model.Rows()[0].key;
    ASSERT_NE(copy.style, nullptr);
    EXPECT_NE(copy.style.get(), model.Rows()[0].key.style.get());
    EXPECT_TRUE(copy.style->SameContent(*model.Rows()[0].key.style));
}

// Six rows whose z-indices fall from 5 to 0, so the number in each name is also its starting row
// index.
struct Selecting : ::testing::Test {
    EffectRowModel model;
    Selecting() {
        model.Rebuild(MakeStack({{L"R0", 47, 5},
                                 {L"R1", 47, 4},
                                 {L"R2", 47, 3},
                                 {L"R3", 47, 2},
                                 {L"R4", 47, 1},
                                 {L"R5", 47, 0}})
                          .get());
    }
    // Reads the selection from the rows' own flags, in list order. Selection() keeps the order of
    // selecting instead, so the two are directly comparable only when that order is ascending.
    Rows Flagged() const {
        Rows flagged;
        for (const EffectRow& row : model.Rows())
            if (row.selected)
                flagged.push_back(row.rowIndex);
        return flagged;
    }
};

// The anchor is the first entry of the selection. From 2, Shift on 5 gives 2 to 5 and Shift on 0
// gives 0 to 2; that range is stored ascending, so 0 is the new anchor and Shift on 4 gives 0 to
// 4.
TEST_F(Selecting, ShiftExtendsFromTheFirstSelectedRow) {
    model.SelectRow(2, false, false);
    model.SelectRow(5, false, true);
    EXPECT_EQ(model.Selection(), (Rows{2, 3, 4, 5}));
    model.SelectRow(0, false, true);
    EXPECT_EQ(model.Selection(), (Rows{0, 1, 2}));
    model.SelectRow(4, false, true);
    EXPECT_EQ(model.Selection(), (Rows{0, 1, 2, 3, 4}));
    EXPECT_EQ(Flagged(), model.Selection());
}

TEST_F(Selecting, CtrlTogglesOneRowAndWinsOverShift) {
    model.SelectRow(1, false, false);
    // The arguments after the row are Ctrl, then Shift. With both set row 4 is added alone; a
    // range would have brought in 2 and 3.
    model.SelectRow(4, true, true);
    EXPECT_EQ(model.Selection(), (Rows{1, 4}));
    model.SelectRow(1, true, false);
    EXPECT_EQ(model.Selection(), (Rows{4}));
    model.SelectRow(3, false, false);
    EXPECT_EQ(model.Selection(), (Rows{3}));
    EXPECT_EQ(Flagged(), (Rows{3}));
    model.SelectRow(9, false, false); // no such row
    EXPECT_EQ(model.Selection(), (Rows{3}));
}

TEST_F(Selecting, ShiftWithNothingSelectedIsAPlainClick) {
    model.SelectRow(3, false, true);
    EXPECT_EQ(model.Selection(), (Rows{3}));
}

// After a rebuild the selection is the rows shown selected, in the order they were selected,
// even when the rows came back in a new order with the same count.
TEST_F(Selecting, ARebuildCarriesTheSelectionByCategoryAndKeepsItsOrder) {
    // The selection goes in as {4, 1}. The reversed stack moves R4 to row 1 and R1 to row 4, so
    // indices kept unchanged would still read {4, 1}.
    model.SelectRow(4, false, false);
    model.SelectRow(1, true, false);
    model.Rebuild(MakeStack({{L"R5", 47, 9},
                             {L"R4", 47, 8},
                             {L"R3", 47, 7},
                             {L"R2", 47, 6},
                             {L"R1", 47, 5},
                             {L"R0", 47, 4}})
                      .get());
    EXPECT_EQ(Flagged(), (Rows{1, 4}));         // R4 and R1 in their new places
    EXPECT_EQ(model.Selection(), (Rows{1, 4})); // R4 was selected first
    // R4 is missing from this stack and drops out of the selection; R1 is found again at row 0.
    model.Rebuild(MakeStack({{L"R1", 47, 1}, {L"New", 47, 0}}).get());
    EXPECT_EQ(model.Selection(), (Rows{0}));
    EXPECT_EQ(Flagged(), (Rows{0}));
}

// The parameters are the rows in the order they are clicked, the target row, the position code and
// the expected categories. Position 3 lands above the target. Position 1 lands below it when a
// selected row lies above the target; when the dragged rows all come from below, as with row 3
// onto row 1, it lands above as well.
struct Dropping : ::testing::TestWithParam<
                      std::tuple<Rows, std::uint64_t, std::uint32_t, std::vector<std::wstring>>> {};

TEST_P(Dropping, MovesTheSelectedRowsAsOneBlock) {
    const auto& [selected, target, position, expected] = GetParam();
    EffectRowModel model;
    model.Rebuild(effects_test::FiveEffects().get());
    // The first row is a plain click and the others use Ctrl, so each is added in the order given.
    for (std::size_t i = 0; i < selected.size(); ++i)
        model.SelectRow(selected[i], i > 0, false);
    ASSERT_TRUE(model.MoveSelectedRows(target, position));
    model.Renumber();
    EXPECT_EQ(Categories(model), expected);
    // The moved rows stay selected, listed at their new places in ascending order.
    Rows moved;
    // FiveEffects lists A to E from the top, so an old row number indexes straight into "ABCDE".
    // The outer loop runs over the new places, which makes the expected list ascending.
    for (std::uint64_t i = 0; i < model.RowCount(); ++i)
        for (std::uint64_t s : selected)
            if (model.Rows()[i].key.CategoryName().Text() == std::wstring(1, L"ABCDE"[s]))
                moved.push_back(i);
    EXPECT_EQ(model.Selection(), moved);
}

INSTANTIATE_TEST_SUITE_P(
    EffectRows, Dropping,
    ::testing::Values(
        std::make_tuple(Rows{0}, 2, 3, std::vector<std::wstring>{L"B", L"A", L"C", L"D", L"E"}),
        std::make_tuple(Rows{0}, 2, 1, std::vector<std::wstring>{L"B", L"C", L"A", L"D", L"E"}),
        std::make_tuple(Rows{3}, 1, 3, std::vector<std::wstring>{L"A", L"D", L"B", L"C", L"E"}),
        std::make_tuple(Rows{3}, 1, 1, std::vector<std::wstring>{L"A", L"D", L"B", L"C", L"E"}),
        std::make_tuple(Rows{1}, 2, 3, std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E"}),
        std::make_tuple(Rows{0, 1}, 3, 1, std::vector<std::wstring>{L"C", L"D", L"A", L"B", L"E"}),
        std::make_tuple(Rows{0, 1}, 3, 3, std::vector<std::wstring>{L"C", L"A", L"B", L"D", L"E"}),
        std::make_tuple(Rows{3, 4}, 1, 1, std::vector<std::wstring>{L"A", L"D", L"E", L"B", L"C"}),
        std::make_tuple(Rows{0, 4}, 2, 3, std::vector<std::wstring>{L"B", L"A", L"E", L"C", L"D"}),
        // Selected rows on both sides of the drop row, and the drop row itself selected: the
        // block keeps its order and takes every selected row once.
        std::make_tuple(Rows{4, 0}, 2, 1, std::vector<std::wstring>{L"B", L"C", L"A", L"E", L"D"}),
        std::make_tuple(Rows{0, 2}, 2, 1,
                        std::vector<std::wstring>{L"B", L"A", L"C", L"D", L"E"})));

TEST(EffectRows, ADropWithoutARowOrSelectionMovesNothing) {
    EffectRowModel model;
    model.Rebuild(effects_test::FiveEffects().get());
    EXPECT_FALSE(model.MoveSelectedRows(1, 3));
    model.SelectRow(0, false, false);
    // The last row is 4, so target 5 does not exist and the move is refused although a row is
    // selected.
    EXPECT_FALSE(model.MoveSelectedRows(5, 3));
    EXPECT_EQ(Categories(model), (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E"}));
}

} // namespace

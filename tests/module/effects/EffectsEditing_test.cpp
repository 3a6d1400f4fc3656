/*
 * Edits an effects stack through the gestures a user has: dragging rows, toggling visibility,
 * deleting and opening an effect. A gesture goes from the list control to the data source, which
 * writes to the drawing and records the change in its history; the rows are then rebuilt from the
 * drawing. The tests therefore compare three things, the stored side values, the rows shown and
 * the undo steps. SetUp selects "glow", so its five effects are listed at the start of each test.
 */
#include "module/effects/EffectsFixture.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace {

using effects_test::EffectsFixture;
using Names = std::vector<std::wstring>;
using Rows = std::vector<std::uint64_t>;
using Place = velor::controls::ListControl::DropPlace;

struct Editing : EffectsFixture {
    void SetUp() override {
        EffectsFixture::SetUp();
        Select({"glow"});
    }
    // A missing value or one that is not an int comes back as -1, which cannot be confused with
    // the 4 to 0 that five stacked rows carry.
    int ZIndex(const std::wstring& category) {
        const VlrUtils::Any* z = Side("glow", category + L"_Z_Index");
        return z && z->Is<int>() ? z->Get<int>() : -1;
    }
    std::optional<std::wstring> UndoText() { return Document().History().UndoText(); }
};

TEST_F(Editing, ADropReordersTheRowsRewritesTheZIndicesAndIsOneUndoStep) {
    const std::string before = Document().Snapshot();
    // Dropping row 0 below row 2 turns A B C D E into B C A D E. The drag reports drop effect 2,
    // and the z-indices are rewritten from 4 at the top row down to 0.
    ASSERT_EQ(List().Drag({0}, 2, Place::Below, {}), 2);
    EXPECT_EQ(Captions(), (Names{L"Bravo", L"Charlie", L"Alpha", L"Delta", L"Echo"}));
    EXPECT_EQ(
        (std::vector<int>{ZIndex(L"B"), ZIndex(L"C"), ZIndex(L"A"), ZIndex(L"D"), ZIndex(L"E")}),
        (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(Selection(), (Rows{2}));
    EXPECT_EQ(UndoText(), L"Reorder Alpha");
    EXPECT_EQ(Document().History().Size(), 1U);
    // Taken after the drop so that redo can be compared with the exact document, not just with the
    // row order.
    const std::string after = Document().Snapshot();

    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(Document().Snapshot(), before);
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
    ASSERT_TRUE(editor->Redo());
    EXPECT_EQ(Document().Snapshot(), after);
}

TEST_F(Editing, SeveralRowsMoveAsOneBlockNamedAfterTheStack) {
    // Row 4 is named first, yet the block lands in list order, Alpha before Echo. With more than
    // one row moved the undo text uses the stack's name instead of an effect's.
    ASSERT_EQ(List().Drag({4, 0}, 2, Place::Above, {}), 2);
    EXPECT_EQ(Captions(), (Names{L"Bravo", L"Alpha", L"Echo", L"Charlie", L"Delta"}));
    EXPECT_EQ(Selection(), (Rows{1, 2}));
    EXPECT_EQ(UndoText(), L"Reorder StackedBitmapEffects");
}

TEST_F(Editing, ADragOfferingAnotherFormatTooIsRefused) {
    EXPECT_EQ(List().Drag({0}, 2, Place::Below, {L"text/plain"}), 0);
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
    EXPECT_EQ(Document().History().Size(), 0U);
}

TEST_F(Editing, ADropBesideTheRowsOnlyRefreshes) {
    SelectRows({0});
    auto data = std::make_shared<Framework::DropData>();
    data->item = List().Item(1);
    // The item claims row 7 of a list with five rows. The drop is still accepted, with effect 2,
    // but no row moves and no undo step is made.
    data->item.Attribute(L"@index").SetInt(7);
    const int refreshes = ui.RefreshCount();
    velor::binding::WriteProperty(*effects, L"OnDrop", data);
    EXPECT_EQ(data->effect, 2);
    EXPECT_EQ(ui.RefreshCount(), refreshes + 1);
    EXPECT_EQ(Document().History().Size(), 0U);
}

TEST_F(Editing, AVisibilityToggleOutsideTheSelectionShowsOnlyThatRow) {
    Select({"dry"});
    // Only Invert, row 0, is selected, so the toggle on row 1 must leave it as it was.
    SelectRows({0});
    List().Click(1, L"visibility"); // Blur is hidden and not selected
    EXPECT_EQ(Side("dry", L"Blur_Visible")->Get<bool>(), true);
    EXPECT_EQ(Side("dry", L"Invert_Visible")->Get<bool>(), true);
    EXPECT_EQ(UndoText(), L"Show or Hide Blur");
}

TEST_F(Editing, AVisibilityToggleOfASelectedRowSetsEverySelectedRow) {
    SelectRows({0, 2, 3});
    // The clicked row belongs to the selection, so its toggle spreads to rows 0 and 3 in one undo
    // step; row 1 is not selected and stays visible.
    List().Click(2, L"visibility");
    for (const wchar_t* hidden : {L"A_Visible", L"C_Visible", L"D_Visible"})
        EXPECT_EQ(Side("glow", hidden)->Get<bool>(), false) << velor::ToUtf8(hidden);
    EXPECT_EQ(Side("glow", L"B_Visible")->Get<bool>(), true);
    EXPECT_EQ(UndoText(), L"Show or Hide StackedBitmapEffects");
    EXPECT_EQ(Document().History().Size(), 1U);
}

TEST_F(Editing, DeletingTwoEffectsIsOneStepWithTheJoinedText) {
    const std::string before = Document().Snapshot();
    SelectRows({1, 3});
    Run(L"OnDeleteEffect");
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Charlie", L"Echo"}));
    EXPECT_EQ(UndoText(), L"Delete Effects");
    // Deleting sets a flag beside the effect and removes its z-index, and the flagged effect no
    // longer gets a row.
    EXPECT_EQ(Side("glow", L"B_Deleted")->Get<bool>(), true);
    EXPECT_EQ(Side("glow", L"B_Z_Index"), nullptr);
    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(Document().Snapshot(), before);
}

TEST_F(Editing, TheDeleteKeyDeletesTheSelectionAndNothingWithoutOne) {
    // Key code 46 is Delete. The result says whether the list claims the key, not whether
    // something was deleted, so it is true even with nothing selected.
    EXPECT_TRUE(List().Key(46, true));
    EXPECT_EQ(Document().History().Size(), 0U);
    Run(L"OnDeleteEffect"); // the button with nothing selected makes no empty step either
    EXPECT_EQ(Document().History().Size(), 0U);

    SelectRows({2});
    EXPECT_FALSE(List().Key(8, true));  // the list claims Delete only
    EXPECT_TRUE(List().Key(46, false)); // a key going up deletes nothing
    EXPECT_EQ(Document().History().Size(), 0U);
    EXPECT_TRUE(List().Key(46, true));
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Delta", L"Echo"}));
    EXPECT_EQ(UndoText(), L"Delete Charlie");
}

TEST_F(Editing, RowEventsOpenTheRowsEffect) {
    // Other host calls are recorded too, so only the lines that open an effect are kept.
    const auto invoked = [this] {
        std::vector<std::string> effects;
        for (const std::string& call : hostCalls)
            if (call.starts_with("effect "))
                effects.push_back(call);
        return effects;
    };
    hostCalls.clear();
    List().Click(1, L"settings"); // Bravo's
    EXPECT_EQ(invoked(), std::vector<std::string>{"effect 38 none"});
    // The sandbox's effects library applies the effect at once: a second Bravo now tops the list.
    EXPECT_EQ(Captions().size(), 6U);
    hostCalls.clear();
    // The second Bravo at the top has pushed Charlie from row 2 to row 3.
    List().DoubleClick(3); // Charlie's
    EXPECT_EQ(invoked(), std::vector<std::string>{"effect 98 none"});
    hostCalls.clear();
    List().Click(0, L""); // the row itself selects it
    EXPECT_TRUE(invoked().empty());
    EXPECT_EQ(Selection(), (Rows{0}));
}

TEST_F(Editing, ADragStartsWithTheSelectedEffectsAndTheirStacking) {
    // Row 3 is selected before row 1, but the drag names B before D: the effects follow the stack,
    // not the order of clicking.
    SelectRows({3, 1});
    hostCalls.clear();
    Run(L"OnBeginDrag");
    ASSERT_FALSE(hostCalls.empty());
    EXPECT_EQ(hostCalls.front(), "drag StackedBitmapEffects B D");
}

} // namespace

/*
 * Drives an undo stack with records that change one local int, so each step is checked both by the
 * text it returns and by the number it leaves behind. The stack owns the records, while they only
 * refer to the int, which is declared first and so outlives them. A second test listens through an
 * observer and compares what it was told with the steps taken.
 */
#include "platform/undo/UndoStack.h"

#include <gtest/gtest.h>

namespace {

using velor::UndoStack;

/// A change of one number, as the document's records change their values.
class SetValue final : public velor::UndoRecord {
public:
    SetValue(int& target, int from, int to) : target_(target), from_(from), to_(to) {
        // Building a record already makes its change: SetValue(value, 0, 1) leaves value at 1
        // before Push sees the record.
        target_ = to_;
    }
    std::wstring Text() const override { return L"Set " + std::to_wstring(to_); }
    void Undo() override { target_ = from_; }
    void Redo() override { target_ = to_; }

private:
    int& target_;
    int from_, to_;
};

TEST(UndoStack, UndoAndRedoWalkTheHistory) {
    int value = 0;
    UndoStack stack;
    EXPECT_EQ(stack.Undo(), std::nullopt);
    stack.Push(std::make_unique<SetValue>(value, 0, 1));
    stack.Push(std::make_unique<SetValue>(value, 1, 2));
    EXPECT_EQ(stack.Undo(), L"Set 2");
    EXPECT_EQ(value, 1);
    EXPECT_EQ(stack.Undo(), L"Set 1");
    EXPECT_EQ(value, 0);
    EXPECT_EQ(stack.Undo(), std::nullopt);
    EXPECT_EQ(stack.Redo(), L"Set 1");
    EXPECT_EQ(value, 1);
    EXPECT_EQ(stack.UndoText(), L"Set 1");
    EXPECT_EQ(stack.RedoText(), L"Set 2");
    // A new change drops what could be redone.
    stack.Push(std::make_unique<SetValue>(value, 1, 5));
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(stack.Redo(), std::nullopt);
    EXPECT_EQ(value, 5);
}

TEST(UndoStack, ObserversHearEveryStep) {
    int value = 0;
    UndoStack stack;
    std::vector<std::pair<UndoStack::Action, std::wstring>> heard;
    const int key = stack.AddObserver(
        [&](UndoStack::Action a, const std::wstring& t) { heard.emplace_back(a, t); });
    stack.Push(std::make_unique<SetValue>(value, 0, 1));
    stack.Undo();
    stack.Redo();
    stack.RemoveObserver(key);
    // The observer is gone by now, so this step must not become a fourth entry in heard.
    stack.Undo();
    EXPECT_EQ(heard, (std::vector<std::pair<UndoStack::Action, std::wstring>>{
                         {UndoStack::Action::Recorded, L"Set 1"},
                         {UndoStack::Action::Undone, L"Set 1"},
                         {UndoStack::Action::Redone, L"Set 1"}}));
}

} // namespace

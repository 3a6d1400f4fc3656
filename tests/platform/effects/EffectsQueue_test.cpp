/*
 * Checks how a stack of effects is turned into a queue that yields them from lowest to highest.
 * The tests build a stack by hand, with each effect as a substyle and its z-index, visibility and
 * deletion mark as properties beside it, and then pop the queue to compare. They cover the order,
 * the defaults used for absent or wrongly typed data, and stacking data left without an effect.
 */
#include "host/effects/OrderedBitmapEffect.h"
#include "host/styles/Style.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Styles::PropertyKey;
using Styles::Style;

namespace {

PropertyKey Key(const std::wstring& text) {
    return PropertyKey(text);
}

/// An effect C of that type in the stack, with its z-index.
Style* AddEffect(Style& stack, const std::wstring& category, int type, int z) {
    // The type is written into the effect's own substyle but the z-index into the stack, under the
    // category plus a suffix. The queue has to join the two again by that name.
    Style* effect = stack.GetSubstyle(Key(category), true);
    effect->SetProperty(Key(L"EffectType"), type);
    stack.SetProperty(Key(category + L"_Z_Index"), z);
    return effect;
}

// Takes the queue by value, because it can only be read through by popping it empty.
std::vector<std::pair<int, int>> Drain(VlrFX::EffectsQueue queue) {
    std::vector<std::pair<int, int>> out;
    for (; !queue.empty(); queue.pop())
        out.emplace_back(static_cast<int>(queue.top().effectType), queue.top().zIndex);
    return out;
}

TEST(EffectsQueue, LowestFirstAndTheUpperClassOnTop) {
    Style stack(Key(L"StackedBitmapEffects"));
    AddEffect(stack, L"Overlay", 39, 0);
    AddEffect(stack, L"Sepia", 98, 5);
    AddEffect(stack, L"Finish", 78, -3);
    AddEffect(stack, L"Emboss", 38, 1);
    AddEffect(stack, L"GaussianBlur", 47, 10);
    AddEffect(stack, L"Invert", 139, 3);
    // The class is compared before the z-index: Finish at -3 still comes after GaussianBlur at 10,
    // and only within the upper class does -3 precede 0.
    const auto order = Drain(VlrFX::MakeEffectsQueue(&stack));
    // (type, z-index), lowest first; the upper class by z-index among itself.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {38, 1}, {139, 3}, {98, 5}, {47, 10}, {78, -3}, {39, 0}}));
}

TEST(EffectsQueue, EntriesCarryTheirStyleAndSideData) {
    Style stack(Key(L"StackedBitmapEffects"));
    const Style* blur = AddEffect(stack, L"GaussianBlur", 47, 2);
    stack.SetProperty(Key(L"GaussianBlur_Visible"), false);
    stack.SetProperty(Key(L"GaussianBlur_Deleted"), true);
    // No side data at all, and an effect type of the wrong type.
    Style* bare = stack.GetSubstyle(Key(L"Bare"), true);
    // The text "47" is not converted to a number, so the type is expected as 0 below.
    bare->SetProperty(Key(L"EffectType"), std::wstring(L"47"));
    // Side data of the wrong types falls back to the defaults.
    const Style* odd = AddEffect(stack, L"Odd", 12, 0);
    // Replaces the integer z-index set by AddEffect. A double is not rounded, so 0 is expected
    // rather than 2 or 3.
    stack.SetProperty(Key(L"Odd_Z_Index"), 2.5);
    // An integer is not taken as a boolean: 0 here does not hide the effect, nor does the 1 below
    // delete it.
    stack.SetProperty(Key(L"Odd_Visible"), 0);
    stack.SetProperty(Key(L"Odd_Deleted"), 1);

    auto queue = VlrFX::MakeEffectsQueue(&stack);
    // Keyed by style because two of the entries share z-index 0, so the checks need not rely on
    // their order.
    std::map<const Style*, VlrFX::OrderedBitmapEffect> byStyle;
    std::set<std::uint64_t> tags;
    for (; !queue.empty(); queue.pop()) {
        byStyle[queue.top().style] = queue.top();
        tags.insert(queue.top().tag);
    }
    ASSERT_EQ(byStyle.size(), 3u);
    // Tags must differ between entries, even where the other stacking data are equal.
    EXPECT_EQ(tags.size(), 3u);
    const auto& b = byStyle.at(blur);
    EXPECT_EQ(static_cast<int>(b.effectType), 47);
    EXPECT_EQ(b.zIndex, 2);
    EXPECT_FALSE(b.visible);
    EXPECT_TRUE(b.deleted);
    for (const Style* s : {static_cast<const Style*>(bare), odd}) {
        const auto& e = byStyle.at(s);
        EXPECT_EQ(e.zIndex, 0);
        EXPECT_TRUE(e.visible);
        EXPECT_FALSE(e.deleted);
    }
    EXPECT_EQ(static_cast<int>(byStyle.at(bare).effectType), 0);
    EXPECT_EQ(static_cast<int>(byStyle.at(odd).effectType), 12);
}

TEST(EffectsQueue, StackingDataWithoutItsEffect) {
    Style stack(Key(L"StackedBitmapEffects"));
    AddEffect(stack, L"Emboss", 38, 0);
    // Left behind: listed with no style, unless marked deleted; an empty substyle is none.
    stack.SetProperty(Key(L"Lost_Z_Index"), 4);
    stack.SetProperty(Key(L"Lost_Visible"), false);
    // The deletion mark keeps Gone out of the queue altogether, so its z-index of 5 never shows up
    // between 4 and 6.
    stack.SetProperty(Key(L"Gone_Z_Index"), 5);
    stack.SetProperty(Key(L"Gone_Deleted"), true);
    stack.GetSubstyle(Key(L"Empty"), true);
    stack.SetProperty(Key(L"Empty_Z_Index"), 6);
    // A suffix with no key before it names no effect. The three entries left are Emboss at 0, Lost
    // at 4 and Empty at 6.
    stack.SetProperty(Key(L"_Z_Index"), 7);

    auto queue = VlrFX::MakeEffectsQueue(&stack);
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_NE(queue.top().style, nullptr);
    queue.pop();
    EXPECT_EQ(queue.top().style, nullptr);
    EXPECT_EQ(queue.top().zIndex, 4);
    EXPECT_FALSE(queue.top().visible);
    queue.pop();
    EXPECT_EQ(queue.top().style, nullptr);
    EXPECT_EQ(queue.top().zIndex, 6);

    // A null stack is allowed and gives an empty queue.
    EXPECT_TRUE(VlrFX::MakeEffectsQueue(nullptr).empty());
}

} // namespace

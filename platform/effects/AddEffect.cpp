/*
 * Puts a new effect into one or more style stacks in a single recorded change. AddEffect first
 * reads the stacks for a key and a z-index that suit all of them, then builds one modification
 * with the effect's style and its side properties, and hands that to ModifyStyleOverrides::Record.
 * Both reads must come before Record, because they look at the stacks as they were.
 */
#include "platform/effects/AddEffect.h"

#include "host/styles/EffectsModifyStyleOverrides.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace velor::fx {
namespace {

// A z-index of whatever type takes the key, but a deletion mark does so only when it holds true.
bool KeyTaken(const Styles::Style& stack, std::wstring_view key) {
    return EffectStyleOf(stack, key) || stack.GetProperty(Styles::PropertyKey(key)) ||
           stack.GetProperty(SideKey(key, kZIndexSuffix)) ||
           PropertyAs<bool>(stack, SideKey(key, kDeletedSuffix)).value_or(false);
}

} // namespace

std::wstring FreeEffectKey(std::span<Styles::Style* const> stacks, std::wstring_view category) {
    // Each stack holds finitely many keys, so some number is free in all of them.
    for (int n = 1;; ++n) {
        // If one stack holds "Invert" and another "Invert2", the result is "Invert3"; the plain
        // category counts as number 1.
        std::wstring key(category);
        if (n > 1)
            key += std::to_wstring(n);
        if (std::none_of(stacks.begin(), stacks.end(),
                         [&](const Styles::Style* s) { return s && KeyTaken(*s, key); }))
            return key;
    }
}

int NextZIndex(std::span<Styles::Style* const> stacks) {
    std::optional<int> highest;
    for (const Styles::Style* stack : stacks) {
        if (!stack)
            continue;
        for (const auto& [key, value] : stack->Properties()) {
            const std::wstring_view text = key.Text();
            // A key that is nothing but the suffix names no effect and is passed over.
            if (text.size() > kZIndexSuffix.size() && text.ends_with(kZIndexSuffix) &&
                value.Is<int>())
                highest = std::max(highest.value_or(value.Get<int>()), value.Get<int>());
        }
    }
    if (!highest)
        return 0;
    // Saturate rather than wrap: the top stays the top.
    return *highest == std::numeric_limits<int>::max() ? *highest : *highest + 1;
}

bool AddEffect(IDazoDocComponent* document, std::span<Styles::Style* const> stacks,
               const EffectInfo& effect) {
    if (!document ||
        std::none_of(stacks.begin(), stacks.end(), [](const Styles::Style* s) { return s; }))
        return false;
    const std::wstring key = FreeEffectKey(stacks, effect.category);
    const Styles::PropertyKey effectKey(key);
    const Styles::PropertyKey zKey = SideKey(key, kZIndexSuffix);
    const Styles::PropertyKey visibleKey = SideKey(key, kVisibleSuffix);
    const Styles::PropertyKey deletedKey = SideKey(key, kDeletedSuffix);

    auto style = std::make_unique<Styles::Style>(effectKey, std::wstring(effect.displayName));
    style->SetProperty(EffectTypeKey(), static_cast<int>(effect.type));
    auto modification = std::make_unique<Styles::Style>(CategoryKey(Category::Effects));
    // The nesting mirrors a stack: the effect's style is a substyle of the Effects category, with
    // its side properties next to it.
    modification->SetSubstyle(effectKey, std::move(style));
    modification->SetProperty(zKey, NextZIndex(stacks));
    modification->SetProperty(visibleKey, true);
    // The deletion mark is among the paths but not in the modification: it is removed.
    const std::vector<Styles::PropertyPath> paths = {
        Styles::MakePath(effectKey), Styles::MakePath(zKey), Styles::MakePath(visibleKey),
        Styles::MakePath(deletedKey)};
    return ModifyStyleOverrides::Record(
        std::make_unique<EffectsModifyStyleOverrides>(std::wstring(effect.displayName)), document,
        stacks, paths, std::move(modification));
}

} // namespace velor::fx

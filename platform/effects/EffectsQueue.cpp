/*
 * Turns a style stack into a queue of effect entries. Substyles that are not empty come first,
 * each joined with its side properties; then z-index properties whose effect has no style add
 * entries without one. One tag counter runs through both passes, so tags start at 1 and never
 * repeat within a queue.
 */
#include "host/effects/OrderedBitmapEffect.h"

#include "platform/effects/EffectStack.h"

namespace VlrFX {

using velor::fx::PropertyAs;
using velor::fx::SideKey;

namespace {

// A missing value, or one of the wrong type, reads as z-index 0, visible and not deleted.
void ReadSideData(const Styles::Style& stack, std::wstring_view effect, OrderedBitmapEffect& out) {
    out.zIndex = PropertyAs<int>(stack, SideKey(effect, velor::fx::kZIndexSuffix)).value_or(0);
    out.visible =
        PropertyAs<bool>(stack, SideKey(effect, velor::fx::kVisibleSuffix)).value_or(true);
    out.deleted =
        PropertyAs<bool>(stack, SideKey(effect, velor::fx::kDeletedSuffix)).value_or(false);
}

} // namespace

EffectsQueue MakeEffectsQueue(const Styles::Style* stack) {
    EffectsQueue queue;
    if (!stack)
        return queue;
    std::uint64_t tag = 0;
    for (const auto& [key, effect] : stack->Substyles()) {
        // An empty substyle is the same as none; its stacking data, if any, is listed below.
        if (effect->IsEmpty())
            continue;
        OrderedBitmapEffect entry;
        entry.effectType = static_cast<EffectType>(
            PropertyAs<int>(*effect, velor::fx::EffectTypeKey()).value_or(0));
        // The entry only points at the style; the stack still owns it.
        entry.style = effect.get();
        ReadSideData(*stack, key.Text(), entry);
        entry.tag = ++tag;
        queue.push(entry);
    }
    // Stacking data left behind by an effect that is gone, unless it was deleted on purpose.
    const std::wstring_view suffix = velor::fx::kZIndexSuffix;
    for (const auto& [key, value] : stack->Properties()) {
        const std::wstring_view text = key.Text();
        if (text.size() <= suffix.size() || !text.ends_with(suffix))
            continue;
        // "Blur_Z_Index" gives "Blur".
        const std::wstring_view effect = text.substr(0, text.size() - suffix.size());
        if (velor::fx::EffectStyleOf(*stack, effect))
            continue;
        OrderedBitmapEffect entry;
        ReadSideData(*stack, effect, entry);
        // Only these leftovers are dropped when deleted; an effect with a style is queued with its
        // flag set.
        if (entry.deleted)
            continue;
        entry.tag = ++tag;
        queue.push(entry);
    }
    return queue;
}

} // namespace VlrFX

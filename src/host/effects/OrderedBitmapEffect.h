#pragma once

#include "host/effects/EffectType.h"

#include <cstdint>
#include <queue>
#include <vector>

namespace Styles {
class Style;
} // namespace Styles

namespace VlrFX {

/// One effect of a stack of bitmap effects, with its stacking data.
struct OrderedBitmapEffect {
    EffectType effectType{};
    /// The effect's own style inside the stack (not owned; valid while the stack is unchanged), or
    /// null for stacking data without an effect.
    const Styles::Style* style = nullptr;
    std::int32_t zIndex = 0;
    bool visible = true;
    bool deleted = false;
    std::uint64_t tag = 0;
};

/// Orders effects for the queue: the upper class (types 39 and 78) above every other effect, then
/// by z-index. Answers whether a comes out of the queue after b.
struct EffectQueueOrder {
    static bool IsUpperClass(EffectType type) {
        const auto value = static_cast<std::int32_t>(type);
        return value == 39 || value == 78;
    }
    bool operator()(const OrderedBitmapEffect& a, const OrderedBitmapEffect& b) const {
        const bool aUpper = IsUpperClass(a.effectType), bUpper = IsUpperClass(b.effectType);
        if (aUpper != bUpper)
            return aUpper;
        return a.zIndex > b.zIndex;
    }
};

/// The effects of a stack, smallest first: top() is the lowest effect.
using EffectsQueue =
    std::priority_queue<OrderedBitmapEffect, std::vector<OrderedBitmapEffect>, EffectQueueOrder>;

/// The effects of a "StackedBitmapEffects" style; empty for null.
EffectsQueue MakeEffectsQueue(const Styles::Style* stack);

} // namespace VlrFX

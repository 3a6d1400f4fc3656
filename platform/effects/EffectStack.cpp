/*
 * Finds an effect's own style in a stack and supplies the shared key, built once, under which such
 * a style stores its type.
 */
#include "platform/effects/EffectStack.h"

namespace velor::fx {

const Styles::PropertyKey& EffectTypeKey() {
    static const Styles::PropertyKey key(L"EffectType");
    return key;
}

const Styles::Style* EffectStyleOf(const Styles::Style& stack, std::wstring_view effect) {
    if (effect.empty())
        return nullptr;
    const Styles::Style* style = stack.FindSubstyle(Styles::PropertyKey(effect));
    return style && !style->IsEmpty() ? style : nullptr;
}

} // namespace velor::fx

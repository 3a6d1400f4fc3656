/*
 * Each function builds its key on the first call and returns that same object afterwards, so
 * callers may keep the reference while the program runs.
 */
#include "effects/EffectKeys.h"

namespace EffectKeys {

const Styles::PropertyKey& StackedBitmapEffects() {
    static const Styles::PropertyKey key(L"StackedBitmapEffects");
    return key;
}

const Styles::PropertyKey& EnvelopeEffect() {
    static const Styles::PropertyKey key(L"EnvelopeEffect");
    return key;
}

const Styles::PropertyKey& PerspectiveEffect() {
    static const Styles::PropertyKey key(L"PerspectiveEffect");
    return key;
}

} // namespace EffectKeys

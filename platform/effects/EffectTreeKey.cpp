/*
 * Copies an effect's queue data into a key that has its own clone of the style, independent of the
 * style's owner.
 */
#include "host/effects/EffectTreeKey.h"

namespace NDEModel {

EffectTreeKey::EffectTreeKey(const VlrFX::OrderedBitmapEffect& effect)
    : effectType(effect.effectType),
      style(effect.style ? effect.style->CreateStyleCloneWithNoDependencyOnOwner() : nullptr),
      zIndex(effect.zIndex), visible(effect.visible), deleted(effect.deleted), tag(effect.tag) {}

EffectTreeKey::EffectTreeKey(const EffectTreeKey& other)
    : effectType(other.effectType),
      style(other.style ? other.style->CreateStyleCloneWithNoDependencyOnOwner() : nullptr),
      zIndex(other.zIndex), visible(other.visible), deleted(other.deleted), tag(other.tag) {}

EffectTreeKey& EffectTreeKey::operator=(const EffectTreeKey& other) {
    // The copy is complete before this object changes, so a clone that throws leaves it as it was.
    if (this != &other)
        *this = EffectTreeKey(other);
    return *this;
}

} // namespace NDEModel

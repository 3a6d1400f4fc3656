#pragma once

#include "host/effects/EffectType.h"
#include "host/effects/OrderedBitmapEffect.h"
#include "host/styles/Style.h"

#include <cstdint>
#include <memory>

namespace NDEModel {

/// One effect of a stack as a list row holds it: its type, a copy of its style, and its stacking
/// data. Copying a key copies its style.
class EffectTreeKey {
public:
    EffectTreeKey() = default;
    /// Copies the effect's style, which may be null.
    explicit EffectTreeKey(const VlrFX::OrderedBitmapEffect& effect);
    EffectTreeKey(const EffectTreeKey& other);
    EffectTreeKey& operator=(const EffectTreeKey& other);
    EffectTreeKey(EffectTreeKey&&) noexcept = default;
    EffectTreeKey& operator=(EffectTreeKey&&) noexcept = default;
    ~EffectTreeKey() = default;

    /// The category name of the effect's style; empty without a style.
    Styles::PropertyKey CategoryName() const {
        return style ? style->GetCategoryName() : Styles::PropertyKey();
    }

    VlrFX::EffectType effectType{};
    std::unique_ptr<Styles::Style> style;
    std::int32_t zIndex = 0;
    bool visible = true;
    bool deleted = false;
    std::uint64_t tag = 0;
};

} // namespace NDEModel

#pragma once

#include "host/styles/Style.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velor::svg {

/// One effect of a stack as a filter holds it: what a row of the effects list shows, and what the
/// stack keeps beside it.
struct SvgEffectRow {
    /// The effect's key in the stack ("Invert", "Invert2", ...); its style's category too.
    std::wstring key;
    /// The effect's own style: "EffectType" and its settings. Never null.
    std::unique_ptr<Styles::Style> style;
    bool visible = true;
    /// "<key>_Effect_Source_Offset_X" and "_Y", when the stack has them.
    std::optional<int> sourceOffsetX;
    std::optional<int> sourceOffsetY;

    /// The style's "EffectType"; 0 without one, as the effects queue reads it.
    std::int32_t Type() const;
    SvgEffectRow Clone() const;
};

/// The rows of a "StackedBitmapEffects" style, lowest first, in the order the effects list shows
/// them; deleted effects, and stacking data left without an effect, are not rows.
std::vector<SvgEffectRow> RowsOfStack(const Styles::Style& stack);

/// A new "StackedBitmapEffects" style holding the rows, the first lowest.
std::unique_ptr<Styles::Style> StackOfRows(std::span<const SvgEffectRow> rows);

} // namespace velor::svg

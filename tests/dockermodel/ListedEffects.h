#pragma once

#include "host/styles/Style.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dockermodel {

/// An effect of a stack as the host's data has it, for what the list should show of it.
struct ListedEffect {
    std::wstring category; // its key in the stack
    std::string caption;   // its display name
    std::int32_t type = 0;
    std::int32_t zIndex = 0;
    bool visible = true;
    bool upperClass = false; // listed above every other effect, whatever the z-indices
    bool settings = false;   // it has a settings dialog

    /// Whether this effect is listed above other: the list orders no further than this.
    bool Above(const ListedEffect& other) const {
        return upperClass != other.upperClass ? upperClass : zIndex > other.zIndex;
    }
};

/// The effects of a "StackedBitmapEffects" style that the effects list shows, top first, read
/// straight from the style: every effect with a style of its own, but those marked deleted and
/// the envelope and perspective effects; stacking data without its effect is no row. Effects of
/// equal rank keep the stack's key order here; the list may show them in any order.
std::vector<ListedEffect> ListedEffects(const Styles::Style* stack);

/// The stacking value of the effect under key in the stack, if it is an int.
std::optional<std::int32_t> ZIndexOf(const Styles::Style& stack, const std::wstring& key);
std::optional<bool> VisibleOf(const Styles::Style& stack, const std::wstring& key);

} // namespace dockermodel

#pragma once

#include "host/effects/EffectType.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velor::fx {

/// One bitmap effect the editor can apply.
struct EffectInfo {
    std::int32_t type;
    /// The key of the effect's style in a stack, and its style category.
    std::wstring_view category;
    std::wstring_view displayName;
    /// Applied at once, without a settings dialog.
    bool dialogless;
};

/// Every effect, by ascending type.
std::span<const EffectInfo> EffectCatalog();

/// Null for a type or category the editor does not know.
const EffectInfo* FindEffect(VlrFX::EffectType type);
const EffectInfo* FindEffect(std::wstring_view category);

/// The effect a key of a stack names: its category, or a second instance of it ("Invert2",
/// "Invert3", ...). Null when the key names no known effect.
const EffectInfo* FindEffectOfStackKey(std::wstring_view key);

} // namespace velor::fx

#pragma once

#include "host/styles/PropertyKey.h"

#include <string>
#include <string_view>

/// The style keys of the effects stack.
namespace EffectKeys {

/// The category of the effects stack.
const Styles::PropertyKey& StackedBitmapEffects();
/// Two categories that live in the stack but are never listed as effects.
const Styles::PropertyKey& EnvelopeEffect();
const Styles::PropertyKey& PerspectiveEffect();

// An effect's stacking data lives beside it in the stack, under its category name followed
// directly by one of these.
inline constexpr std::wstring_view ZIndexSuffix = L"_Z_Index";
inline constexpr std::wstring_view VisibleSuffix = L"_Visible";
inline constexpr std::wstring_view DeletedSuffix = L"_Deleted";
inline constexpr std::wstring_view SourceOffsetXSuffix = L"_Effect_Source_Offset_X";
inline constexpr std::wstring_view SourceOffsetYSuffix = L"_Effect_Source_Offset_Y";

/// The side key of an effect: its category name and the suffix.
inline Styles::PropertyKey SideKey(const Styles::PropertyKey& category, std::wstring_view suffix) {
    std::wstring name(category.Text());
    name += suffix;
    return Styles::PropertyKey(name);
}

/// Whether an effect of that category may appear as a row.
inline bool IsListedCategory(const Styles::PropertyKey& category) {
    return !category.IsEmpty() && category != EnvelopeEffect() && category != PerspectiveEffect();
}

} // namespace EffectKeys

#pragma once

#include "host/styles/PropertyKey.h"
#include "host/styles/Style.h"

#include <optional>
#include <string>
#include <string_view>

namespace velor::fx {

/// The side properties beside an effect C in a stack: "C_Z_Index", "C_Visible", ...
inline constexpr std::wstring_view kZIndexSuffix = L"_Z_Index";
inline constexpr std::wstring_view kVisibleSuffix = L"_Visible";
inline constexpr std::wstring_view kDeletedSuffix = L"_Deleted";

inline Styles::PropertyKey SideKey(std::wstring_view effect, std::wstring_view suffix) {
    std::wstring text(effect);
    text += suffix;
    return Styles::PropertyKey(text);
}

/// The property "EffectType" of an effect's style.
const Styles::PropertyKey& EffectTypeKey();

/// The own property under key when it holds a T; nullopt otherwise.
template <class T>
std::optional<T> PropertyAs(const Styles::Style& style, const Styles::PropertyKey& key) {
    const VlrUtils::Any* value = style.GetProperty(key);
    if (!value || !value->Is<T>())
        return std::nullopt;
    return value->Get<T>();
}

/// The effect's own style in the stack; null when there is none (an empty substyle counts as
/// none).
const Styles::Style* EffectStyleOf(const Styles::Style& stack, std::wstring_view effect);

} // namespace velor::fx

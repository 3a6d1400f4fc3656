#pragma once

#include "host/resources/ResourceHandle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Framework::Resources {

/// Makes module the resource module that GetString(key) reads. The language service does this
/// itself whenever it loads a localised module (IGLB_UILanguage::LoadLocalizedResourceModule), so
/// a component that loads its module in Initialize needs no further call. Null is allowed: every
/// text then reads empty.
void SetModule(ResourceHandle module);

/// The resource module that GetString(key) reads; null before any module was loaded or set.
ResourceHandle GetModule();

/// The display text for a GUID-string key (either case) in the current resource module; empty when
/// there is no module or the module has no text for the key.
std::wstring GetString(std::wstring_view key);

/// The same lookup in the given module instead of the current one.
std::wstring GetString(ResourceHandle module, std::wstring_view key);

/// The largest width or precision a placeholder may ask for; anything larger would let a resource
/// text allocate without bound, so such a text is left unformatted.
inline constexpr int kMaxFormatWidth = 256;

/// One argument of a formatted text, keeping the width and signedness that %u, %x and %c rely on.
using FormatArgument =
    std::variant<std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, double, std::wstring>;

/// printf-style formatting of a resource text ("%d", "%s", "%.2f", "%1$s", ...). The placeholders
/// are checked against the arguments: a text that asks for an argument it was not given, or for
/// another type (%d for a text, %s for a number), a width or precision above kMaxFormatWidth, or a
/// width taken from the arguments ("%*d"), comes back as it is, unformatted. Arguments that no
/// placeholder uses are ignored, as translations may drop one.
std::wstring FormatArguments(std::wstring_view text, std::span<const FormatArgument> args);

namespace Detail {

template <class T> FormatArgument ToFormatArgument(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, char>) {
        static_assert(!sizeof(V), "pass flags and narrow characters as integers");
        return {};
    } else if constexpr (std::is_same_v<V, wchar_t>) {
        return FormatArgument(static_cast<std::int32_t>(value));
    } else if constexpr (std::is_integral_v<V>) {
        if constexpr (std::is_signed_v<V>)
            return FormatArgument(
                std::in_place_type<std::conditional_t<sizeof(V) <= 4, std::int32_t, std::int64_t>>,
                value);
        else
            return FormatArgument(
                std::in_place_type<
                    std::conditional_t<sizeof(V) <= 4, std::uint32_t, std::uint64_t>>,
                value);
    } else if constexpr (std::is_enum_v<V>) {
        return ToFormatArgument(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return FormatArgument(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::wstring_view>) {
        return FormatArgument(std::wstring(std::wstring_view(value)));
    } else {
        static_assert(!sizeof(V), "a resource text takes integers, floating-point values and wide "
                                  "text only");
        return {};
    }
}

} // namespace Detail

/// Formats a resource text with the given arguments: Format(GetString(key), count, unitName).
/// Integers, floating-point values and wide text (std::wstring, wide literals) are accepted; %s
/// takes wide text. See FormatArguments for what a text that does not fit its arguments gives.
template <class... Args> std::wstring Format(std::wstring_view text, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> list{Detail::ToFormatArgument(args)...};
    return FormatArguments(text, list);
}

} // namespace Framework::Resources

#pragma once

#include <string_view>

/// The registered names by which the module's data sources find each other in a data context.
namespace DataSourceNames {

inline constexpr std::wstring_view ObjectProperties = L"ObjectPropertiesDS";
inline constexpr std::wstring_view GeneralProperties = L"GeneralPropertiesDS";
inline constexpr std::wstring_view BitmapProperties = L"BitmapPropertiesDS";
inline constexpr std::wstring_view InternetProperties = L"InternetPropertiesDS";
inline constexpr std::wstring_view EffectsProperties = L"EffectsPropertiesDS";

} // namespace DataSourceNames

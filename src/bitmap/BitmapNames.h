#pragma once

#include <string_view>

/// The bound names of BitmapPropertiesDS, for its registrations. It announces them only all at
/// once (BoundNames::All).
namespace BitmapNames {

inline constexpr std::wstring_view Size = L"Size";
inline constexpr std::wstring_view ColorMode = L"ColorMode";
inline constexpr std::wstring_view Resolution = L"Resolution";
inline constexpr std::wstring_view ExternalSource = L"ExternalSource";
inline constexpr std::wstring_view SourceLink = L"SourceLink";
inline constexpr std::wstring_view OnOpenSourceLink = L"OnOpenSourceLink";

} // namespace BitmapNames

#pragma once

#include <string_view>

/// The bound names of DockerPreferencesDS, for its registration and its announcement.
namespace PreferenceNames {

inline constexpr std::wstring_view WidgetVisibility = L"WidgetVisibility";

} // namespace PreferenceNames

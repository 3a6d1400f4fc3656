#pragma once

#include "component/BoundNames.h"

#include <string_view>

/// The bound names of ObjectPropertiesDS, for its registrations, its announcements and the
/// binding expressions of its layout.
namespace DockerNames {

inline constexpr std::wstring_view ObjectContext = L"ObjectContext";
inline constexpr std::wstring_view PropertyWidgetImages = L"PropertyWidgetImages";
inline constexpr std::wstring_view ColorResourceList = L"ColorResourceList";
inline constexpr std::wstring_view ColorImages = L"ColorImages";
inline constexpr std::wstring_view ObjectLocked = L"ObjectLocked";
inline constexpr std::wstring_view ObjectUnknown = L"ObjectUnknown";
inline constexpr std::wstring_view SelectedObjectType = L"SelectedObjectType";
inline constexpr std::wstring_view MoreColorResourcesListContent = L"MoreColorResourcesListContent";
inline constexpr std::wstring_view AutoScrollButtonBar = L"AutoScrollButtonBar";
inline constexpr std::wstring_view ObjectPropertyPanels = L"ObjectPropertyPanels";
inline constexpr std::wstring_view ScrollTo = L"ScrollTo";
inline constexpr std::wstring_view CollapseMode = L"CollapseMode";
inline constexpr std::wstring_view Fillable = L"Fillable";
inline constexpr std::wstring_view Outlineable = L"Outlineable";
inline constexpr std::wstring_view PreferredTab = L"PreferredTab";
inline constexpr std::wstring_view ScrollToObjectSpecificProperties =
    L"ScrollToObjectSpecificProperties";

/// Where a new layout scrolls to and which tab it prefers, announced together.
inline constexpr std::wstring_view ScrollAndTab = BoundNames::Join<ScrollTo, PreferredTab>;

} // namespace DockerNames

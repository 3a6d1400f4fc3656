#pragma once

#include "component/BoundNames.h"

#include <string_view>

/// The bound names of EffectsPropertiesDS, for its registrations and its announcements. The 135
/// effect commands are named in their own table (EffectCommands).
namespace EffectsNames {

inline constexpr std::wstring_view RowHeight = L"RowHeight";
inline constexpr std::wstring_view MinHeight = L"MinHeight";
inline constexpr std::wstring_view Count = L"Count";
inline constexpr std::wstring_view EffectsList = L"EffectsList";
inline constexpr std::wstring_view KeyToIndex = L"KeyToIndex";
inline constexpr std::wstring_view IndexToItem = L"IndexToItem";
inline constexpr std::wstring_view TreeShownRowToIndex = L"TreeShownRowToIndex";
inline constexpr std::wstring_view TreeIndexToShownRow = L"TreeIndexToShownRow";
inline constexpr std::wstring_view TreeIndexToNextShownIndex = L"TreeIndexToNextShownIndex";
inline constexpr std::wstring_view VirtualCommand = L"VirtualCommand";
inline constexpr std::wstring_view NavItemEventHandler = L"NavItemEventHandler";
inline constexpr std::wstring_view OnBeginDrag = L"OnBeginDrag";
inline constexpr std::wstring_view OnDragEnter = L"OnDragEnter";
inline constexpr std::wstring_view OnDragOver = L"OnDragOver";
inline constexpr std::wstring_view OnDragLeave = L"OnDragLeave";
inline constexpr std::wstring_view OnDrop = L"OnDrop";
inline constexpr std::wstring_view OnDropPosition = L"OnDropPosition";
inline constexpr std::wstring_view OnDeleteEffect = L"OnDeleteEffect";
inline constexpr std::wstring_view IsDeleteEffectEnabled = L"IsDeleteEffectEnabled";
inline constexpr std::wstring_view CurrentSelection = L"CurrentSelection";
inline constexpr std::wstring_view OnCreateStyle = L"OnCreateStyle";
inline constexpr std::wstring_view OnKey = L"OnKey";
inline constexpr std::wstring_view WantKey = L"WantKey";

// Registered by the host base, BaseStylePropertiesDatasource, in its post-construction.
inline constexpr std::wstring_view PropertyIcon = L"PropertyIcon";
inline constexpr std::wstring_view ActiveIdentifier = L"ActiveIdentifier";
inline constexpr std::wstring_view PropertyTooltip = L"PropertyTooltip";
inline constexpr std::wstring_view RevertToParentEnable = L"RevertToParentEnable";
inline constexpr std::wstring_view ApplyToParentEnable = L"ApplyToParentEnable";

/// What follows the target style: its icon, identifier and tooltip.
inline constexpr std::wstring_view StyleState =
    BoundNames::Join<PropertyIcon, ActiveIdentifier, PropertyTooltip>;
/// What a rebuild of the rows changes, besides the parent actions.
inline constexpr std::wstring_view RowsAndStyleState =
    BoundNames::Join<EffectsList, PropertyIcon, ActiveIdentifier, PropertyTooltip>;
inline constexpr std::wstring_view ParentActions =
    BoundNames::Join<RevertToParentEnable, ApplyToParentEnable>;

} // namespace EffectsNames

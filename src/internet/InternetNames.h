#pragma once

#include "component/BoundNames.h"

#include <string_view>

/// The bound names of InternetPropertiesDS, for its registrations and its announcements.
namespace InternetNames {

inline constexpr std::wstring_view Behaviour = L"Behaviour";
inline constexpr std::wstring_view AltComments = L"AltComments";
inline constexpr std::wstring_view AltCommentsCue = L"AltCommentsCue";
inline constexpr std::wstring_view IsInternetObject = L"IsInternetObject";
inline constexpr std::wstring_view AnchorName = L"AnchorName";
inline constexpr std::wstring_view AnchorNameEmpty = L"AnchorNameEmpty";
inline constexpr std::wstring_view AnchorNameEnabled = L"AnchorNameEnabled";
// The host's layouts spell this one the American way.
inline constexpr std::wstring_view BehaviorPropertiesContent = L"BehaviorPropertiesContent";
inline constexpr std::wstring_view CurrentBehaviour = L"CurrentBehaviour";
inline constexpr std::wstring_view BehaviourItems = L"BehaviourItems";
inline constexpr std::wstring_view OnBehaviourSelected = L"OnBehaviourSelected";
inline constexpr std::wstring_view BehaviourEnable = L"BehaviourEnable";
inline constexpr std::wstring_view BehaviourImageList = L"BehaviourImageList";

/// What a change of the behaviour being edited changes.
inline constexpr std::wstring_view BehaviourChanged =
    BoundNames::Join<Behaviour, BehaviorPropertiesContent, CurrentBehaviour>;

} // namespace InternetNames

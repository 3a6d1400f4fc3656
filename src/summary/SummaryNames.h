/*
 * Gives each bound property name one constant, whose text equals its identifier, so that the code
 * registering a property and the code announcing it cannot drift apart in spelling. The views
 * point at string literals, which live as long as the program, so a view may be kept without
 * copying its text.
 */
#pragma once

#include <string_view>

/// The bound names of GeneralPropertiesDS, for its registrations and its announcements.
namespace SummaryNames {

inline constexpr std::wstring_view SelectionDescription = L"SelectionDescription";
inline constexpr std::wstring_view LayerDescription = L"LayerDescription";
inline constexpr std::wstring_view TypeDescription = L"TypeDescription";
inline constexpr std::wstring_view SelectionDimension = L"SelectionDimension";
inline constexpr std::wstring_view SelectionCenter = L"SelectionCenter";
inline constexpr std::wstring_view RotationCenter = L"RotationCenter";
inline constexpr std::wstring_view WordCount = L"WordCount";
inline constexpr std::wstring_view ShowWordCount = L"ShowWordCount";
inline constexpr std::wstring_view OLEType = L"OLEType";
inline constexpr std::wstring_view OLELocation = L"OLELocation";
inline constexpr std::wstring_view EnableObjectLocking = L"EnableObjectLocking";
inline constexpr std::wstring_view EnableObjectUnlocking = L"EnableObjectUnlocking";

} // namespace SummaryNames

#pragma once

#include <string_view>

/// Identifiers the host knows the component and its interfaces by.
namespace ComponentIdentity {

inline constexpr std::wstring_view ComponentId = L"9EC43F65-947D-B599-44B1-0E69BA2992E6";
inline constexpr std::wstring_view ComponentName = L"ObjectProperties";
inline constexpr std::wstring_view ComponentIID = L"7DCDF4A4-267A-11D4-B6B9-009027586C66";
inline constexpr std::wstring_view RegistrarIID = L"18E4AF64-3BF9-D29D-4C86-8216973882CB";
inline constexpr std::wstring_view ObjectPropertiesDSIID = L"0F43B862-DC63-421A-8BA9-BA9637AD1662";
/// How the user-interface manager knows the object-properties docker.
inline constexpr std::wstring_view DockerGuid = L"102052d9-0a87-481a-af3b-00f1bce81f9f";
/// The resource module holding the component's display texts.
inline constexpr std::wstring_view ResourceModuleName = L"ObjectPropertiesIntl.dll";

} // namespace ComponentIdentity

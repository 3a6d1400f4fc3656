#pragma once

#include <string_view>

/// The keys of the docker's panels, as GUID strings. An object-type key names the kind of the
/// primary selected object (or of the active tool) and is also the reference of that kind's panel.
namespace ObjectTypeKeys {

inline constexpr std::wstring_view Rectangle = L"aee3b534-df0d-81ac-4e52-c41dfed3a112";   // type 1
inline constexpr std::wstring_view Ellipse = L"1a941f4a-2add-69bd-47f2-56194480846d";     // type 2
inline constexpr std::wstring_view Curve = L"112a177c-3270-d090-4887-60e9947dc507";       // type 3
inline constexpr std::wstring_view Bitmap = L"a464e529-2c74-c791-49a9-b0e7cdf1ba1c";      // type 5
inline constexpr std::wstring_view Type10 = L"48e9df7d-b577-33b6-4c21-9cb0ac75ae0d";      // type 10
inline constexpr std::wstring_view Star = L"e3870910-3c53-4e39-9707-549e8fa1a653";        // type 20
inline constexpr std::wstring_view ComplexStar = L"78ff9d88-5767-4faf-b4ea-f290940394d5"; // type 20
inline constexpr std::wstring_view Polygon = L"b823d0f3-c820-3da2-46e3-a3ae48257526";     // type 20
inline constexpr std::wstring_view Guideline = L"6d2db62f-e7a1-6fb3-4422-f8ebd76ad49a";   // type 22
inline constexpr std::wstring_view Type32 = L"92097402-9fdb-9aac-4db6-c6defb61b009";      // type 32
inline constexpr std::wstring_view Type37 = L"5ece885b-3ef2-5cab-45f5-4ebffbce20ff";      // type 37
inline constexpr std::wstring_view Class4 = L"7115d348-7a0a-0186-441c-ecd45064ddac";      // class 4

/// Preferred-tab keys that are panels of style categories, not object types.
inline constexpr std::wstring_view OutlinePanel = L"406b0f07-6651-2db8-4b15-50a128853852";
inline constexpr std::wstring_view CharacterPanel = L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85";

} // namespace ObjectTypeKeys

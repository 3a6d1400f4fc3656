#pragma once

#include <cstddef>

namespace velor::images {

/// What the entries of the platform's window scheme are for.
namespace SchemeColor {
inline constexpr std::size_t WindowBackground = 0;
inline constexpr std::size_t WindowText = 1;
inline constexpr std::size_t ButtonFace = 2;
inline constexpr std::size_t ButtonText = 3;
inline constexpr std::size_t Highlight = 4;
inline constexpr std::size_t HighlightText = 5;
inline constexpr std::size_t GrayText = 6;
inline constexpr std::size_t Border = 7;
inline constexpr std::size_t HotBackground = 8;
inline constexpr std::size_t PressedBackground = 9;
inline constexpr std::size_t DockerBackground = 10;
/// The frame of a control that has nothing to show.
inline constexpr std::size_t EmptyFrame = 11;
inline constexpr std::size_t ControlLight = 12;
inline constexpr std::size_t SwatchFrame = 13;
/// The frame and marks of a small state widget.
inline constexpr std::size_t WidgetFrame = 25;
/// The face of a small state widget.
inline constexpr std::size_t WidgetFace = 26;
} // namespace SchemeColor

} // namespace velor::images

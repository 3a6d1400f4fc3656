#pragma once

#include "host/geometry/CRect.h"

#include <cstdint>

namespace WindowPainter {
class IMetrics;
}

namespace Framework {

/// What SanitizeDazoParams must find (or be able to fill in) for a drawing to go ahead.
namespace DazoRequirement {
inline constexpr std::uint32_t DeviceContext = 1;
/// Metrics; taken from the device context when the parameters carry none.
inline constexpr std::uint32_t Metrics = 2;
/// A rectangle with room in it: neither empty nor inverted.
inline constexpr std::uint32_t Area = 4;
inline constexpr std::uint32_t All = DeviceContext | Metrics | Area;
} // namespace DazoRequirement

/// Where an image of fixed pixels goes inside the rectangle. Without a centring bit it keeps to
/// the left or top edge.
namespace DazoPlacement {
inline constexpr std::uint32_t Stretch = 1;
inline constexpr std::uint32_t CenterHorizontally = 2;
inline constexpr std::uint32_t CenterVertically = 4;
inline constexpr std::uint32_t Center = CenterHorizontally | CenterVertically;
} // namespace DazoPlacement

/// How an image is shown.
namespace DazoEffect {
/// The image's own override, or Normal.
inline constexpr std::uint32_t Default = 0;
inline constexpr std::uint32_t Normal = 1;
/// Greyed and half transparent, for a control that cannot be used.
inline constexpr std::uint32_t Disabled = 2;
} // namespace DazoEffect

/// The parameters of one drawing of an image.
struct DazoParams {
    /// Where to draw, in the device context's pixels (right and bottom exclusive).
    CRect rect;
    /// The metrics to draw with; null: the device context's.
    const WindowPainter::IMetrics* metrics = nullptr;
    /// Pixels per inch of the target; 0: the metrics' value.
    std::int32_t dpi = 0;
    std::uint32_t placement = 0;
    std::uint32_t effect = DazoEffect::Default;
};

} // namespace Framework

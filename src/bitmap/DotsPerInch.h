#pragma once

#include <cstdint>

namespace Bitmap {

/// A resolution in the host's unit (dots per kilometre) as whole dots per inch, rounded half away
/// from zero.
constexpr std::int32_t DotsPerInch(std::uint32_t dotsPerKilometre) {
    const double d = static_cast<double>(dotsPerKilometre) * 2.54 / 100000.0;
    // At most about 109,000: the truncation to 32 bits cannot overflow.
    return static_cast<std::int32_t>(d < 0 ? d - 0.5 : d + 0.5);
}

} // namespace Bitmap

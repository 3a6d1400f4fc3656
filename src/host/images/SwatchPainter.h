#pragma once

#include "host/color/CLR_COLORSPEC.h"

#include <cstdint>

namespace Framework {
class IImage;
}

namespace VlrCui {

/// Images of colours, as the host's colour controls show them.
class SwatchPainter {
public:
    /// Swatch styles.
    static constexpr std::int32_t SquareSwatch = 0;
    static constexpr std::int32_t RoundSwatch = 1;

    /// A new image of the colour with one reference, framed in the scheme's frame colour when
    /// border is true; null for a colour of no known model or a style of none.
    static Framework::IImage* CreateNewSwatch(const CLR_COLORSPEC& color, bool border,
                                              std::int32_t style);
};

} // namespace VlrCui

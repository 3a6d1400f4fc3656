#pragma once

#include "host/images/ARGB.h"

#include <array>
#include <cstddef>

namespace WindowPainter {

/// The colours of the current window scheme, a table the host's controls and images paint with.
/// Entries are counted from 0; what each one is for is the host's (see the platform's scheme).
class Schemes {
public:
    static constexpr std::size_t ColorCount = 32;
    using ColorTable = std::array<Framework::Theme::ARGB, ColorCount>;

    /// The current scheme's table.
    static ColorTable GetColors();
    /// Entry index of the current table; transparent black past the end.
    static Framework::Theme::ARGB GetColor(std::size_t index);
    /// Makes table the current scheme, as the host does when the user switches schemes.
    static void SetColors(const ColorTable& table);
    /// The scheme the host starts with.
    static ColorTable DefaultColors();
};

} // namespace WindowPainter

#pragma once

#include <cstdint>

namespace Framework::UI {

class IPlatformElement {
public:
    /// A key going down (kind 1) or up (kind 2) in a control.
    struct KeyEvent {
        static constexpr std::int32_t KeyDown = 1;
        static constexpr std::int32_t KeyUp = 2;

        std::int32_t kind = KeyDown;
        std::uint32_t keyCode = 0;
    };
};

} // namespace Framework::UI

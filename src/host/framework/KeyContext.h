#pragma once

#include <cstdint>

/// The state of the keyboard as the host's user interface sees it.
class IKeyContext {
public:
    static constexpr int Shift = 0x10;
    static constexpr int Control = 0x11;
    /// Bit 15 of a key state is set while the key is down.
    static constexpr std::uint16_t DownBit = 0x8000;

    /// The state of a virtual key.
    virtual std::uint16_t GetKeyState(int virtualKey) const = 0;

protected:
    ~IKeyContext() = default;
};

/// The host's key context; never null.
IKeyContext* GetKeyContext();

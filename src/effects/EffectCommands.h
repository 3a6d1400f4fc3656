#pragma once

#include "host/effects/EffectType.h"

#include <array>
#include <cstddef>

/// One effect command of the effects section: its bound name and the effect it opens.
struct EffectCommand {
    const wchar_t* name;
    VlrFX::EffectType effect;
};

inline constexpr std::size_t EffectCommandCount = 135;

/// The effect commands in the order they are registered.
const std::array<EffectCommand, EffectCommandCount>& EffectCommands();

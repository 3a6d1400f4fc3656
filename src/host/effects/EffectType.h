#pragma once

#include <cstdint>

namespace VlrFX {

/// Which bitmap effect: the values run from 0 to 142 (the effect commands list them).
enum class EffectType : std::int32_t {};

} // namespace VlrFX

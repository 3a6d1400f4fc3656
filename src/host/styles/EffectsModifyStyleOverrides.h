#pragma once

#include "host/styles/ModifyStyleOverrides.h"

#include <string>

/// The undo record of a change to the stack of bitmap effects of a style.
class EffectsModifyStyleOverrides : public ModifyStyleOverrides {
public:
    explicit EffectsModifyStyleOverrides(std::wstring undoText)
        : ModifyStyleOverrides(std::move(undoText)) {}
};

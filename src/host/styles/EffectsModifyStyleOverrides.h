#pragma once

#include "host/styles/ModifyStyleOverrides.h"

#include <string>

/// The undo record of a change to the stack of bitmap effects of a style.
class EffectsModifyStyleOverrides : public ModifyStyleOverrides {
public:
    explicit EffectsModifyStyleOverrides(std::wstring undoText)
        : ModifyStyleOverrides(std::move(undoText)) {}
    // Defined by the host: the document's undo stack keeps these records after the module that
    // made one is unloaded, so their vtable must be the host's.
    ~EffectsModifyStyleOverrides() override;
};

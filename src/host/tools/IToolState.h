#pragma once

#include "host/utils/Guid.h"

#include <string>

/// A state of the editor's tool state machine: one tool, or one mode of it. A state may also
/// implement IToolStyleCategories and IStateProperties; ask with dynamic_cast.
class IToolState {
public:
    virtual ~IToolState();

    /// The name the editor and the drawing files call the tool by ("rectangle").
    virtual std::wstring GetName() const = 0;
    virtual VlrUtils::Guid GetStateIdentifier() const = 0;
    /// The identifier of the tool the state belongs to (the state itself for a tool's first state).
    virtual VlrUtils::Guid GetBaseStateIdentifier() const = 0;
};

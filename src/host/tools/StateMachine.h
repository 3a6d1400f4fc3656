#pragma once

#include "host/utils/Guid.h"

#include <cstdint>
#include <utility>

class IDazoViewComponent;
class IToolState;
class WNodeHandle;

/// The editor's tool state machine of the active view.
class IStateMachine {
public:
    virtual ~IStateMachine();
    virtual IToolState* GetActiveState() const = 0;
};

/// The state machine of the active view; null while no document is open.
IStateMachine* SMGetActiveStateMachine();

namespace StateMachine {

/// The active tool state of the view (null: the active view); null when there is none.
IToolState* GetActiveState(IDazoViewComponent* view, std::int32_t level);
/// The identifier of the active state; the empty GUID when there is none.
VlrUtils::Guid GetActiveStateIdentifier(IDazoViewComponent* view, std::int32_t level);
/// The base state identifier of the active state; the empty GUID when there is none.
VlrUtils::Guid GetActiveBaseStateIdentifier(IDazoViewComponent* view);

/// For an object a tool made: the active state, and the state of the tool that stands for objects
/// of its kind (null when none does). Either may implement IStateProperties.
std::pair<IToolState*, IToolState*> FindActiveOrRepresentativeStateInterface(WNodeHandle* node);

} // namespace StateMachine

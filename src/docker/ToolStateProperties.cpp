/*
 * Casts the two states found for an object to IStateProperties, active one first; a null or
 * unrelated state fails the cast and falls through.
 */
#include "docker/ToolStateProperties.h"

#include "host/tools/IStateProperties.h"
#include "host/tools/IToolState.h"
#include "host/tools/StateMachine.h"

const IStateProperties* ToolStatePropertiesOf(WNodeHandle* object) {
    const auto [active, representative] =
        StateMachine::FindActiveOrRepresentativeStateInterface(object);
    if (const auto* properties = dynamic_cast<const IStateProperties*>(active))
        return properties;
    return dynamic_cast<const IStateProperties*>(representative);
}

/*
 * Copies an object's OLE location and type out of its facts, or returns 0 and leaves properties
 * untouched when there are none.
 */
#include "host/document/OleProperties.h"

#include "platform/document/Node.h"

std::int32_t OLEClientGetProperties(IDazoDocComponent* document, WNodeHandle* handle,
                                    OLE_OBJECT_PROPERTIES& properties) {
    if (!document || !handle)
        return 0;
    const auto* facts = velor::Node::Of(handle).FindFacts();
    if (!facts || !facts->ole)
        return 0;
    properties.location = facts->ole->location;
    properties.type = facts->ole->type;
    return 1;
}

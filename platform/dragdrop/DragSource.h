#pragma once

#include "host/framework/DropData.h"

namespace velor::dragdrop {

/// The drag in progress, started by NDEDataDragStyle: its drop data (a fresh copy at every call,
/// so a control may write its effect code), or null when no drag is in progress. The sandbox's
/// drags are synchronous: the host delivers the drag to its target, then ends it.
Framework::DropDataPtr CurrentDrag();
void EndDrag();

} // namespace velor::dragdrop

#pragma once

#include "dockermodel/ModelRun.h"
#include "dockermodel/RandomSource.h"

#include <string>

namespace dockermodel {

/// The next step of a run, as a session line, chosen among what a person does in the docker
/// with what the drawing and the list show now: select objects; click rows (with Ctrl, Shift),
/// their visibility toggles and settings buttons; drag rows; delete; add effects; change the
/// link's text and the bookmark; undo and redo; look around (show, keys held, tools, events).
/// With the run's closeAndHold option also close and reopen the drawing and hold and release
/// application events.
std::string NextAction(const ModelRun& run, RandomSource& random);

} // namespace dockermodel

#pragma once

#include <cstdint>
#include <functional>
#include <span>

class IDazoDocComponent;
class WNodeHandle;

namespace VexCore {

/// How a walk over objects goes. One byte each.
struct TraverseOptions {
    /// Walk into groups: their members are visited too.
    std::uint8_t recursive = 0;
    /// Skip hidden objects and objects on hidden layers (and what a hidden group holds).
    std::uint8_t visibleOnly = 0;
    /// Skip locked objects.
    std::uint8_t skipLocked = 0;
    /// The predicate may run on several worker threads at once, while the caller waits.
    std::uint8_t parallel = 0;
    /// Visit a group itself as well as its members (0: with recursive, only the members).
    std::uint8_t visitGroups = 0;
    /// Visit in selection order, one object after the other (overrides parallel).
    std::uint8_t ordered = 0;

    /// Recursive, visible objects only, groups visited too, in order.
    static const TraverseOptions RecursiveVisibleOnly;
};
static_assert(sizeof(TraverseOptions) == 6);

namespace Parallel {

using NodePredicate = std::function<bool(WNodeHandle*)>;

/// Calls predicate for each visited object until it answers false, and answers whether the walk
/// went to the end. In a parallel walk the predicate must be safe to call concurrently; once an
/// answer is false no further call starts, though calls already running finish.
bool TraverseNodesWhile(const TraverseOptions& options, IDazoDocComponent* document,
                        std::span<WNodeHandle* const> nodes, const NodePredicate& predicate);

using NodeRunPredicate = std::function<bool(std::span<WNodeHandle* const>)>;

/// The same walk, handing the visited objects to predicate a run at a time (in walk order within
/// a run; in selection order throughout when the walk is ordered), for a predicate whose work
/// per object is too short to bear a call of its own. The walk ends once an answer is false:
/// the predicate stops within its run as it needs, and no further call starts.
bool TraverseNodeRunsWhile(const TraverseOptions& options, IDazoDocComponent* document,
                           std::span<WNodeHandle* const> nodes, const NodeRunPredicate& predicate);

} // namespace Parallel
} // namespace VexCore

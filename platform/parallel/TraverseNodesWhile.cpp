#include "host/parallel/TraverseNodesWhile.h"

#include "platform/document/Node.h"
#include "platform/parallel/ThreadSanitizerSupport.h"
#include "platform/parallel/TraverseTuning.h"

#include <algorithm>
#include <atomic>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

namespace VexCore {

const TraverseOptions TraverseOptions::RecursiveVisibleOnly{1, 1, 0, 0, 1, 1};

namespace Parallel {
namespace {

// Below this many objects a walk stays on the calling thread: waking the pool costs more than it
// saves. bench/traverse_bench.cpp measured the crossover at about 500 objects of the docker's
// probe (40 ns each) on 15 threads; 1024 leaves room for slower wake-ups.
std::atomic<std::size_t> parallelCutoff{1024};
// Objects per task: a few thousand for big walks, so that task overhead stays small beside the
// predicate and an early stop leaves little work in flight; fewer for walks just above the
// cutoff, so that they still spread over the threads.
std::size_t GrainFor(std::size_t objects) {
    const auto threads =
        static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
    return std::clamp<std::size_t>(objects / (4 * threads), 256, 4096);
}

// Objects whose first line is asked for ahead of the one visited. Selections in random order (a
// rubber band, a search) miss the cache at every object; a visit is too long for the processor to
// run ahead to the next miss by itself. bench/traverse_bench.cpp measured the walk at about 16.
constexpr std::size_t kPrefetchAhead = 16;

class Walk {
public:
    Walk(const TraverseOptions& options, const NodePredicate& predicate)
        : options_(options), predicate_(predicate),
          parallel_(options.parallel != 0 && options.ordered == 0) {}

    /// False once the walk has stopped. Nodes are the selection's handles or a group's members.
    template <class NodePtr> bool Range(std::span<NodePtr const> nodes, bool topLevel) {
        if (!parallel_ || nodes.size() < parallelCutoff.load(std::memory_order_relaxed))
            return Serial(nodes, topLevel);
        // The first chunk runs here before the pool is woken: a walk that stops early never
        // waits for sleeping threads, and one that goes on has lost nothing. With the cutoff
        // lowered below a chunk, a short list is all first chunk.
        const std::size_t grain = std::min(GrainFor(nodes.size()), nodes.size());
        if (!Serial(nodes.first(grain), topLevel))
            return false;
        if (grain == nodes.size())
            return true;
        // Nested walks (a big group inside a parallel walk) get a context bound to the outer one.
        tbb::task_group_context context;
        velor::HandOver(&start_);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(grain, nodes.size(), grain),
                          Chunk<NodePtr>{this, nodes.data(), topLevel, &context},
                          tbb::simple_partitioner(), context);
        velor::TakeOver(&end_);
        return !Stopped();
    }

    /// The body of a parallel walk: one range of objects.
    template <class NodePtr> struct Chunk {
        Walk* walk;
        NodePtr const* nodes;
        bool topLevel;
        tbb::task_group_context* context;

        void operator()(const tbb::blocked_range<std::size_t>& range) const {
            const Chunk self = velor::Unobserved(*this);
            const auto r = velor::Unobserved(range);
            velor::TakeOver(&self.walk->start_);
            // Written out in the loops: GCC drops a prefetch left alone in a helper it has
            // found free of side effects.
            for (std::size_t i = r.begin(); i != r.end() && i < r.begin() + kPrefetchAhead; ++i)
                __builtin_prefetch(self.nodes[i]);
            for (std::size_t i = r.begin(); i != r.end(); ++i) {
                if (i + kPrefetchAhead < r.end())
                    __builtin_prefetch(self.nodes[i + kPrefetchAhead]);
                if (!self.walk->Visit(self.nodes[i], self.topLevel)) {
                    self.context->cancel_group_execution();
                    break;
                }
            }
            velor::HandOver(&self.walk->end_);
        }
    };

    bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

private:
    template <class NodePtr> bool Serial(std::span<NodePtr const> nodes, bool topLevel) {
        const std::size_t end = nodes.size();
        for (std::size_t i = 0; i < end && i < kPrefetchAhead; ++i)
            __builtin_prefetch(nodes[i]);
        for (std::size_t i = 0; i < end; ++i) {
            if (i + kPrefetchAhead < end)
                __builtin_prefetch(nodes[i + kPrefetchAhead]);
            if (!Visit(nodes[i], topLevel))
                return false;
        }
        return true;
    }

    bool Visit(WNodeHandle* handle, bool topLevel) {
        if (!handle)
            return !Stopped();
        const velor::Node& node = velor::Node::Of(handle);
        // A member reached by descending has passed its groups already: only its own flags count.
        if (options_.visibleOnly && (topLevel ? !node.IsVisible() : node.hidden))
            return !Stopped();
        if (options_.skipLocked && (topLevel ? node.IsLocked() : node.locked))
            return !Stopped();
        if (node.IsGroup() && options_.recursive) {
            if (options_.visitGroups && !Call(handle))
                return false;
            return Range(std::span<velor::Node* const>(node.Members()), false);
        }
        return Call(handle);
    }

    bool Call(WNodeHandle* handle) {
        if (Stopped())
            return false;
        if (predicate_(handle))
            return true;
        stop_.store(true, std::memory_order_relaxed);
        return false;
    }

    const TraverseOptions& options_;
    const NodePredicate& predicate_;
    const bool parallel_;
    std::atomic<bool> stop_{false};
    // Addresses only, for the sanitizer's hand-over marks.
    char start_ = 0;
    char end_ = 0;
};

} // namespace

bool TraverseNodesWhile(const TraverseOptions& options, IDazoDocComponent* document,
                        std::span<WNodeHandle* const> nodes, const NodePredicate& predicate) {
    if (!document || !predicate)
        return true;
    Walk walk(options, predicate);
    return walk.Range(nodes, true);
}

} // namespace Parallel
} // namespace VexCore

namespace velor {

std::size_t TraverseParallelCutoff() {
    return VexCore::Parallel::parallelCutoff.load();
}
void SetTraverseParallelCutoff(std::size_t objects) {
    VexCore::Parallel::parallelCutoff.store(objects);
}

} // namespace velor

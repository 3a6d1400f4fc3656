#include "host/parallel/TraverseNodesWhile.h"

#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/parallel/ThreadSanitizerSupport.h"
#include "platform/parallel/TraverseTuning.h"

#include <algorithm>
#include <array>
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
// run ahead to the next miss by itself. With the docker's probe down to one category question an
// object, bench/selection_change_bench.cpp measured the walk best at about 64 (16 left a third of
// the random-order walk waiting on memory).
constexpr std::size_t kPrefetchAhead = 64;
// Objects walked on the calling thread before the pool is woken: enough for a walk that stops at
// its first objects never to wait for the pool, few enough that the pool of a walk that goes on
// is not left idle while they are walked.
constexpr std::size_t kSerialHead = 256;

/// Node::IsVisible written out here, where every object of a walk asks it: no call through the
/// library's exported symbol.
bool Shown(const velor::Node& node) {
    for (const velor::Node* n = &node; n; n = n->Parent())
        if (n->hidden)
            return false;
    const std::vector<velor::Layer>& layers = node.GetDocument().Layers();
    const auto index = static_cast<std::size_t>(node.layer);
    return (node.layer >= 0 && index < layers.size() ? layers[index] : layers.front()).visible;
}

/// Objects visited and not yet handed to a run predicate: the walk hands them over a run at a
/// time, so that the predicate is called once per run rather than once per object.
struct Pending {
    static constexpr std::size_t kCapacity = 64;
    std::array<WNodeHandle*, kCapacity> objects;
    std::size_t count = 0;
};

class Walk {
public:
    /// One of predicate and runPredicate is set: each object is handed to predicate, or runs of
    /// them to runPredicate.
    Walk(const TraverseOptions& options, const NodePredicate* predicate,
         const NodeRunPredicate* runPredicate)
        : options_(options), predicate_(predicate), runPredicate_(runPredicate),
          parallel_(options.parallel != 0 && options.ordered == 0) {}

    /// The whole walk: false once it has stopped.
    bool Top(std::span<WNodeHandle* const> nodes) {
        Pending pending;
        return Range(nodes, true, pending) && Flush(pending);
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
            Pending pending;
            // Written out in the loops: GCC drops a prefetch left alone in a helper it has
            // found free of side effects.
            for (std::size_t i = r.begin(); i != r.end() && i < r.begin() + kPrefetchAhead; ++i)
                __builtin_prefetch(self.nodes[i]);
            bool going = true;
            for (std::size_t i = r.begin(); going && i != r.end(); ++i) {
                if (i + kPrefetchAhead < r.end())
                    __builtin_prefetch(self.nodes[i + kPrefetchAhead]);
                going = self.walk->Visit(self.nodes[i], self.topLevel, pending);
            }
            if (!going || !self.walk->Flush(pending))
                self.context->cancel_group_execution();
            velor::HandOver(&self.walk->end_);
        }
    };

private:
    bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

    /// False once the walk has stopped. Nodes are the selection's handles or a group's members;
    /// what they bring is added to pending.
    template <class NodePtr>
    bool Range(std::span<NodePtr const> nodes, bool topLevel, Pending& pending) {
        if (!parallel_ || nodes.size() < parallelCutoff.load(std::memory_order_relaxed))
            return Serial(nodes, topLevel, pending);
        // The first objects are walked and handed over here before the pool is woken: a walk
        // that stops early never waits for sleeping threads, and one that goes on has lost
        // little. With the cutoff lowered below that head, a short list is all head.
        const std::size_t head = std::min(kSerialHead, nodes.size());
        if (!Serial(nodes.first(head), topLevel, pending) || !Flush(pending))
            return false;
        if (head == nodes.size())
            return true;
        const std::size_t grain = GrainFor(nodes.size());
        // Nested walks (a big group inside a parallel walk) get a context bound to the outer one.
        tbb::task_group_context context;
        velor::HandOver(&start_);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(head, nodes.size(), grain),
                          Chunk<NodePtr>{this, nodes.data(), topLevel, &context},
                          tbb::simple_partitioner(), context);
        velor::TakeOver(&end_);
        return !Stopped();
    }

    template <class NodePtr>
    bool Serial(std::span<NodePtr const> nodes, bool topLevel, Pending& pending) {
        const std::size_t end = nodes.size();
        for (std::size_t i = 0; i < end && i < kPrefetchAhead; ++i)
            __builtin_prefetch(nodes[i]);
        for (std::size_t i = 0; i < end; ++i) {
            if (i + kPrefetchAhead < end)
                __builtin_prefetch(nodes[i + kPrefetchAhead]);
            if (!Visit(nodes[i], topLevel, pending))
                return false;
        }
        return true;
    }

    // Inlined in the loops, with groups out of line: the visit of a plain object then needs few
    // registers saved and no frame.
    [[gnu::always_inline]] bool Visit(WNodeHandle* handle, bool topLevel, Pending& pending) {
        if (!handle)
            return !Stopped();
        const velor::Node& node = velor::Node::Of(handle);
        // A member reached by descending has passed its groups already: only its own flags count.
        if (options_.visibleOnly && (topLevel ? !Shown(node) : node.hidden))
            return !Stopped();
        if (options_.skipLocked && (topLevel ? node.IsLocked() : node.locked))
            return !Stopped();
        if (node.IsGroup() && options_.recursive)
            return VisitGroup(handle, pending);
        return Call(handle, pending);
    }

    [[gnu::noinline]] bool VisitGroup(WNodeHandle* handle, Pending& pending) {
        if (options_.visitGroups && !Call(handle, pending))
            return false;
        return Range(std::span<velor::Node* const>(velor::Node::Of(handle).Members()), false,
                     pending);
    }

    bool Call(WNodeHandle* handle, Pending& pending) {
        if (Stopped())
            return false;
        if (runPredicate_) {
            pending.objects[pending.count++] = handle;
            return pending.count < Pending::kCapacity || Flush(pending);
        }
        if ((*predicate_)(handle))
            return true;
        stop_.store(true, std::memory_order_relaxed);
        return false;
    }

    /// Hands the pending objects to the run predicate; false once the walk has stopped.
    bool Flush(Pending& pending) {
        if (pending.count == 0)
            return !Stopped();
        const std::span<WNodeHandle* const> run(pending.objects.data(), pending.count);
        pending.count = 0;
        if (Stopped())
            return false;
        if ((*runPredicate_)(run))
            return true;
        stop_.store(true, std::memory_order_relaxed);
        return false;
    }

    const TraverseOptions& options_;
    const NodePredicate* predicate_;
    const NodeRunPredicate* runPredicate_;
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
    return Walk(options, &predicate, nullptr).Top(nodes);
}

bool TraverseNodeRunsWhile(const TraverseOptions& options, IDazoDocComponent* document,
                           std::span<WNodeHandle* const> nodes, const NodeRunPredicate& predicate) {
    if (!document || !predicate)
        return true;
    return Walk(options, nullptr, &predicate).Top(nodes);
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

/*
 * Generates drawings, walks them with TraverseNodesWhile and TraverseNodeRunsWhile, and checks
 * which objects the predicate gets, how often, in what order, and what the walk returns. A walk
 * answers true when it ran to its end and false when the predicate stopped it. Predicates of
 * parallel walks run on several threads, so they touch shared data only through atomics or under a
 * mutex, while serial ones use plain variables. Object ids are a letter and a number, and the
 * counting tests use the number as an index. The tests that change the parallel cutoff put the old
 * value back, since later walks read it too.
 */
#include "../document/SandboxFixture.h"

#include "host/parallel/TraverseNodesWhile.h"
#include "host/styles/StyleCategories.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <span>

namespace {

using VexCore::TraverseOptions;
using VexCore::Parallel::TraverseNodeRunsWhile;
using VexCore::Parallel::TraverseNodesWhile;

// Starts from the serial, ordered preset and turns it into an unordered parallel walk. Groups are
// left out so that the predicate sees only objects: "g0" and "o0" would both count as index 0 in
// the tests that cut the letter off.
TraverseOptions ParallelOptions() {
    TraverseOptions options = TraverseOptions::RecursiveVisibleOnly;
    options.parallel = 1;
    options.visitGroups = 0;
    options.ordered = 0;
    return options;
}

// The result holds plain pointers to nodes of the document, so the document must outlive the list.
std::vector<WNodeHandle*> Handles(const velor::Document& doc) {
    return {doc.TopLevel().begin(), doc.TopLevel().end()};
}

TEST(TraverseNodesWhile, TheOptionsAreBytesInTheirOrder) {
    // Reading through a byte pointer pins the layout: moving a field, or widening one, shifts the
    // offsets 0, 1, 3, 4 and 5 checked here.
    const TraverseOptions& o = TraverseOptions::RecursiveVisibleOnly;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&o);
    EXPECT_EQ(bytes[0], 1); // recursive
    EXPECT_EQ(bytes[1], 1); // visible only
    EXPECT_EQ(bytes[3], 0); // parallel
    EXPECT_EQ(bytes[4], 1); // groups visited too
    EXPECT_EQ(bytes[5], 1); // in order
}

TEST(TraverseNodesWhile, VisitsEveryObjectOnceInParallel) {
    velor::LargeDrawingSpec plan;
    plan.objects = 100'000;
    const auto doc = velor::BuildLargeDrawing(plan);
    // One counter for each object, all starting at zero. Atomics cannot be moved, so the vector
    // gets its full size here and must not grow.
    std::vector<std::atomic<int>> visits(plan.objects);
    const auto nodes = Handles(*doc);
    const bool completed =
        TraverseNodesWhile(ParallelOptions(), doc.get(), nodes, [&](WNodeHandle* h) {
            const auto& id = velor::Node::Of(h).Id();
            // The id "o42" counts at index 42. Relaxed order is enough because the counters
            // publish no other data.
            visits[std::stoul(id.substr(1))].fetch_add(1, std::memory_order_relaxed);
            return true;
        });
    EXPECT_TRUE(completed);
    // A zero here is an object the walk skipped, a two is one that was handed to two tasks.
    for (std::size_t i = 0; i < visits.size(); ++i)
        ASSERT_EQ(visits[i].load(), 1) << i;
}

TEST(TraverseNodesWhile, StopsSoonAfterTheFirstFalse) {
    velor::LargeDrawingSpec plan;
    plan.objects = 200'000;
    const auto doc = velor::BuildLargeDrawing(plan);
    std::atomic<std::size_t> calls{0};
    const auto nodes = Handles(*doc);
    const bool completed =
        TraverseNodesWhile(ParallelOptions(), doc.get(), nodes, [&](WNodeHandle*) {
            // fetch_add gives the count before the call, so calls 1 to 1000 answer true and the
            // 1001st, which sees 1000, is the first to answer false. All later calls answer false
            // as well.
            return calls.fetch_add(1, std::memory_order_relaxed) < 1000;
        });
    // The upper bound below is 200000 / 10 = 20000 calls, far more than the 1001 needed for the
    // first false, so it does not depend on how many threads take part.
    EXPECT_FALSE(completed);
    // Only the tasks already running finish their current item; no new one starts.
    EXPECT_LT(calls.load(), plan.objects / 10);
}

TEST(TraverseNodesWhile, FlagsSetByManyThreadsAreNotLost) {
    // The docker's probe: flags only go from false to true, with an atomic OR.
    velor::LargeDrawingSpec plan;
    plan.objects = 100'000;
    plan.kinds = {{1, 1}, {1, 4}, {1, 5}, {1, 6}, {1, 22}};
    const auto doc = velor::BuildLargeDrawing(plan);
    // Bit i of the flags belongs to keys[i]. The last key names no category, so its bit must stay
    // clear.
    const Styles::PropertyKey keys[] = {
        FillStyleCategoryName, GetCharacterStyleCategoryName(), GetParagraphStyleCategoryName(),
        GetFrameStyleCategoryName(), Styles::PropertyKey(L"NotThere")};
    std::atomic<unsigned> flags{0};
    const auto nodes = Handles(*doc);
    TraverseNodesWhile(ParallelOptions(), doc.get(), nodes, [&](WNodeHandle* h) {
        // The load spares the lookup once a bit is set. Two threads may both find it clear and
        // both set it, which does no harm, because OR with the same bit gives the same result. A
        // separate load and store could drop a bit set in between.
        for (unsigned i = 0; i < std::size(keys); ++i)
            if (!(flags.load(std::memory_order_relaxed) & (1u << i)) &&
                IsStyleCategoryApplicable(doc.get(), h, keys[i], true))
                flags.fetch_or(1u << i, std::memory_order_relaxed);
        return true;
    });
    // Bits 0 to 3 are set and bit 4, for the unknown key, is not.
    EXPECT_EQ(flags.load(), 0b1111u);
}

TEST(TraverseNodesWhile, SerialWalkKeepsOrderAndHonoursTheOptions) {
    velor::LargeDrawingSpec plan;
    plan.objects = 12;
    // Twelve objects in fours make g0 with o0 to o3, g1 with o4 to o7 and g2 with o8 to o11.
    // Hiding and locking count from one: with hideEvery 3, the third object, o2, is the first
    // hidden one.
    plan.groupSize = 4;
    plan.hideEvery = 3;
    plan.lockEvery = 5;
    const auto doc = velor::BuildLargeDrawing(plan);
    const auto nodes = Handles(*doc);
    // Collects ids in a plain vector without a lock, so it may be given only options that leave
    // the walk serial.
    auto walk = [&](TraverseOptions options) {
        std::vector<std::string> seen;
        TraverseNodesWhile(options, doc.get(), nodes, [&](WNodeHandle* h) {
            seen.push_back(velor::Node::Of(h).Id());
            return true;
        });
        return seen;
    };
    // The preset visits groups too, each just before the objects it holds.
    TraverseOptions options = TraverseOptions::RecursiveVisibleOnly;
    // o2, o5, o8 and o11 are hidden.
    EXPECT_EQ(walk(options), (std::vector<std::string>{"g0", "o0", "o1", "o3", "g1", "o4", "o6",
                                                       "o7", "g2", "o9", "o10"}));
    options.visitGroups = 0;
    options.skipLocked = 1; // o4 and o9 are locked
    EXPECT_EQ(walk(options), (std::vector<std::string>{"o0", "o1", "o3", "o6", "o7", "o10"}));
    // Default options do not descend, so only the three top-level groups are handed over.
    options = TraverseOptions{};
    EXPECT_EQ(walk(options), (std::vector<std::string>{"g0", "g1", "g2"}));
    // A hidden group hides what it holds.
    const_cast<velor::Node&>(velor::Node::Of(nodes[1])).hidden = true;
    // Taking the preset again also turns skipLocked off, so the locked o9 is back. The locked o4
    // is still missing, now because its group g1 is hidden.
    options = TraverseOptions::RecursiveVisibleOnly;
    options.visitGroups = 0;
    EXPECT_EQ(walk(options), (std::vector<std::string>{"o0", "o1", "o3", "o9", "o10"}));
}

TEST(TraverseNodesWhile, AnAnswerOfFalseStopsASerialWalkAtOnce) {
    velor::LargeDrawingSpec plan;
    plan.objects = 10;
    const auto doc = velor::BuildLargeDrawing(plan);
    const auto nodes = Handles(*doc);
    int calls = 0;
    // The counter reads 1, 2 and 3 in turn, and the third call is the first to answer false.
    EXPECT_FALSE(TraverseNodesWhile(TraverseOptions::RecursiveVisibleOnly, doc.get(), nodes,
                                    [&](WNodeHandle*) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    // Without a document nothing is visited: the predicate would answer false, so a result of true
    // shows that it was not called.
    EXPECT_TRUE(TraverseNodesWhile(TraverseOptions::RecursiveVisibleOnly, nullptr, nodes,
                                   [&](WNodeHandle*) { return false; }));
}

// The benchmark lowers the cutoff to 0, so walks of any length take the parallel road, the first
// chunk on the calling thread included. Each list is the front of a longer one: an object past
// its end is a real object, so a walk that reads past the end visits it.
TEST(TraverseNodesWhile, ParallelWalksShorterThanAChunkVisitTheirOwnObjectsOnly) {
    // The member is initialised before the constructor's body runs, so it holds the old cutoff.
    // The destructor restores it even when an ASSERT leaves the test early.
    struct CutoffZero {
        const std::size_t saved = velor::TraverseParallelCutoff();
        CutoffZero() { velor::SetTraverseParallelCutoff(0); }
        ~CutoffZero() { velor::SetTraverseParallelCutoff(saved); }
    } cutoff;
    velor::LargeDrawingSpec plan;
    plan.objects = 600;
    const auto doc = velor::BuildLargeDrawing(plan);
    const auto all = Handles(*doc);
    // The lengths sit just below, at and just above 256, and on both sides of 512, where an error
    // of one in splitting the list would show. All are below the 600 objects made.
    for (const std::size_t length : {0, 1, 2, 255, 256, 257, 511, 513}) {
        SCOPED_TRACE("a list of " + std::to_string(length));
        const std::span<WNodeHandle* const> nodes(all.data(), length);
        // Every object once; with a stop at the last one, none more than once (the stop may cancel
        // chunks not begun yet), and the walk says it stopped. Never one past the end.
        for (const bool stopAtLast : {false, true}) {
            SCOPED_TRACE(stopAtLast ? "stopping at the last" : "to the end");
            std::vector<std::atomic<int>> visits(plan.objects);
            const bool completed =
                TraverseNodesWhile(ParallelOptions(), doc.get(), nodes, [&](WNodeHandle* h) {
                    const std::size_t i = std::stoul(velor::Node::Of(h).Id().substr(1));
                    visits[i].fetch_add(1, std::memory_order_relaxed);
                    // Only the object at index length - 1 asks for the stop, so an empty list has
                    // none that can.
                    return !(stopAtLast && i + 1 == length);
                });
            EXPECT_EQ(completed, !(stopAtLast && length > 0));
            for (std::size_t i = 0; i < visits.size(); ++i) {
                // With length 256 and no stop, objects 0 to 255 need exactly one visit and 256 to
                // 599 none. With the stop, the first 256 may have none or one.
                const int most = i < length ? 1 : 0;
                const int least = i < length && !stopAtLast ? 1 : 0;
                ASSERT_LE(visits[i].load(), most) << "object " << i;
                ASSERT_GE(visits[i].load(), least) << "object " << i;
            }
            if (stopAtLast && length > 0) {
                EXPECT_EQ(visits[length - 1].load(), 1);
            }
        }
        // A stop at the first object ends the walk there: it is in the first chunk.
        if (length > 0) {
            std::atomic<std::size_t> calls{0};
            EXPECT_FALSE(TraverseNodesWhile(ParallelOptions(), doc.get(), nodes, [&](WNodeHandle*) {
                calls.fetch_add(1, std::memory_order_relaxed);
                return false;
            }));
            EXPECT_EQ(calls.load(), 1u);
        }
    }
}

TEST(TraverseNodesWhile, APredicateThatThrowsEndsTheWalkWithItsException) {
    velor::LargeDrawingSpec plan;
    plan.objects = 50'000;
    const auto doc = velor::BuildLargeDrawing(plan);
    const auto nodes = Handles(*doc);
    std::atomic<int> calls{0};
    EXPECT_THROW(TraverseNodesWhile(ParallelOptions(), doc.get(), nodes,
                                    [&](WNodeHandle*) -> bool {
                                        // Exactly one call sees the count 100, the 101st, so
                                        // exactly one throws. It may run on another thread than
                                        // the caller's, yet the exception must arrive at the
                                        // caller.
                                        if (calls.fetch_add(1) == 100)
                                            throw std::runtime_error("probe failed");
                                        return true;
                                    }),
                 std::runtime_error);
}

TEST(TraverseNodesWhile, BigGroupsAreWalkedInParallelToo) {
    velor::LargeDrawingSpec plan;
    plan.objects = 40'000;
    // This makes only two top-level groups, so splitting the top-level list alone would give two
    // pieces of work at most.
    plan.groupSize = 20'000;
    const auto doc = velor::BuildLargeDrawing(plan);
    const auto nodes = Handles(*doc);
    std::vector<std::atomic<int>> visits(plan.objects);
    EXPECT_TRUE(TraverseNodesWhile(ParallelOptions(), doc.get(), nodes, [&](WNodeHandle* h) {
        visits[std::stoul(velor::Node::Of(h).Id().substr(1))].fetch_add(1,
                                                                        std::memory_order_relaxed);
        return true;
    }));
    for (std::size_t i = 0; i < visits.size(); ++i)
        ASSERT_EQ(visits[i].load(), 1) << i;
}

// Runs hand the predicate what the walk of one object at a time visits: the same objects, in the
// same order when the walk is ordered, in runs that are never empty; an answer of false ends it.
TEST(TraverseNodeRunsWhile, VisitsWhatTheWalkOfOneObjectAtATimeVisits) {
    struct Case {
        const char* name;
        std::size_t objects;
        std::size_t groupSize;
        std::size_t cutoff;
        bool parallel;
    };
    const Case cases[] = {
        {"serial, ordered, groups, hidden and locked objects", 1000, 7, 1024, false},
        {"parallel", 100'000, 0, 1024, true},
        {"parallel, a big group walked in parallel inside", 40'000, 20'000, 1024, true},
        {"parallel below a run, every walk parallel", 50, 0, 0, true},
        {"parallel, small groups, every walk parallel", 3000, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cutoff is restored by hand at the end of the round. The checks in between are
        // EXPECTs, which go on after a failure; an ASSERT would return with the cutoff still
        // changed.
        const std::size_t saved = velor::TraverseParallelCutoff();
        velor::SetTraverseParallelCutoff(c.cutoff);
        velor::LargeDrawingSpec plan;
        plan.objects = c.objects;
        plan.groupSize = c.groupSize;
        plan.hideEvery = 13;
        plan.lockEvery = 11;
        const auto doc = velor::BuildLargeDrawing(plan);
        const auto nodes = Handles(*doc);
        TraverseOptions options = TraverseOptions::RecursiveVisibleOnly;
        if (c.parallel)
            options = ParallelOptions();
        options.skipLocked = 1;

        // Guards both lists and the flag, which the predicates of parallel walks change from
        // several threads.
        std::mutex lock;
        std::vector<WNodeHandle*> one, runs;
        bool emptyRun = false;
        EXPECT_TRUE(TraverseNodesWhile(options, doc.get(), nodes, [&](WNodeHandle* h) {
            const std::lock_guard guard(lock);
            one.push_back(h);
            return true;
        }));
        EXPECT_TRUE(TraverseNodeRunsWhile(options, doc.get(), nodes,
                                          [&](std::span<WNodeHandle* const> run) {
                                              const std::lock_guard guard(lock);
                                              emptyRun = emptyRun || run.empty();
                                              runs.insert(runs.end(), run.begin(), run.end());
                                              return true;
                                          }));
        EXPECT_FALSE(emptyRun);
        // Parallel walks deliver in no fixed order, so both lists are sorted by address first; a
        // missing or doubled object still makes them differ. The serial lists are compared as they
        // came, which checks the order too.
        if (c.parallel) {
            std::sort(one.begin(), one.end());
            std::sort(runs.begin(), runs.end());
        }
        EXPECT_EQ(runs, one);

        // A false ends the walk: at once on one thread, soon in parallel.
        std::atomic<std::size_t> calls{0};
        // Each call answers false. A serial walk therefore makes one call, while in parallel runs
        // already begun may add a few, and fewer than 64 are accepted.
        EXPECT_FALSE(
            TraverseNodeRunsWhile(options, doc.get(), nodes, [&](std::span<WNodeHandle* const>) {
                calls.fetch_add(1, std::memory_order_relaxed);
                return false;
            }));
        if (!c.parallel)
            EXPECT_EQ(calls.load(), 1u);
        else
            EXPECT_LT(calls.load(), 64u);
        velor::SetTraverseParallelCutoff(saved);
    }
    // No document and no nodes: the walk completes without calling a predicate that would have
    // stopped it.
    EXPECT_TRUE(TraverseNodeRunsWhile(ParallelOptions(), nullptr, {},
                                      [](std::span<WNodeHandle* const>) { return false; }));
}

} // namespace

// The selection's pass over its objects leaves what the walks after it read untouched: the first
// cache line of every object. A pass that wrote there (its marks) made the docker's walk read lines
// held modified in other processors' caches.
#include "host/parallel/TraverseNodesWhile.h"
#include "platform/document/Document.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

namespace {

using Line = std::array<unsigned char, 64>;

std::vector<Line> FirstLines(const std::vector<WNodeHandle*>& nodes) {
    std::vector<Line> lines(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        std::memcpy(lines[i].data(), nodes[i], lines[i].size());
    return lines;
}

TEST(SelectionPass, LeavesTheFirstLineOfEveryObjectAsItWas) {
    velor::LargeDrawingSpec plan;
    plan.objects = 5000;
    plan.groupSize = 0;
    plan.selectAll = false;
    const auto doc = velor::BuildLargeDrawing(plan);
    std::vector<WNodeHandle*> nodes(doc->TopLevel().begin(), doc->TopLevel().end());
    std::vector<WNodeHandle*> twice = nodes;
    twice.push_back(nodes[17]);
    const std::size_t cutoff = velor::TraverseParallelCutoff();
    // In runs on the pool and on one thread; with an object listed twice too.
    for (const std::size_t runCutoff : {std::size_t{1024}, std::numeric_limits<std::size_t>::max()})
        for (const auto* selection : {&nodes, &twice}) {
            velor::SetTraverseParallelCutoff(runCutoff);
            const std::vector<Line> before = FirstLines(nodes);
            ASSERT_TRUE(doc->Select(*selection));
            EXPECT_TRUE(FirstLines(nodes) == before)
                << (runCutoff == 1024 ? "parallel" : "serial") << ", " << selection->size();
            EXPECT_EQ(doc->Selection().Totals().plain, selection == &nodes);
        }
    velor::SetTraverseParallelCutoff(cutoff);
}

} // namespace

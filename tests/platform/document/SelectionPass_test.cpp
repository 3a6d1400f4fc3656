// The selection's pass over its objects writes none of their cache lines. A pass that wrote its
// marks there made the docker's walk after it read lines held modified in other processors'
// caches: the first line, or the second beside it, which the processors fetch with the first.
#include "host/parallel/TraverseNodesWhile.h"
#include "platform/document/Document.h"
#include "platform/drawing/LargeDrawing.h"
#include "platform/parallel/TraverseTuning.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

namespace {

using Lines = std::array<unsigned char, sizeof(velor::Node)>;

std::vector<Lines> ObjectBytes(const std::vector<WNodeHandle*>& nodes) {
    std::vector<Lines> lines(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        std::memcpy(lines[i].data(), nodes[i], lines[i].size());
    return lines;
}

TEST(SelectionPass, LeavesEveryObjectAsItWas) {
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
            const std::vector<Lines> before = ObjectBytes(nodes);
            ASSERT_TRUE(doc->Select(*selection));
            EXPECT_TRUE(ObjectBytes(nodes) == before)
                << (runCutoff == 1024 ? "parallel" : "serial") << ", " << selection->size();
            EXPECT_EQ(doc->Selection().Totals().plain, selection == &nodes);
        }
    velor::SetTraverseParallelCutoff(cutoff);
}

} // namespace

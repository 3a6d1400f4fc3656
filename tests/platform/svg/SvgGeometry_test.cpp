// Boxes of objects, exactly as worked out by hand: transforms of every ancestor, viewBox and
// units, the real extents of arcs and curves.
#include "SvgGeometryCases.h"

#include "platform/svg/SvgReader.h"

#include <gtest/gtest.h>

using velor::Drawing;
using velor::SvgReader;

namespace {

TEST(SvgGeometry, BoxesWorkedOutByHand) {
    for (const auto& c : svgcases::GeometryCases()) {
        SCOPED_TRACE(c.name);
        const Drawing d = SvgReader().ReadText(c.svg, "geometry.svg", ".");
        // The node belongs to the document inside d, so d has to stay alive while the node and its
        // bounds are used.
        const velor::Node* node = d.document->FindNode("t");
        ASSERT_NE(node, nullptr);
        const CRect& b = node->bounds;
        // The outer parentheses are needed: without them the macro would take the commas inside
        // the braces as separators between its arguments.
        EXPECT_EQ((std::array<int, 4>{b.left, b.top, b.right, b.bottom}), c.box);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    }
}

TEST(SvgGeometry, AGroupIsTheUnionOfItsMembersAndDrawsNothingOfItsOwn) {
    const Drawing d = SvgReader().ReadText(
        svgcases::MM(R"svg(<g id="g" transform="translate(10 0)"><rect width="10" height="10"/>)svg"
                     R"svg(<circle cx="50" cy="50" r="10"/><g id="empty"/></g>)svg"),
        "g.svg", ".");
    // The rectangle covers 10 to 20 across after the shift, and the circle 50 to 70 across and 40
    // to 60 down. Together that is 10 to 70 by 0 to 60.
    const CRect& g = d.document->FindNode("g")->bounds;
    EXPECT_EQ((std::array<int, 4>{g.left, g.top, g.right, g.bottom}),
              (std::array<int, 4>{100000, 0, 700000, 600000}));
    // An empty group is a point where its user space starts.
    const CRect& e = d.document->FindNode("empty")->bounds;
    EXPECT_EQ((std::array<int, 4>{e.left, e.top, e.right, e.bottom}),
              (std::array<int, 4>{100000, 0, 100000, 0}));
}

TEST(SvgGeometry, PercentagesAndEmsAreOfTheViewportAndTheFont) {
    const Drawing d = SvgReader().ReadText(
        svgcases::MM(
            R"svg(<rect id="p" x="10%" y="0" width="50%" height="25%"/>)svg"
            R"svg(<g font-size="4"><rect id="e" x="1em" y="0" width="2em" height="1ex"/></g>)svg"),
        "p.svg", ".");
    const CRect& p = d.document->FindNode("p")->bounds;
    EXPECT_EQ((std::array<int, 4>{p.left, p.top, p.right, p.bottom}),
              (std::array<int, 4>{100000, 0, 600000, 250000}));
    // At a font size of 4, 1em is 4 units and 2em is 8, so the box runs from 4 to 12. An ex counts
    // as half an em, which gives a height of 2.
    const CRect& e = d.document->FindNode("e")->bounds;
    EXPECT_EQ((std::array<int, 4>{e.left, e.top, e.right, e.bottom}),
              (std::array<int, 4>{40000, 0, 120000, 20000}));
}

TEST(SvgGeometry, CoordinatesBeyondTheDrawingAreCutToItWithAWarning) {
    const Drawing d = SvgReader().ReadText(
        svgcases::MM(R"svg(<rect id="t" x="1e300" width="1e300" height="1"/>)svg"), "far.svg", ".");
    const CRect& b = d.document->FindNode("t")->bounds;
    EXPECT_EQ(b.left, std::numeric_limits<std::int32_t>::max());
    // Several edges lie out of range, yet the element is reported once.
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0], "far.svg:1: the <rect> reaches beyond the drawing's range; its box "
                             "is cut to it");
}

} // namespace

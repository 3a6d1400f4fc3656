// Real drawings, made by people with other editors (public-domain files of a clip-art
// collection), opened as a user would: every one opens, select all takes its objects, and the
// selection's box is the renderer's box of the whole drawing, within the renderer's precision, or
// inside it where the renderer's box is loose (rotated or skewed shapes).
#include "../document/SandboxFixture.h"

#include "host/document/SelectionBox.h"
#include "host/units/Units.h"

#include "RendererBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using velor::testing::SandboxTest;

namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "real-drawings" /
    "openclipart";

constexpr double kPixelsPerDocUnit = 96.0 / kDocUnitsPerInch;

enum class Box { Exact, Inside, None };

struct RealCase {
    const char* file;
    /// How the select-all box compares with the renderer's: Inside where it measures rotated
    /// shapes loosely; None where the drawing has text (the renderer has fonts, the reader
    /// estimates) or an image whose file is missing (the renderer draws nothing, the bitmap keeps
    /// its place).
    Box box;
};

class SvgRealDrawings : public SandboxTest {};

using svgcases::PixelBox;
using svgcases::RendererBox;

TEST_F(SvgRealDrawings, EachOpensAndItsSelectAllBoxIsTheRenderers) {
    const RealCase cases[] = {
        {"arrow_-_next_01.svg", Box::Exact},
        {"brazil_flag_rob_lucas_01.svg", Box::None},
        {"duck_yellow_ii_kurt_cagl_.svg", Box::None},
        {"ec2.py_fearzip_01.svg", Box::None},
        {"eu_flag_hash_0x8a0ab9c__01.svg", Box::Exact},
        {"flag_of_poland_marcin_wi_01.svg", Box::Exact},
        {"magnifying_glass_tom_kra_.svg", Box::Inside},
        {"signalflag_bravo.svg", Box::Exact},
        {"star_45pt19step.svg", Box::Exact},
        {"star_double_tom_webb_.svg", Box::Exact},
        {"stop.svg", Box::None},
        {"tux_didier_fabert_01.svg", Box::None},
        {"user_frederic_moser_01.svg", Box::Exact},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.file);
        velor::Document& doc = editor.OpenDrawing(kFolder / c.file);
        editor.SelectAll();
        ASSERT_GT(doc.Selection().GetObjects().size(), 0u);
        CRect box;
        ASSERT_TRUE(STACalculateSelectionBox(&doc, box, 0, 0));
        const PixelBox ours{box.left * kPixelsPerDocUnit, box.top * kPixelsPerDocUnit,
                            box.right * kPixelsPerDocUnit, box.bottom * kPixelsPerDocUnit};
        const PixelBox theirs = RendererBox(kFolder / c.file);
        std::ostringstream both;
        both << "ours " << ours.left << "," << ours.top << " " << ours.right << "," << ours.bottom
             << "; the renderer's " << theirs.left << "," << theirs.top << " " << theirs.right
             << "," << theirs.bottom;
        SCOPED_TRACE(both.str());
        // The renderer answers in 256ths of a pixel of its own scale; ours are whole document
        // units.
        const double tolerance = 1.0 / 256 + kPixelsPerDocUnit;
        if (c.box == Box::Exact) {
            EXPECT_NEAR(ours.left, theirs.left, tolerance);
            EXPECT_NEAR(ours.top, theirs.top, tolerance);
            EXPECT_NEAR(ours.right, theirs.right, tolerance);
            EXPECT_NEAR(ours.bottom, theirs.bottom, tolerance);
        } else if (c.box == Box::Inside) {
            EXPECT_GE(ours.left, theirs.left - tolerance);
            EXPECT_GE(ours.top, theirs.top - tolerance);
            EXPECT_LE(ours.right, theirs.right + tolerance);
            EXPECT_LE(ours.bottom, theirs.bottom + tolerance);
        }
        editor.Close();
    }
}

} // namespace

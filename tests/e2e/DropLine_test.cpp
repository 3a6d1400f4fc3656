#include "e2e/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A drop lands where its line is drawn: over every stack of 2 to 5 effects, every set of dragged
// rows and every line between rows, in both spellings a line has ("ROW above", "ROW-1 below").
struct DropLineSession : e2e_test::SessionRun {
    std::string Output(const std::string& lines) {
        out.str("");
        EXPECT_TRUE(Run(lines + "\n")) << lines << ": " << err.str();
        return out.str();
    }

    /// The captions of the rows, top to bottom.
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        std::istringstream rows(Output("rows"));
        for (std::string line; std::getline(rows, line);) {
            const auto open = line.find('"');
            captions.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
        }
        return captions;
    }
};

/// The order a person expects: the rows that stay, with the dragged ones (in their order) put
/// at the line, which counts the rows above it.
std::vector<std::string> Expected(const std::vector<std::string>& rows, unsigned dragged,
                                  std::size_t line) {
    std::vector<std::string> staying, moving;
    std::size_t stayingAbove = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool moves = (dragged >> r) & 1U;
        (moves ? moving : staying).push_back(rows[r]);
        if (!moves && r < line)
            ++stayingAbove;
    }
    staying.insert(staying.begin() + static_cast<std::ptrdiff_t>(stayingAbove), moving.begin(),
                   moving.end());
    return staying;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : ", ") + w;
    return text;
}

TEST_F(DropLineSession, EveryDropLandsAtItsLine) {
    Output("open " OP_SAMPLES_DIR "/default.json\nselect shape");
    ASSERT_EQ(Output("rows"), "(no effects)\n");
    const std::vector<std::string> adds{"OnInvert", "OnEqualize", "OnSepia", "OnEmboss",
                                        "OnGrayscale"};
    Output("run EffectsPropertiesDS " + adds[0]);
    for (std::size_t count = 2; count <= adds.size(); ++count) {
        Output("run EffectsPropertiesDS " + adds[count - 1]);
        const std::vector<std::string> rows = Captions();
        ASSERT_EQ(rows.size(), count);
        for (unsigned dragged = 1; dragged < (1U << count); ++dragged) {
            std::string rowWords;
            for (std::size_t r = 0; r < count; ++r)
                if ((dragged >> r) & 1U)
                    rowWords += std::to_string(r) + " ";
            for (std::size_t line = 0; line <= count; ++line) {
                std::vector<std::string> spellings;
                if (line < count)
                    spellings.push_back(std::to_string(line) + " above");
                if (line > 0)
                    spellings.push_back(std::to_string(line - 1) + " below");
                for (const std::string& at : spellings) {
                    const std::string drag = "drag " + rowWords + "to " + at;
                    Output(drag);
                    const std::vector<std::string> after = Captions();
                    EXPECT_EQ(Joined(after), Joined(Expected(rows, dragged, line)))
                        << drag << " over " << Joined(rows);
                    // A drop that leaves the order as it was leaves no step to undo.
                    if (after != rows)
                        Output("undo");
                    ASSERT_EQ(Captions(), rows) << "undo of " << drag;
                }
            }
        }
    }
}

// The raw form writes the module's own code: its rule, unmapped, is what a script sees.
TEST_F(DropLineSession, PositionWritesTheModulesCode) {
    Output("open " OP_SAMPLES_DIR "/default.json\nselect glow");
    const std::vector<std::string> rows = Captions();
    ASSERT_EQ(rows, (std::vector<std::string>{"Gaussian Blur", "Emboss", "Sepia"}));
    struct Case {
        const char* drag;
        std::vector<std::string> order;
    };
    for (const Case& c : {
             // Downward, the code says before (3) or after (1) the row under the pointer.
             Case{"drag 0 to 1 position 3", {"Gaussian Blur", "Emboss", "Sepia"}},
             Case{"drag 0 to 1 position 1", {"Emboss", "Gaussian Blur", "Sepia"}},
             // Upward, the module puts the row before the one under the pointer whatever the code.
             Case{"drag 2 to 1 position 1", {"Gaussian Blur", "Sepia", "Emboss"}},
             Case{"drag 2 to 1 position 3", {"Gaussian Blur", "Sepia", "Emboss"}},
         }) {
        Output(c.drag);
        EXPECT_EQ(Captions(), c.order) << c.drag;
        if (c.order != rows)
            Output("undo");
        ASSERT_EQ(Captions(), rows);
    }
}

TEST_F(DropLineSession, BadDragsAreOneClearError) {
    Output("open " OP_SAMPLES_DIR "/default.json\nselect glow");
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {
             Case{"drag 0 to 3 above", "no row 3 is drawn"},
             Case{"drag 0 0 to 2 below", "row 0 is dragged twice"},
             Case{"drag 0 to 2 position", "usage: drag ROW... to ROW above|below|position N "
                                          "[offering FORMAT ...]"},
             Case{"drag 0 to 2 position -1", "'-1' is not a drop position code"},
             Case{"drag 0 to 2 position three", "'three' is not a drop position code"},
             Case{"drag 0 to 2 position 3 offering", "further formats follow 'offering'"},
         }) {
        err.str("");
        EXPECT_FALSE(Run(std::string(c.line) + "\n")) << c.line;
        EXPECT_EQ(err.str(), std::string("test.ops:1: error: ") + c.error + "\n");
    }
}

} // namespace

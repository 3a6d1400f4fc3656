/*
 * Feeds session commands as text to a run with the sample drawing open and compares what is
 * printed, exactly or in part, with what an effects list should show. Tests that need output go
 * through one helper that fails on a command error and returns only the text of that call, so
 * several commands joined by line breaks are judged together. State carries over between calls
 * within a test, which is why edits are followed by an undo wherever later steps count on the
 * sample's three rows.
 */
#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "e2e/SessionFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The real module loaded by dlopen, driven by session commands as a person would drive it.
struct EffectsSession : e2e_test::SessionRun {
    // Each test gets a new fixture, so it starts with glow selected and its three effects listed;
    // the row numbers used below rest on that.
    EffectsSession() { EXPECT_TRUE(Run("open " OP_SAMPLES_DIR "/default.json\nselect glow\n")); }

    /// What a command prints.
    std::string Output(const std::string& line) {
        // Emptied first, so that the result holds this call's text alone and can be compared
        // whole. err is not emptied here; it only explains a failure.
        out.str("");
        EXPECT_TRUE(Run(line + "\n")) << line << ": " << err.str();
        return out.str();
    }
};

// Row numbers count from the top while z counts from the bottom: row 0 has z=2 and row 2 has z=0.
constexpr const char* kSampleRows =
    "0 \"Gaussian Blur\" selected=no visible=yes z=2 type=47 dialog=yes\n"
    "1 \"Emboss\" selected=no visible=no z=1 type=38 dialog=yes\n"
    "2 \"Sepia\" selected=no visible=yes z=0 type=98 dialog=yes\n";

TEST_F(EffectsSession, RowsListTheFirstSelectedObjectsEffects) {
    EXPECT_EQ(Output("rows"), kSampleRows);
    EXPECT_EQ(Output("show effects"), "effects:\n"
                                      "  [ ] Gaussian Blur  [settings]\n"
                                      "  [ ] Emboss  (hidden)  [settings]\n"
                                      "  [ ] Sepia  [settings]\n"
                                      "  delete: disabled\n");
    // The whole output is the answer to rows, so this also requires that select prints nothing.
    EXPECT_EQ(Output("select shape\nrows"), "(no effects)\n");
}

/// The rows as the document has them: the selection is the list's, not the drawing's.
std::string WithoutSelection(std::string rows) {
    // Each mark takes its leading space with it, so "selected=no visible=yes" leaves a single
    // space before visible. The search restarts after every erase and ends because the text gets
    // shorter each time.
    for (const char* mark : {" selected=yes", " selected=no"})
        for (auto at = rows.find(mark); at != std::string::npos; at = rows.find(mark))
            rows.erase(at, std::string(mark).size());
    return rows;
}

// Each edit shows in the rows; undo brings back the rows exactly as before, redo as after.
TEST_F(EffectsSession, EveryEditIsUndoneAndRedoneExactly) {
    // An entry may be several commands, yet one undo must reverse it: clicks that only select add
    // no step, and deleting two rows together is one step. Dragging rows 0 and 2 to above row 1
    // gives Gaussian Blur, Sepia, Emboss, since only Emboss stays and the dragged rows keep their
    // order.
    for (const char* edit : {"run EffectsPropertiesDS OnInvert", "click 1 visibility",
                             "drag 0 to 2 below", "drag 0 2 to 1 above", "click 1\nkey Delete",
                             "click 0\nclick 2 ctrl\nrun EffectsPropertiesDS OnDeleteEffect"}) {
        const std::string before = WithoutSelection(Output("rows"));
        const std::string shownBefore = Output("show effects");
        Output(edit);
        const std::string after = WithoutSelection(Output("rows"));
        EXPECT_NE(after, before) << edit;
        EXPECT_NE(Output("show effects"), shownBefore) << edit;
        Output("undo");
        EXPECT_EQ(WithoutSelection(Output("rows")), before) << edit;
        Output("redo");
        EXPECT_EQ(WithoutSelection(Output("rows")), after) << edit;
        // Leaves the document as the sample again, so the next edit's row numbers mean the same
        // effects. The selection may differ by then, hence the comparisons without it.
        Output("undo");
    }
}

TEST_F(EffectsSession, ClicksSelectAsTheListControlWould) {
    // The first click sets the anchor and the shift click extends from it, upward here: rows 2 to
    // 0, with the hidden effect in row 1 included.
    Output("click 2\nclick 0 shift");
    EXPECT_EQ(Output("get EffectsPropertiesDS IsDeleteEffectEnabled"),
              "EffectsPropertiesDS.IsDeleteEffectEnabled = 1\n");
    EXPECT_EQ(Output("rows"),
              "0 \"Gaussian Blur\" selected=yes visible=yes z=2 type=47 dialog=yes\n"
              "1 \"Emboss\" selected=yes visible=no z=1 type=38 dialog=yes\n"
              "2 \"Sepia\" selected=yes visible=yes z=0 type=98 dialog=yes\n");
    // With ctrl held, a click on a selected row takes it out. The key stays down across commands
    // until "hold none".
    Output("hold ctrl\nclick 1\nhold none");
    EXPECT_NE(Output("rows").find("1 \"Emboss\" selected=no"), std::string::npos);
}

TEST_F(EffectsSession, CallReachesTheListDelegates) {
    EXPECT_EQ(Output("call EffectsPropertiesDS Count"), "EffectsPropertiesDS.Count() = 3\n");
    // From none, the next shown index is the first, 0.
    EXPECT_EQ(Output("call EffectsPropertiesDS TreeIndexToNextShownIndex none"),
              "EffectsPropertiesDS.TreeIndexToNextShownIndex(none) = 0\n");
    // Three rows are numbered 0 to 2, so 3 is just past the end and answers none.
    EXPECT_EQ(Output("call EffectsPropertiesDS TreeShownRowToIndex 3"),
              "EffectsPropertiesDS.TreeShownRowToIndex(3) = none\n");
    EXPECT_EQ(Output("call EffectsPropertiesDS KeyToIndex Sepia"),
              "EffectsPropertiesDS.KeyToIndex(Sepia) = 2\n");
    EXPECT_NE(Output("call EffectsPropertiesDS IndexToItem 1").find("text=\"Emboss\""),
              std::string::npos);
}

TEST_F(EffectsSession, TraceHostShowsEffectsDragsAndDrops) {
    // rfind with position 0 matches only at the start, so the trace line must be the first thing
    // printed.
    EXPECT_EQ(Output("trace host\nrun EffectsPropertiesDS OnEqualize\ntrace off\nundo")
                  .rfind("@ effect 40 none\n", 0),
              0U);
    const std::string drag = Output("trace host\ndrag 1 to 0 above\ntrace off\nundo");
    EXPECT_NE(drag.find("@ drag StackedBitmapEffects Emboss\n"), std::string::npos);
    EXPECT_NE(drag.find("@ drop effect 2\n"), std::string::npos);
    // A refused drop is an ordinary answer, not a command error: Output still expects the run to
    // succeed.
    EXPECT_EQ(Output("drag 1 to 0 above offering text/plain"), "the list did not take the drop\n");
    // Holds only if both undos above restored the rows and the refused drop moved nothing.
    EXPECT_EQ(WithoutSelection(Output("rows")), WithoutSelection(kSampleRows));
}

TEST_F(EffectsSession, EditStyleLendsTheSectionToAStyleEditor) {
    // The trace ends in "style" here, where the same kind of command on the selected object ends
    // in "none". The context goes back to docker before the rows are read.
    const std::string lent = Output("context styles Styles\nedit-style styles\ntrace host\n"
                                    "run EffectsPropertiesDS OnInvert\ntrace off\ncontext docker");
    EXPECT_EQ(lent.rfind("@ effect 139 style\n", 0), 0U);
    EXPECT_EQ(Output("rows").rfind("0 \"Invert\"", 0), 0U);
}

// The docker hears a held event only at its release, once for all the raises meanwhile.
TEST_F(EffectsSession, AHeldEventReachesTheDockerAtItsRelease) {
    const std::string glow = Output("show effects");
    // Neither selection made during the hold shows: the docker still lists glow's effects.
    EXPECT_EQ(Output("hold-event SelectionChange\nselect shape\nselect star\nshow effects"), glow);
    EXPECT_EQ(Output("release-event SelectionChange\nshow effects"),
              "effects:\n  delete: disabled\n");
    // Released, the event reaches the docker at once again; a release with nothing kept is quiet.
    EXPECT_EQ(Output("select glow\nrelease-event SelectionChange\nshow effects"), glow);
}

TEST_F(EffectsSession, BadGesturesAreOneClearError) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The message is compared whole, so a second error line or a changed word fails. Every case is
    // a single line, and the count starts at 1 again for each Run.
    for (const Case& c : {
             Case{"click 7", "no row 7 is drawn"},
             Case{"click x", "'x' is not a row number"},
             Case{"click 0 elbow", "click takes a part (caption, visibility, settings), then ctrl "
                                   "and shift, not 'elbow'"},
             Case{"drag 0 to 2 sideways",
                  "drop above or below a row, or at a position code, not 'sideways'"},
             Case{"key Hyper", "unknown key 'Hyper' (a key name such as Delete, or a code)"},
             Case{"hold alt", "hold takes ctrl, shift, ctrl+shift or none, not 'alt'"},
             Case{"call EffectsPropertiesDS MinHeight", "EffectsPropertiesDS.MinHeight is not a "
                                                        "delegate"},
             Case{"call EffectsPropertiesDS Count 1",
                  "EffectsPropertiesDS.Count takes 0 arguments"},
             Case{"call EffectsPropertiesDS TreeShownRowToIndex",
                  "EffectsPropertiesDS.TreeShownRowToIndex takes 1 argument"},
             Case{"edit-style nowhere", "no context 'nowhere' (make it with `context nowhere "
                                        "Styles`)"},
         }) {
        err.str("");
        EXPECT_FALSE(Run(std::string(c.line) + "\n")) << c.line;
        EXPECT_EQ(err.str(), std::string("test.ops:1: error: ") + c.error + "\n");
    }
}

} // namespace

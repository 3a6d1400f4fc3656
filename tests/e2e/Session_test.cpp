/*
 * Feeds short command scripts to a session and compares what it writes to its output and error
 * streams. The fixture's host outlives a single Run, so a document opened and a selection made by
 * one script are still there for the next. The table-driven tests clear the error stream before
 * each case and judge that case's message alone. The last test needs no session and calls the word
 * shortening directly.
 */
#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "e2e/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

using e2e_test::SessionRun;

TEST_F(SessionRun, GetPrintsDataSourcePropertyAndValue) {
    ASSERT_TRUE(Run("get DockerPreferencesDS WidgetVisibility\n")) << err.str();
    EXPECT_EQ(out.str(), "DockerPreferencesDS.WidgetVisibility = 1\n");
}

TEST_F(SessionRun, DatasourcesListsNamesWithCategoryTexts) {
    ASSERT_TRUE(Run("datasources\n")) << err.str();
    // Only this line is searched for, so other sources may be listed around it.
    EXPECT_NE(out.str().find("DockerPreferencesDS \"frame, DockerPreferencesDS\"\n"),
              std::string::npos);
}

TEST_F(SessionRun, TraceNotifyPrintsEachAnnouncement) {
    // Without a store the preference keeps reading its default (1): writing 1 changes nothing,
    // writing 0 is announced each time.
    ASSERT_TRUE(Run("trace notify\nset DockerPreferencesDS WidgetVisibility 1\n"
                    "set DockerPreferencesDS WidgetVisibility 0\ntrace off\n"
                    "set DockerPreferencesDS WidgetVisibility 0\n"))
        << err.str();
    // Three sets give one line: the first writes the value already held, and the last comes after
    // tracing is off.
    EXPECT_EQ(out.str(), "~ DockerPreferencesDS WidgetVisibility\n");
}

// The bad line follows a comment line, so the expected "test.ops:2" also shows that comment lines
// are counted.
TEST_F(SessionRun, EachBadLineIsOneErrorNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {
             Case{"frobnicate", "unknown command 'frobnicate'"},
             Case{"get", "usage: get DS [PROP]"},
             Case{"get DockerPreferencesDS WidgetVisibility extra", "usage: get DS [PROP]"},
             Case{"get NoSuchDS X", "no data source 'NoSuchDS' in the docker context"},
             Case{"get DockerPreferencesDS Nope", "DockerPreferencesDS has no property 'Nope'"},
             Case{"set DockerPreferencesDS WidgetVisibility yes", "'yes' is not an integer"},
             Case{"run DockerPreferencesDS OnNothing",
                  "DockerPreferencesDS has no property 'OnNothing'"},
             Case{"get \"DockerPreferencesDS WidgetVisibility", "unterminated quoted word"},
             Case{"expect DockerPreferencesDS WidgetVisibility 0",
                  "expected DockerPreferencesDS.WidgetVisibility to be \"0\", it is 1"},
             Case{"trace loudly", "trace takes notify, host, all or off, not 'loudly'"},
             Case{"feature NoSuchFeature off", ""},
         }) {
        err.str("");
        EXPECT_FALSE(Run(std::string("# a comment\n") + c.line + "\n")) << c.line;
        const std::string prefix = "test.ops:2: error: ";
        const std::string printed = err.str();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(printed.rfind(prefix, 0), 0u) << printed;
        // An empty error means the wording is left open; the prefix and the single line are still
        // required.
        if (*c.error) {
            EXPECT_EQ(printed, prefix + c.error + "\n");
        }
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
}

TEST_F(SessionRun, DocumentCommandsReportBadInputWithoutChangingTheDrawing) {
    ASSERT_TRUE(Run("open " OP_SAMPLES_DIR "/default.json\nselect shape\n")) << err.str();
    struct Case {
        const char* line;
        const char* error;
    };
    // The cases share the one open document and run in order. No edit comes before "undo", so its
    // error also shows that selecting leaves nothing to undo. /dev/zero never ends, so it has to
    // be refused for its kind, before any attempt to read it whole.
    for (const Case& c :
         {Case{"select shape nosuchid", ""}, Case{"open /nonexistent/drawing.json", ""},
          Case{"open /dev/zero", "/dev/zero: not a drawing: no regular file"},
          Case{"tool nosuchtool", ""}, Case{"undo", "nothing to undo"},
          Case{"redo", "nothing to redo"}, Case{"open", "usage: open FILE"},
          Case{"event Test.Unheard 1",
               "nothing listens to Test.Unheard, so its arguments have no types"}}) {
        err.str("");
        EXPECT_FALSE(Run(std::string(c.line) + "\n")) << c.line;
        const std::string printed = err.str();
        EXPECT_EQ(printed.rfind("test.ops:1: error: ", 0), 0u) << printed;
        if (*c.error) {
            EXPECT_EQ(printed, std::string("test.ops:1: error: ") + c.error + "\n");
        }
    }
    // The failed select left the earlier selection as it was.
    ASSERT_NE(host.Editor().ActiveDocument(), nullptr);
    EXPECT_EQ(host.Editor().ActiveDocument()->GetSelectionList()->GetCount(0), 1u);
}

TEST_F(SessionRun, StopsAtTheFirstFailureUnlessKeepGoing) {
    EXPECT_FALSE(Run("bad\nget DockerPreferencesDS WidgetVisibility\n"));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(Run("bad\nget DockerPreferencesDS WidgetVisibility\nworse\n", true));
    EXPECT_EQ(out.str(), "DockerPreferencesDS.WidgetVisibility = 1\n");
    EXPECT_NE(err.str().find("test.ops:3: error:"), std::string::npos);
}

// An echoed word is cut to about 80 characters, never inside a character or a written-out
// control: the cut must not leave half an escape that reads as another.
TEST(ShortenEchoedWords, CutsLongWordsBetweenCharactersAndEscapes) {
    const std::string x77(77, 'x');
    struct Case {
        std::string word;
        std::string shown;
    };
    const Case cases[] = {
        {"short", "short"},
        {std::string(200, 'x'), std::string(79, 'x') + "\u2026"},
        {x77 + "\\x00" + std::string(50, 'y'), x77 + "\u2026"},
        {x77.substr(2) + "\\u202e" + std::string(50, 'y'), x77.substr(2) + "\u2026"},
        {x77 + "xx\\x00" + std::string(50, 'y'), x77 + "xx\u2026"},
        {x77 + "x\u00e9" + std::string(50, 'y'), x77 + "x\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The message around the quoted word must come through whole.
        EXPECT_EQ(opdock::ShortenEchoedWords("no object '" + c.word + "' here"),
                  "no object '" + c.shown + "' here");
    }
}

} // namespace

// What a session prints for a person to read: headings, the sections' wording, the closing count
// of checks, and the session's own commands (help, quit).
#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/text/ValueText.h"
#include "e2e/SessionFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The fixture's session lives for a whole test, so contexts, editors and the selected context
// carry over from one run to the next. Several tests below rely on that.
struct Reading : e2e_test::SessionRun {
    /// What the lines print, on the sample drawing.
    std::string Output(const std::string& lines) {
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // reported and the lines still run.
        EXPECT_TRUE(Run("open " OP_SAMPLES_DIR "/default.json\n")) << err.str();
        // Drops what opening the drawing printed, so the result holds the output of the given
        // lines alone.
        out.str("");
        EXPECT_TRUE(Run(lines)) << lines << ": " << err.str();
        return out.str();
    }
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The line ends are dropped and a final newline adds no empty entry: "a\nb\n" gives two lines. The
// help test relies on this when it compares the number of lines with the number of commands.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The rows fix the rule: the label is compared without regard to case and must be followed
// directly by a colon, while the space after the colon is optional. So "Words:5" becomes "5", but
// "Wordsmith: 5", "sizes: 2" for the label size, and "Words" without a colon stay whole. An empty
// label takes nothing away.
TEST(WithoutOwnLabel, DropsOnlyALabelTheValueRepeats) {
    struct Case {
        const char* label;
        const char* value;
        const char* shown;
    };
    for (const Case& c : {
             Case{"words", "Words: 5", "5"},
             Case{"Words", "Words: 5", "5"},
             Case{"words", "Words:5", "5"},
             Case{"words", "5", "5"},
             Case{"words", "Wordsmith: 5", "Wordsmith: 5"},
             Case{"words", "Words", "Words"},
             Case{"words", "", ""},
             Case{"", "Words: 5", "Words: 5"},
             Case{"size", "sizes: 2", "sizes: 2"},
         })
        EXPECT_EQ(opdock::WithoutOwnLabel(c.label, c.value), c.shown) << c.label << "|" << c.value;
}

TEST_F(Reading, HeadingsStandApartFromWhatCameBefore) {
    // The first heading has no empty line above it, the second does. The words are joined by
    // single spaces, however many stood between them, and the quotes are not printed.
    ASSERT_TRUE(Run("heading One   step\nheading \"Two\" more\n")) << err.str();
    EXPECT_EQ(out.str(), "== One step ==\n\n== Two more ==\n");
}

// All rows run in one session, so the expected counts also show that each run starts again from
// zero. Without keepGoing the run ends at the first failed check: of three checks with the second
// failing, the closing line says "1 of 2". With keepGoing all three are counted, and a check on an
// unknown property counts as a failed one.
TEST_F(Reading, ChecksAreCountedAtTheEndOfARun) {
    struct Case {
        const char* lines;
        bool keepGoing;
        const char* closing; // the last line printed; empty: none
    };
    for (const Case& c : {
             Case{"get DockerPreferencesDS WidgetVisibility\n", false, ""},
             Case{"expect DockerPreferencesDS WidgetVisibility 1\n", false, "1 check passed\n"},
             Case{"expect DockerPreferencesDS WidgetVisibility 1\n"
                  "expect DockerPreferencesDS WidgetVisibility 1\n",
                  false, "2 checks passed\n"},
             Case{"expect DockerPreferencesDS WidgetVisibility 1\n"
                  "expect DockerPreferencesDS WidgetVisibility 0\n"
                  "expect DockerPreferencesDS WidgetVisibility 1\n",
                  false, "1 of 2 checks passed; failed: test.ops:2\n"},
             Case{"expect DockerPreferencesDS WidgetVisibility 0\n"
                  "expect DockerPreferencesDS WidgetVisibility 1\n"
                  "expect DockerPreferencesDS NoSuchProperty 1\n",
                  true, "1 of 3 checks passed; failed: test.ops:1 test.ops:3\n"},
             // A failure that is no check leaves the count of checks alone.
             Case{"expect DockerPreferencesDS WidgetVisibility 1\nnonsense\n", true,
                  "1 check passed\n"},
         }) {
        out.str("");
        err.str("");
        // The result is not looked at, because some rows are meant to fail; only the closing line
        // matters here.
        Run(c.lines, c.keepGoing);
        const std::string printed = out.str();
        // A run without checks must not mention them at all, not even as a count of zero.
        if (*c.closing == '\0') {
            EXPECT_FALSE(Has(printed, "check")) << printed;
        } else {
            // The start of the tail is found by subtraction, which would wrap round if less was
            // printed than expected, and substr would then throw.
            ASSERT_GE(printed.size(), std::string(c.closing).size()) << c.lines;
            EXPECT_EQ(printed.substr(printed.size() - std::string(c.closing).size()), c.closing)
                << c.lines << printed;
        }
    }
}

// Every command the session defines, the areas' own included, says what it does: `help NAME`
// gives that line, then the usage; `help` lists every name with its line.
TEST_F(Reading, HelpSaysWhatEveryCommandDoesThenHowItIsWritten) {
    const std::vector<std::string> names = session.CommandNames();
    const std::vector<std::string> usages = session.Usages();
    // Names and usages are paired by index from here on, so the two lists must have the same
    // length.
    ASSERT_EQ(names.size(), usages.size());
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_GT(names.size(), 20u);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out.str("");
        ASSERT_TRUE(Run("help " + names[i] + "\n")) << names[i] << ": " << err.str();
        const std::string shown = out.str();
        // Starting with the newline that ends the description, this text leaves the bare
        // description once it is cut off. For quit, what remains is "ends the session here, with
        // the status of what ran".
        const std::string usageLine = "\nusage: " + usages[i] + "\n";
        ASSERT_TRUE(shown.ends_with(usageLine)) << names[i] << ": " << shown;
        const std::string what = shown.substr(0, shown.size() - usageLine.size());
        EXPECT_FALSE(what.empty()) << names[i] << " says nothing of what it does";
        EXPECT_EQ(what.find('\n'), std::string::npos) << names[i] << ": " << what;
        // A command registered with its usage in place of a description would pass the checks
        // above, so the two are compared.
        EXPECT_NE(what, usages[i]) << names[i] << " gives its usage for what it does";
        lines.push_back(what);
    }
    out.str("");
    ASSERT_TRUE(Run("help\n")) << err.str();
    const std::vector<std::string> listed = SplitLines(out.str());
    ASSERT_EQ(listed.size(), names.size()) << out.str();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The two spaces after the name keep one command from passing for another whose name
        // merely begins with it. They also show that the longest name still stands apart from its
        // description.
        EXPECT_TRUE(listed[i].starts_with(names[i] + "  ")) << listed[i];
        EXPECT_TRUE(listed[i].ends_with("  " + lines[i])) << listed[i];
    }
    out.str("");
    ASSERT_TRUE(Run("help quit\n")) << err.str();
    EXPECT_EQ(out.str(), "ends the session here, with the status of what ran\nusage: quit\n");
    EXPECT_FALSE(Run("help frobnicate\n"));
    // Nothing has cleared err in this test, so the exact match also shows that none of the earlier
    // help runs wrote an error. The message ends without a suggestion.
    EXPECT_EQ(err.str(), "test.ops:1: error: unknown command 'frobnicate'\n");
}

// A mistyped name is answered with the nearest one the session knows, and with none when nothing
// is near.
TEST_F(Reading, AnUnknownNameSuggestsTheNearest) {
    // error is only a part of the message. Where it ends in a newline the message must end there
    // too, which is how "nonsense" and "zzzzzz" show that no suggestion follows.
    struct Case {
        const char* line;
        const char* error;
    };
    // The object ids and sections that the rows misspell are looked up with this drawing open, so
    // title is there to be suggested for titel.
    ASSERT_TRUE(Run("open " OP_SAMPLES_DIR "/default.json\n")) << err.str();
    for (const Case& c : {
             Case{"rowz", "unknown command 'rowz'; did you mean 'rows'?"},
             Case{"slect title", "unknown command 'slect'; did you mean 'select'?"},
             Case{"help shwo", "unknown command 'shwo'; did you mean 'show'?"},
             Case{"nonsense", "unknown command 'nonsense'\n"},
             Case{"select titel", "unknown object id 'titel'; did you mean 'title'?"},
             Case{"select box zzzzzz", "unknown object id 'zzzzzz'\n"},
             Case{"show sumary", "no section 'sumary' to show; did you mean 'summary'?"},
             Case{"click 0 visibilty", "not 'visibilty'; did you mean 'visibility'?"},
             Case{"click 0 caption shfit", "not 'shfit'; did you mean 'shift'?"},
             Case{"key Delet", "unknown key 'Delet' (a key name such as Delete, or a code); "
                               "did you mean 'Delete'?"},
             Case{"hold crtl", "hold takes ctrl, shift, ctrl+shift or none, not 'crtl'; did you "
                               "mean 'ctrl'?"},
             Case{"trace hots", "not 'hots'; did you mean 'host'?"},
             Case{"tool elipse", "unknown tool 'elipse'; did you mean 'ellipse'?"},
             Case{"get DockerPreferenceDS",
                  "no data source 'DockerPreferenceDS' in the docker context; "
                  "did you mean 'DockerPreferencesDS'?"},
             Case{"get DockerPreferencesDS WidgetVisibilty",
                  "has no property 'WidgetVisibilty'; did you mean 'WidgetVisibility'?"},
         }) {
        // Each row must find its own message, not one left by the row before.
        err.str("");
        EXPECT_FALSE(Run(std::string(c.line) + "\n")) << c.line;
        EXPECT_TRUE(Has(err.str(), c.error)) << c.line << ": " << err.str();
    }
}

TEST_F(Reading, QuitAndExitEndTheSessionWithItsStatus) {
    for (const char* end : {"quit", "exit"}) {
        out.str("");
        // The line after quit or exit would fail if it were read, so success shows that reading
        // stopped there.
        EXPECT_TRUE(Run(std::string("heading a\n") + end + "\nnonsense\n")) << end;
        EXPECT_FALSE(Has(out.str(), "== b")) << end;
        // After a failure kept going past, the status is still a failure.
        EXPECT_FALSE(Run(std::string("nonsense\n") + end + "\nheading b\n", true)) << end;
        // Going on after failures does not mean going on after the end: heading b follows it and
        // must not be printed.
        EXPECT_FALSE(Has(out.str(), "== b")) << end;
    }
    // The next run reads on.
    out.str("");
    EXPECT_TRUE(Run("heading c\n"));
    // The empty line above the heading is expected although out was just cleared, so the headings
    // of the earlier runs still count as something that came before.
    EXPECT_EQ(out.str(), "\n== c ==\n");
}

// The parts in notShown catch the rawer wordings: ": 1\n" a flag printed as a number instead of
// yes, "\"\"" an empty text printed as quotes instead of (blank), and "centre" or "colour" the
// other spelling. Most of the parts in shown end with a newline, so nothing may follow the value
// on its line.
TEST_F(Reading, SectionsWordEachFactOnceForAPerson) {
    struct Case {
        const char* lines;
        std::vector<const char*> shown;
        std::vector<const char*> notShown;
    };
    for (const Case& c : {
             Case{"select shape\nshow docker\n",
                  {"    Selection: 1 object selected\n", "    Can lock: yes\n",
                   "    Words: (blank)\n"},
                  {"\"\"", ": 1\n", "\"1 object selected\""}},
             Case{"select title\nshow summary\n",
                  {"  words: 5\n", "  can lock: yes\n", "  can unlock: no\n",
                   "  types: Artistic Text\n", "  center: "},
                  {"Words:", "enabled", "disabled", "centre"}},
             Case{
                 "select photo\nshow bitmap\nrun BitmapPropertiesDS OnOpenSourceLink\n",
                 {"  color mode: RGB (24-bit)\n", "would open https://example.org/photos/meadow\n"},
                 {"opening", "colour"}},
             Case{"select button\nshow internet\n",
                  {"  (*) Link  [tick + link]\n", "  ( ) Bookmark  [bookmark]\n",
                   "    Link (c8b2e704-9b17-47b9-a9e0-97cd84e2bec8)\n",
                   "    Alternative text (3601b493-22b8-49de-812f-eb24c73ee58b)\n"},
                  {"icon", "panels: c8b2e704"}},
             Case{"select badge\nshow internet\n",
                  {"  (*) Link  [link]\n", "  ( ) Bookmark  [tick + bookmark]\n"},
                  {"icon"}},
             Case{"select shape\nget ObjectPropertiesDS SelectedObjectType\n",
                  {"ObjectPropertiesDS.SelectedObjectType = "
                   "1a941f4a-2add-69bd-47f2-56194480846d (Ellipse)\n"},
                  {}},
         }) {
        out.str("");
        const std::string printed = Output(c.lines);
        for (const char* part : c.shown)
            EXPECT_TRUE(Has(printed, part)) << c.lines << "lacks " << part << ":\n" << printed;
        for (const char* part : c.notShown)
            EXPECT_FALSE(Has(printed, part)) << c.lines << "has " << part << ":\n" << printed;
    }
}

// The docker shown by the host is the one that scrolls to the object's own panel.
TEST_F(Reading, DockerOpenAndCloseAreWhatTheModuleSees) {
    // The same two commands run after both docker states, so the difference in what show docker
    // prints comes from the docker being open or closed.
    const std::string scroll =
        "run ObjectPropertiesDS ScrollToObjectSpecificProperties\nshow docker\n";
    EXPECT_TRUE(Has(Output("select shape\ndocker close\n" + scroll), "scrolled to: (none)\n"));
    EXPECT_TRUE(Has(Output("select shape\ndocker open\n" + scroll), "scrolled to: Ellipse\n"));
    EXPECT_FALSE(Run("docker ajar\n"));
    EXPECT_TRUE(Has(err.str(), "docker takes open or close, not 'ajar'")) << err.str();
}

TEST_F(Reading, ADroppedContextIsGoneAndNeverTheDockers) {
    struct Case {
        const char* line;
        const char* error;
    };
    // These rows run before any other context exists. The last one still gets the usage, so the
    // number of words is judged before the name is looked up.
    for (const Case& c : {
             Case{"context drop docker", "the docker's own context cannot be dropped"},
             Case{"context drop nosuch", "no context 'nosuch'"},
             Case{"context drop", "usage: context drop NAME"},
             Case{"context drop other extra", "usage: context drop NAME"},
         }) {
        err.str("");
        EXPECT_FALSE(Run(std::string(c.line) + "\n")) << c.line;
        // The whole of err is compared, so each refused line gives exactly one message, with its
        // file and line in front.
        EXPECT_EQ(err.str(), std::string("test.ops:1: error: ") + c.error + "\n") << c.line;
    }
    ASSERT_TRUE(Run("context other\n")) << err.str();
    // Makes sure the context was really there; otherwise finding none after the drop would prove
    // nothing.
    ASSERT_NE(host.FindContext("other"), nullptr);
    // Commands that went to the dropped context go to the docker's again.
    out.str("");
    // The run before left other as the current context, and no line here switches back. The answer
    // from the docker's data source shows that the drop did.
    ASSERT_TRUE(Run("context drop other\nget DockerPreferencesDS WidgetVisibility\n")) << err.str();
    EXPECT_EQ(host.FindContext("other"), nullptr);
    EXPECT_EQ(out.str(), "DockerPreferencesDS.WidgetVisibility = 1\n");
    EXPECT_NE(host.FindContext("docker"), nullptr);
}

TEST_F(Reading, AnnouncementsOfAnotherContextNameIt) {
    // Both contexts react to the same selection, so WordCount is announced twice. Only the line of
    // the other context carries a name in brackets; the docker's own lines stay bare.
    const std::string traced = Output("context other\ntrace notify\nselect title\ntrace off\n");
    EXPECT_TRUE(Has(traced, "~ GeneralPropertiesDS WordCount\n")) << traced;
    EXPECT_TRUE(Has(traced, "~ [other] GeneralPropertiesDS WordCount\n")) << traced;
    EXPECT_FALSE(Has(traced, "[docker]")) << traced;
    // Output opens the drawing again but keeps the session, so other still exists until this first
    // line drops it. Announcements must go on for the docker alone.
    const std::string afterDrop =
        Output("context drop other\ntrace notify\nselect shape\ntrace off\n");
    EXPECT_TRUE(Has(afterDrop, "~ GeneralPropertiesDS TypeDescription\n")) << afterDrop;
    EXPECT_FALSE(Has(afterDrop, "[other]")) << afterDrop;
}

TEST_F(Reading, GetWithoutAPropertyListsTheBoundNames) {
    // No drawing is opened: the names and types can be listed without one.
    ASSERT_TRUE(Run("get InternetPropertiesDS\n")) << err.str();
    const std::string listed = out.str();
    struct Case {
        const char* line;
    };
    for (const Case& c : {
             Case{"Behaviour: text (read-only)\n"},
             Case{"AltComments: text\n"},
             Case{"IsInternetObject: int (read-only)\n"},
             Case{"CurrentBehaviour: XML\n"},
             Case{"BehaviourImageList: image list (read-only)\n"},
         })
        EXPECT_TRUE(Has(listed, c.line)) << c.line << listed;
    // Registration order: the behaviour first, the image list last of the properties; then the
    // commands, marked as such.
    EXPECT_EQ(listed.rfind("Behaviour: ", 0), 0u) << listed;
    // The last two lines are compared together, so no property may stand between the image list
    // and the command.
    EXPECT_TRUE(listed.ends_with("BehaviourImageList: image list (read-only)\n"
                                 "OnBehaviourSelected: (command)\n"))
        << listed;
}

// The same property is read twice and its value follows the context it is read in, since context
// other both creates that context and makes it the current one.
TEST_F(Reading, ADataContextPrintsAsTheHostNamesIt) {
    ASSERT_TRUE(Run("get ObjectPropertiesDS ObjectContext\ncontext other\n"
                    "get ObjectPropertiesDS ObjectContext\n"))
        << err.str();
    EXPECT_EQ(out.str(), "ObjectPropertiesDS.ObjectContext = (the docker context)\n"
                         "ObjectPropertiesDS.ObjectContext = (the other context)\n");
}

// Stand-in editors join the component's registry in its order and print what each update hands
// them; a removed one stays in the registry but takes and prints nothing.
TEST_F(Reading, ScriptedEditorsReportWhatTheDockerHandsThem) {
    // The script covers the whole life of an editor: added with and without a category, handed a
    // selection, handed an empty selection, removed, and then passed over at the next selection.
    const std::string printed = Output("editor add probe 50 Fill\neditor add late 100\n"
                                       "editor add early 100\neditor list\nselect shape\n"
                                       "select\neditor remove probe\nselect shape\neditor list\n");
    const std::string effects = "100 e27b6663-be0f-4bc8-9f20-a431db486905 (StackedBitmapEffects)\n";
    // The number given sorts the list, and equal numbers keep the order of adding: probe with 50
    // comes before the component's own entry with 100, then late before early, although early
    // comes first by name. Selecting shape gives each editor one node; selecting nothing gives
    // each the default style. After its removal probe is still listed but reports nothing more.
    EXPECT_EQ(printed, "50 probe (Fill)\n" + effects +
                           "100 late\n"
                           "100 early\n"
                           "editor probe SetObjectStyles 1 node\n"
                           "editor late SetObjectStyles 1 node\n"
                           "editor early SetObjectStyles 1 node\n"
                           "editor probe SetTargetStyle 1 style (the defaults)\n"
                           "editor late SetTargetStyle 1 style (the defaults)\n"
                           "editor early SetTargetStyle 1 style (the defaults)\n"
                           "editor late SetObjectStyles 1 node\n"
                           "editor early SetObjectStyles 1 node\n"
                           "50 probe (Fill) (removed)\n" +
                           effects +
                           "100 late\n"
                           "100 early\n");
    // These rows build on the registry left by the script above: late is still taken, while probe
    // no longer counts as an editor to remove even though the list shows it.
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {
             Case{"editor remove probe", "no editor 'probe'"},
             Case{"editor add late 3", "there is an editor 'late' already"},
             Case{"editor add x y", "the sort value 'y' is not a whole number"},
             Case{"editor list extra",
                  "usage: editor add NAME SORT [CATEGORY] | editor remove NAME | editor list"},
         }) {
        err.str("");
        EXPECT_FALSE(Run(std::string(c.line) + "\n")) << c.line;
        EXPECT_EQ(err.str(), std::string("test.ops:1: error: ") + c.error + "\n") << c.line;
    }
}

// `expect` still compares a GUID with its text alone, whatever `get` prints beside it.
TEST_F(Reading, ExpectComparesGuidsWithoutTheirTitles) {
    // Run only to open the drawing and select the object; what it prints is not needed.
    Output("select shape\n");
    EXPECT_TRUE(
        Run("expect ObjectPropertiesDS SelectedObjectType 1a941f4a-2add-69bd-47f2-56194480846d\n"))
        << err.str();
    // The quotes make the GUID and its title a single word, just as get prints them, and the check
    // must still fail.
    EXPECT_FALSE(Run("expect ObjectPropertiesDS SelectedObjectType "
                     "\"1a941f4a-2add-69bd-47f2-56194480846d (Ellipse)\"\n"));
}

} // namespace

// What Tab offers at the prompt: the words each command takes from a fixed set, from the lists the
// commands check their words against, so that every word offered is one the command takes.
#include "app/opdock/session/SessionLine.h"
#include "app/opdock/session/WordCompletion.h"
#include "e2e/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Opens the sample drawing and selects glow before each test, so that the commands have objects
// and a row to name. A failed ASSERT here keeps the test body from running.
struct Completion : e2e_test::SessionRun {
    void SetUp() override {
        ASSERT_TRUE(Run("open " OP_SAMPLES_DIR "/default.json\nselect glow\n")) << err.str();
    }
};

bool Offers(const Words& offered, const std::string& word) {
    return std::find(offered.begin(), offered.end(), word) != offered.end();
}

// Checks samples, not whole lists: words offered beyond those named do not fail the test. Position
// matters too: key offers Delete but not up, and up comes only after key Delete.
TEST_F(Completion, OffersTheWordsEachCommandTakesFromAFixedSet) {
    struct Case {
        // The words already complete on the line; none means the command itself is next.
        Words before;
        Words offered;    // among what is offered
        Words notOffered; // never offered there
    };
    for (const Case& c : {
             Case{{}, {"show", "rows", "select", "help"}, {"caption"}},
             Case{{"help"}, {"show", "trace"}, {}},
             Case{{"show"}, {"docker", "summary", "bitmap", "internet", "effects", "changes"}, {}},
             Case{{"show", "summary"}, {}, {"summary", "changes"}},
             Case{{"click"}, {}, {"caption", "ctrl"}}, // a row number comes first
             Case{{"click", "0"}, {"caption", "visibility", "settings", "ctrl", "shift"}, {}},
             Case{{"click", "0", "visibility"}, {"ctrl", "shift"}, {"caption", "settings"}},
             Case{{"key"}, {"Delete", "Backspace", "Enter", "Left", "Down"}, {"up"}},
             Case{{"key", "Delete"}, {"up"}, {"Delete"}},
             Case{{"hold"}, {"ctrl", "shift", "ctrl+shift", "none"}, {}},
             Case{{"trace"}, {"notify", "host", "all", "off"}, {}},
             Case{{"docker"}, {"open", "close"}, {}},
             Case{{"feature"}, {"HaloUI", "Styles::Widgets", "Guidelines::Docker"}, {"on"}},
             Case{{"feature", "HaloUI"}, {"on", "off"}, {}},
             Case{{"editor"}, {"add", "remove", "list"}, {}},
             Case{{"tool"}, {"pick", "rectangle3point", "ellipse"}, {}},
             Case{{"select"}, {"title", "glow"}, {}},
             Case{{"get"}, {"DockerPreferencesDS", "EffectsPropertiesDS"}, {}},
         }) {
        std::string line;
        for (const auto& word : c.before)
            line += word + " ";
        const Words offered = session.Completions(c.before);
        for (const auto& word : c.offered)
            EXPECT_TRUE(Offers(offered, word)) << "'" << line << "' offers no " << word;
        for (const auto& word : c.notOffered)
            EXPECT_FALSE(Offers(offered, word)) << "'" << line << "' offers " << word;
    }
}

// A word Tab offers after these commands runs: the offer and the check are one list.
TEST_F(Completion, EveryWordOfferedIsOneTheCommandTakes) {
    // Starts of lines that a single further word completes, so each offer can be run as it stands.
    // They share one session, so what a line changes can still be in force for those after it.
    for (const Words& before :
         {Words{"show"}, Words{"hold"}, Words{"trace"}, Words{"docker"}, Words{"key"},
          Words{"tool"}, Words{"feature", "HaloUI"}, Words{"click", "0"}}) {
        const Words offered = session.Completions(before);
        // An empty offer would skip the loop below and pass with nothing checked.
        ASSERT_FALSE(offered.empty()) << before[0];
        for (const std::string& word : offered) {
            std::string line;
            for (const auto& given : before)
                line += given + " ";
            line += word + "\n";
            // Cleared so that a failure shows the errors of this line and not of earlier ones.
            err.str("");
            EXPECT_TRUE(Run(line)) << line << err.str();
        }
    }
    // The loop has run each word offered after hold and trace, so keys may be held or tracing on;
    // this puts both back.
    EXPECT_TRUE(Run("hold none\ntrace off\n")) << err.str();
}

// Ids a session line would split or cut short unless they are quoted.
struct QuotedCompletion : e2e_test::SessionRun {
    // The process id keeps test programs running at the same time from writing each other's file.
    std::filesystem::path drawing = std::filesystem::temp_directory_path() /
                                    ("opdock-quoted-ids-" + std::to_string(::getpid()) + ".json");

    // The raw string leaves the escapes to the JSON reader, so the ids hold a real quote,
    // backslash, tab, escape character and right-to-left override. The stream is a temporary,
    // closed at the end of its statement, so the file is complete before open reads it.
    void SetUp() override {
        std::ofstream(drawing) << R"({"format": "velor-drawing", "title": "Ids", "objects": [
            {"id": "plain", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "Layer 1", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "Layer 2", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "say \"hi\"", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "back\\slash", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "no#1", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "tab\there", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "esc\u001b[2J", "kind": "rectangle", "bounds": [0, 0, 1, 1]},
            {"id": "rlo\u202e", "kind": "rectangle", "bounds": [0, 0, 1, 1]}]})";
        ASSERT_TRUE(Run("open " + drawing.string() + "\n")) << err.str();
    }
    void TearDown() override { std::filesystem::remove(drawing); }
};

TEST_F(QuotedCompletion, InsertsWordsInTheFormALineReadsBackAsOneWord) {
    struct Case {
        std::string line;   // typed before the cursor
        // Counted from 0, at the opening quote if there is one, so the replacement takes the place
        // of that quote too.
        std::size_t start;  // where the completed word begins
        Words replacements; // what Tab offers in its place, in order
    };
    // The literals carry C++ escapes on top of the session's: a backslash in an id is doubled in
    // the quoted word and so takes four here. In the line with two ids before La, 7 for select and
    // its space, 6 for plain and its space, and 10 for the quoted id and its space give 23.
    for (const Case& c : {
             Case{"select pl", 7, {"plain"}},
             Case{"select La", 7, {"\"Layer 1\"", "\"Layer 2\""}},
             Case{"select \"La", 7, {"\"Layer 1\"", "\"Layer 2\""}},
             Case{"select \"Layer 2", 7, {"\"Layer 2\""}},
             Case{"select \"Layer 2\"", 7, {"\"Layer 2\""}},
             Case{"select \"pl", 7, {"\"plain\""}}, // begun with a quote: kept in quotes
             Case{"select sa", 7, {"\"say \\\"hi\\\"\""}},
             Case{"select \"say \\\"", 7, {"\"say \\\"hi\\\"\""}},
             Case{"select ba", 7, {"\"back\\\\slash\""}},
             Case{"select no", 7, {"\"no#1\""}},
             Case{"select ta", 7, {"\"tab\there\""}},
             Case{"select plain \"Layer 1\" La", 23, {"\"Layer 1\"", "\"Layer 2\""}},
             Case{"select plain # La", 0, {}}, // in a comment
             Case{"select x", 7, {}},
             // A word with a control would act on the terminal in the list of choices.
             Case{"select es", 7, {}},
             Case{"select rl", 7, {}},
             Case{"sel", 0, {"select"}},
         }) {
        const opdock::WordCompletion completion = opdock::CompleteLastWord(session, c.line);
        EXPECT_EQ(completion.start, c.start) << c.line;
        EXPECT_EQ(completion.replacements, c.replacements) << c.line;
        // Each, put in place, reads back as the word offered, after the words before it.
        const Words before = opdock::SplitSessionLine(c.line.substr(0, completion.start));
        const Words offered = session.Completions(before);
        for (const std::string& replacement : completion.replacements) {
            const Words words =
                opdock::SplitSessionLine(c.line.substr(0, completion.start) + replacement);
            // Shows that the quotes did their work: Layer 1 without them would split, making 3
            // words after select instead of 2 in all. It also ends the test before words.back()
            // could be read from an empty list.
            ASSERT_EQ(words.size(), before.size() + 1) << c.line << " + " << replacement;
            EXPECT_TRUE(Offers(offered, words.back())) << c.line << " + " << replacement;
        }
    }
}

// The quoted ids select what they name.
TEST_F(QuotedCompletion, CompletedLinesRun) {
    for (const char* typed : {"select La", "select sa", "select ba", "select no", "select ta"}) {
        const auto completion = opdock::CompleteLastWord(session, typed);
        ASSERT_FALSE(completion.replacements.empty()) << typed;
        // Takes the first offer, so select La becomes a line that selects Layer 1. The ASSERT
        // above has to come first, as index 0 needs an entry.
        const std::string line =
            std::string(typed).substr(0, completion.start) + completion.replacements[0];
        EXPECT_TRUE(Run(line + "\nshow summary\n")) << line << err.str();
        // The space after 1 keeps counts such as 10 or 12 from matching.
        EXPECT_NE(out.str().find("selection: 1 "), std::string::npos) << line << out.str();
        // Emptied so that this summary cannot satisfy the check for the next id.
        out.str("");
    }
}

TEST(SessionWord, QuotesWhatASessionLineWouldSplit) {
    struct Case {
        std::string word;
        std::string written;
    };
    // An empty word needs its quotes, or nothing of it would be left on the line. The word a\b
    // grows from 3 characters to 6: two quotes and a second backslash.
    for (const Case& c : {
             Case{"plain", "plain"},
             Case{"Styles::Widgets", "Styles::Widgets"},
             Case{"", "\"\""},
             Case{"Layer 1", "\"Layer 1\""},
             Case{"say \"hi\"", "\"say \\\"hi\\\"\""},
             Case{"a\\b", "\"a\\\\b\""},
             Case{"no#1", "\"no#1\""},
             Case{"tab\tand\nline", "\"tab\tand\nline\""},
             Case{"\"", "\"\\\"\""},
         }) {
        EXPECT_EQ(opdock::QuoteSessionWord(c.word), c.written) << c.word;
        // Reads the written form back, which holds quoting and splitting to the same rules: one
        // word, unchanged.
        EXPECT_EQ(opdock::SplitSessionLine(c.written), Words{c.word}) << c.written;
    }
}

} // namespace

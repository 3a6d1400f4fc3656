// What Tab offers at the prompt: the words each command takes from a fixed set, from the lists the
// commands check their words against, so that every word offered is one the command takes.
#include "e2e/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

struct Completion : e2e_test::SessionRun {
    void SetUp() override {
        ASSERT_TRUE(Run("open " OP_SAMPLES_DIR "/default.json\nselect glow\n")) << err.str();
    }
};

bool Offers(const Words& offered, const std::string& word) {
    return std::find(offered.begin(), offered.end(), word) != offered.end();
}

TEST_F(Completion, OffersTheWordsEachCommandTakesFromAFixedSet) {
    struct Case {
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
    for (const Words& before :
         {Words{"show"}, Words{"hold"}, Words{"trace"}, Words{"docker"}, Words{"key"},
          Words{"tool"}, Words{"feature", "HaloUI"}, Words{"click", "0"}}) {
        const Words offered = session.Completions(before);
        ASSERT_FALSE(offered.empty()) << before[0];
        for (const std::string& word : offered) {
            std::string line;
            for (const auto& given : before)
                line += given + " ";
            line += word + "\n";
            err.str("");
            EXPECT_TRUE(Run(line)) << line << err.str();
        }
    }
    EXPECT_TRUE(Run("hold none\ntrace off\n")) << err.str();
}

} // namespace

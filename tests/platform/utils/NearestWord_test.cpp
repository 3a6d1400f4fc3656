#include "platform/utils/NearestWord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NearestWord, SuggestsOnlyWhatIsNearEnoughToHaveBeenMeant) {
    const std::vector<std::string> commands = {"close",  "redo", "rows", "run",
                                               "select", "show", "undo"};
    struct Case {
        const char* typed;
        const char* suggestion; // empty: none
    };
    for (const Case& c : {
             Case{"rowz", "rows"},    // one letter wrong
             Case{"rwos", "rows"},    // two neighbours swapped
             Case{"selct", "select"}, // one left out
             Case{"sellect", "select"},
             Case{"SHOW", "show"},     // letter case
             Case{"slecet", "select"}, // two edits in a long word
             Case{"rn", "run"},        // one edit in a short word
             Case{"rx", ""},           // two edits in a short word: too far
             Case{"nonsense", ""},     // near nothing
             Case{"", ""},             // nothing typed
             Case{"show", ""},         // the word itself suggests nothing
             Case{"uno", "undo"},
         }) {
        const std::string expected =
            *c.suggestion ? std::string("; did you mean '") + c.suggestion + "'?" : "";
        EXPECT_EQ(velor::DidYouMean(c.typed, commands), expected) << c.typed;
    }
}

// A word far longer than any name is no typing slip: it is not compared at all.
TEST(NearestWord, AVeryLongWordSuggestsNothing) {
    const std::string known(150, 'a');
    const std::vector<std::string> words = {known};
    EXPECT_EQ(velor::DidYouMean(std::string(150, 'a') + "b", words), "");
    EXPECT_EQ(velor::DidYouMean(std::string(99, 'a') + "b",
                                std::vector<std::string>{std::string(99, 'a')}),
              "; did you mean '" + std::string(99, 'a') + "'?");
}

TEST(NearestWord, EqualDistancesGiveTheFirstWordInByteOrderWhateverTheOfferOrder) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"bat", "cat"}, std::vector<std::string>{"cat", "bat"}}) {
        velor::NearestWord nearest("hat");
        for (const auto& word : words)
            nearest.Offer(word);
        ASSERT_TRUE(nearest.Found());
        EXPECT_EQ(*nearest.Found(), "bat");
    }
}

TEST(NearestWord, EditDistanceCountsEditsAndStopsAboveTheLimit) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t limit;
        std::size_t distance;
    };
    for (const Case& c : {
             Case{"kitten", "sitting", 5, 3},
             Case{"kitten", "sitting", 2, 3}, // above the limit: limit + 1
             Case{"ab", "ba", 3, 1},          // a swap is one edit
             Case{"", "abc", 5, 3},
             Case{"abc", "", 1, 2},
             Case{"Delete", "delete", 1, 0},
             Case{"a", "a", 0, 0},
         })
        EXPECT_EQ(velor::EditDistance(c.a, c.b, c.limit), c.distance) << c.a << " " << c.b;
}

} // namespace

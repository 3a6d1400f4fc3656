/*
 * Checks the text made from a count and a noun: 1 keeps the singular, and 0 takes the plural like
 * larger counts. The noun's ending picks the plural, so property becomes properties, key becomes
 * keys and box becomes boxes.
 */
#include "platform/utils/Counted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Counted, OneTakesTheSingularEveryOtherCountThePlural) {
    struct Case {
        std::size_t count;
        const char* noun;
        const char* text;
    };
    for (const Case& c : {
             Case{1, "object", "1 object"},
             Case{2, "object", "2 objects"},
             Case{0, "check", "0 checks"},
             Case{1, "property", "1 property"},
             Case{2, "property", "2 properties"},
             Case{3, "key", "3 keys"}, // a vowel before the y
             Case{2, "box", "2 boxes"},
             Case{2, "pass", "2 passes"},
             Case{2, "match", "2 matches"},
             Case{2, "other kind", "2 other kinds"}, // a phrase: its last word
             Case{2, "Object", "2 Objects"},
             Case{2, "ID", "2 IDs"},
             Case{1000000, "node", "1000000 nodes"},
         })
        EXPECT_EQ(velor::Counted(c.count, c.noun), c.text) << c.count << " " << c.noun;
    // Wide text follows the same rules, and the capital of Category survives the change of its
    // ending.
    EXPECT_EQ(velor::Counted(2, std::wstring_view(L"layer")), L"2 layers");
    EXPECT_EQ(velor::Counted(2, std::wstring_view(L"Category")), L"2 Categories");
}

} // namespace

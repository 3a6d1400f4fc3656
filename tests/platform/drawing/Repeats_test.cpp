/*
 * Checks that repeats are found at the right place, first in the two helpers alone and then
 * through a selection made by object ids. One table runs lists of integers through FirstRepeat,
 * and a set of strings is filled well past a handful of entries. The last test opens a small
 * drawing and expects Select either to throw an error naming one id or to select in the order
 * given.
 */
#include "../document/SandboxFixture.h"

#include "host/document/ISelectionList.h"
#include "platform/drawing/Repeats.h"

#include <string>
#include <vector>

using velor::kNoRepeat;
using velor::testing::SandboxTest;

namespace {

struct RepeatCase {
    std::vector<int> items;
    // Index of the later of two equal items, not of the first one. In {4, 2, 9, 2, 4} the second 2
    // at index 3 comes before the second 4, so 3 is expected.
    std::size_t first;
};

TEST(FirstRepeat, IsTheFirstItemSeenBefore) {
    const RepeatCase cases[] = {
        {{}, kNoRepeat},
        {{5}, kNoRepeat},
        {{3, 1, 2}, kNoRepeat},
        {{1, 1}, 1},
        {{4, 2, 9, 2, 4}, 3},
        {{7, 8, 9, 1, 9, 7}, 4},
        {{1, 2, 3, 4, 5, 6, 7, 8, 1}, 8},
    };
    for (const RepeatCase& c : cases)
        EXPECT_EQ(velor::FirstRepeat(std::span<const int>(c.items)), c.first)
            << ::testing::PrintToString(c.items);
}

TEST(SeenSet, TellsRepeatsBeyondTheFirstFew) {
    velor::SeenSet<std::string> seen;
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(seen.Insert("n" + std::to_string(i))) << i;
    // Probes 0, 7, up to 49, so both early and late entries must still be remembered after the set
    // has grown.
    for (int i = 0; i < 50; i += 7)
        EXPECT_FALSE(seen.Insert("n" + std::to_string(i))) << i;
    EXPECT_TRUE(seen.Insert("n50"));
}

class SelectByIds : public SandboxTest {};

TEST_F(SelectByIds, TheFirstFaultInTheListIsTold) {
    OpenText(R"({"objects": [{"id": "a", "kind": "curve"}, {"id": "b", "kind": "curve"},
                             {"id": "c", "kind": "curve"}]})");
    struct Case {
        std::vector<std::string> ids;
        const char* error;
    };
    // The earliest bad position decides, whatever its kind: in {a, zz, b, a} the unknown id at
    // index 1 wins over the repeat at index 3.
    const Case cases[] = {
        {{"a", "b", "a", "zz"}, "the object 'a' is named twice"},
        {{"a", "zz", "b", "a"}, "unknown object id 'zz'"},
        {{"c", "b", "a", "b", "c"}, "the object 'b' is named twice"},
        {{"zz"}, "unknown object id 'zz'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        try {
            Select(c.ids);
            ADD_FAILURE() << "no error";
        } catch (const velor::EditorError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // A valid list keeps its own order, so c comes first although the drawing lists a before it.
    Select({"c", "a"});
    const ISelectionList& list = *app.GetActiveDocument()->GetSelectionList();
    ASSERT_EQ(list.GetCount(1), 2u);
    EXPECT_EQ(list.GetObjectAt(0), &Object("c"));
    EXPECT_EQ(list.GetObjectAt(1), &Object("a"));
}

} // namespace

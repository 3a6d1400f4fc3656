#include "platform/utils/ControlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Every character that can act on a terminal or reorder what it shows is written out; everything
// else, other characters beyond ASCII and broken sequences included, passes as it is.
TEST(ControlText, WritesOutControlsAndBidirectionalFormattingOnly) {
    struct Case {
        std::string text;
        std::string escaped; // line breaks and tabs written out too
    };
    const Case cases[] = {
        {"plain words", "plain words"},
        {"box\0x"s, "box\\x00x"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"del\x7f", "del\\x7f"},
        {"two\nlines\tand a tab", "two\\x0alines\\x09and a tab"},
        {"C1 \u0085 and \u009b", "C1 \\u0085 and \\u009b"},
        {"a\u202ab\u202bc\u202cd\u202de\u202ef", "a\\u202ab\\u202bc\\u202cd\\u202de\\u202ef"},
        {"a\u2066b\u2067c\u2068d\u2069e", "a\\u2066b\\u2067c\\u2068d\\u2069e"},
        {"\u200eleft\u200fright\u061cletter", "\\u200eleft\\u200fright\\u061cletter"},
        // Neighbours of the controls are ordinary characters.
        {"\u00a0\u00e9\u200d\u2029\u202f\u2065\u206a\u061b",
         "\u00a0\u00e9\u200d\u2029\u202f\u2065\u206a\u061b"},
        // Broken sequences are no characters: only the controls among their bytes are written out.
        {"\xe2\x80", "\xe2\x80"},
        {"\xe2\x80\x1b", "\xe2\x80\\x1b"},
        {"\xc2", "\xc2"},
        {"\xff\xfe", "\xff\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(velor::EscapeControls(c.text), c.escaped);
        std::string kept = c.escaped;
        for (const auto& [written, raw] : {std::pair{"\\x0a", "\n"}, {"\\x09", "\t"}})
            for (std::size_t at; (at = kept.find(written)) != std::string::npos;)
                kept.replace(at, 4, raw);
        EXPECT_EQ(velor::EscapeControls(c.text, true), kept);
    }
}

// A writer given text in pieces holds the start of a control until it is whole.
TEST(ControlText, TellsTheStartOfAControlCutShort) {
    struct Case {
        std::string text;
        bool begins;
    };
    const Case cases[] = {
        {"\xc2", true},     {"\xd8", true},      {"\xe2", true},  {"\xe2\x80", true},
        {"\xe2\x81", true}, {"\xe2\x82", false}, {"\xc3", false}, {"\xe2\x80\xae", false},
        {"a", false},       {"", false},         {"\x1b", false}, {"\xe2\x41", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(velor::BeginsControl(c.text), c.begins);
    }
    EXPECT_EQ(velor::ControlLength("\xe2\x80\xae tail"), 3u);
    EXPECT_EQ(velor::ControlLength("\xc2\x85"), 2u);
    EXPECT_EQ(velor::ControlLength("\0"s), 1u);
    EXPECT_EQ(velor::ControlLength("\xe2\x80"), 0u);
}

} // namespace

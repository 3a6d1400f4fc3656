#include "platform/utils/ControlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Every character that can act on a terminal or reorder what it shows is written out, and every
// byte that is no UTF-8 character; everything else, other characters beyond ASCII included,
// passes as it is.
TEST(ControlText, WritesOutControlsBidirectionalFormattingAndBytesThatAreNoCharacter) {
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
        // Broken sequences are no characters: each of their bytes is written out.
        {"\xe2\x80", "\\xe2\\x80"},
        {"\xe2\x80\x1b", "\\xe2\\x80\\x1b"},
        {"\xc2", "\\xc2"},
        {"\xff\xfe", "\\xff\\xfe"},
        // A lone C1 byte (CSI in Latin-1), stray continuations, bytes never in UTF-8.
        {"\x9b"
         "2J",
         "\\x9b2J"},
        {"a\x80\xbf", "a\\x80\\xbf"},
        {"\xc0\xc1\xf5\xf8", "\\xc0\\xc1\\xf5\\xf8"},
        // Overlong forms (of NUL and ESC), surrogates and what lies beyond U+10FFFF.
        {"\xc0\x80\xc0\x9b", "\\xc0\\x80\\xc0\\x9b"},
        {"\xe0\x80\x9b", "\\xe0\\x80\\x9b"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        // A character cut short before one that is whole: the whole one passes.
        {"\xe2\x80\xc3\xa9", "\\xe2\\x80\xc3\xa9"},
        {"\xf0\x9f\x98\x80 \xf0\x9f\x98", "\xf0\x9f\x98\x80 \\xf0\\x9f\\x98"},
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

// A writer given text in pieces holds the start of a character until it is whole.
TEST(ControlText, TellsTheStartOfACharacterCutShort) {
    struct Case {
        std::string text;
        bool cutShort;
    };
    const Case cases[] = {
        {"\xc2", true},      {"\xd8", true},      {"\xe2", true},         {"\xe2\x80", true},
        {"\xe2\x82", true},  {"\xc3", true},      {"\xf0\x9f\x98", true}, {"\xe2\x80\xae", false},
        {"a", false},        {"", false},         {"\x1b", false},        {"\xe2\x41", false},
        {"\xe0\x80", false}, {"\xed\xa0", false}, {"\x80", false},        {"\xff", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(velor::CutShortCharacter(c.text), c.cutShort);
    }
    struct Leading {
        std::string text;
        std::size_t length;
        bool writtenOut;
    };
    const Leading leading[] = {
        {"\xe2\x80\xae tail", 3, true}, {"\xc2\x85", 2, true},   {"\0"s, 1, true},
        {"\xe2\x80", 1, true},          {"\xc3\xa9!", 2, false}, {"a", 1, false},
        {"\xf0\x9f\x98\x80", 4, false}, {"\x9b", 1, true},       {"\xc0\x80", 1, true},
    };
    for (const Leading& c : leading) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const velor::LeadingCharacter first = velor::FirstCharacter(c.text);
        EXPECT_EQ(first.length, c.length);
        EXPECT_EQ(first.writtenOut, c.writtenOut);
    }
}

} // namespace

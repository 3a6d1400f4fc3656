// What opdock prints passes through one buffer on its way to the terminal: every character that
// could act on the terminal or reorder what it shows arrives written out, however the text was
// cut into writes.
#include "app/opdock/text/ControlEscaping.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Through(const std::vector<std::string>& pieces) {
    std::stringbuf terminal;
    {
        opdock::ControlEscapingBuffer buffer(&terminal);
        std::ostream out(&buffer);
        for (const std::string& piece : pieces)
            out << piece << std::flush;
    }
    return terminal.str();
}

TEST(ControlEscaping, WritesOutControlsHoweverTheTextIsCut) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"line one\n\tline two\n", "line one\n\tline two\n"},
        {"unknown object id 'box\0x'"s, "unknown object id 'box\\x00x'"},
        {"A\x1b]0;retitled\x07"
         "B",
         "A\\x1b]0;retitled\\x07B"},
        {"name\u202etxt.exe", "name\\u202etxt.exe"},
        {"\u202a\u202b\u202c\u202d\u2066\u2067\u2068\u2069",
         "\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069"},
        {"\u200eL\u200fR\u061c", "\\u200eL\\u200fR\\u061c"},
        {"C1 \u009b2J", "C1 \\u009b2J"},
        {"caf\u00e9 \u2014 \u202f\u2026", "caf\u00e9 \u2014 \u202f\u2026"},
        // A broken sequence is no character: its bytes are written out, and its last byte may
        // begin a control.
        {"\xe2\x80\x1b[2J", "\\xe2\\x80\\x1b[2J"},
        {"\xe2\u202e", "\\xe2\\u202e"},
        {"\xe2\x80\xc2\u0085", "\\xe2\\x80\\xc2\\u0085"},
        // Bytes that are no UTF-8 character, and characters of four bytes, which pass.
        {"C1 byte \x9b"
         "2J \xff\xfe \xc0\x80",
         "C1 byte \\x9b2J \\xff\\xfe \\xc0\\x80"},
        {"\xf0\x9f\x98\x80 caf\xc3\xa9", "\xf0\x9f\x98\x80 caf\xc3\xa9"},
        {"\xf0\x9f\x98 cut", "\\xf0\\x9f\\x98 cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Through({c.text}), c.shown);
        // In two pieces at every place, and one byte at a time.
        for (std::size_t cut = 1; cut < c.text.size(); ++cut)
            ASSERT_EQ(Through({c.text.substr(0, cut), c.text.substr(cut)}), c.shown) << cut;
        std::vector<std::string> bytes;
        for (const char byte : c.text)
            bytes.emplace_back(1, byte);
        EXPECT_EQ(Through(bytes), c.shown);
    }
}

// The start of a character that never comes whole is not held back for ever, nor passed raw.
TEST(ControlEscaping, ABrokenCharacterAtTheEndGoesOutAsBytes) {
    EXPECT_EQ(Through({"end\xe2\x80"}), "end\\xe2\\x80");
    EXPECT_EQ(Through({"end\xc2"}), "end\\xc2");
    EXPECT_EQ(Through({"end\xc3"}), "end\\xc3");
    EXPECT_EQ(Through({"end\xf0\x9f\x98"}), "end\\xf0\\x9f\\x98");
}

} // namespace

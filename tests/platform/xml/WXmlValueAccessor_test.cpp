/*
 * Checks reading and writing attribute values through accessors got from a node by attribute name.
 * Element supplies a small tree, a value is written as a string, integer, boolean or double, and
 * it is read back through the same or another type, or as the element's text. The typed getters
 * take a fallback, and many checks choose one that differs from the right answer, so that a
 * fallback cannot pass for a value that was read.
 */
#include "host/xml/WXmlDoc.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

WXmlNode Element(const std::wstring& text = L"<e/>") {
    WXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml(text));
    return doc.GetRootNode();
}

TEST(WXmlValueAccessor, StringsRoundTripWithNonAsciiAndMarkup) {
    const WXmlNode e = Element();
    for (const std::wstring value :
         {L"", L"caf\u00e9", L"\u4e2d\u6587", L"\U0001F600 smile", L"a\"b'c<d>&e",
          L"tab\tline\nend",
          L"*Bind(DataSource=ObjectPropertiesDS;Path=ScrollTo;BindType=TwoWay))"}) {
        // The tab and the line end are the delicate values: an XML parser turns them into spaces
        // when they stand raw in an attribute, so they survive the reload below only if written as
        // character references.
        ASSERT_TRUE(e.Attribute(L"@v").SetString(value));
        EXPECT_EQ(e.Attribute(L"@v").GetString(), value);
        // ... and through the text form too.
        EXPECT_EQ(Element(e.GetXml()).Attribute(L"@v").GetString(), value);
    }
}

TEST(WXmlValueAccessor, UnitsThatAreNoCharacterAreStoredAsReplacementCharacters) {
    const WXmlNode e = Element();
    // 0xD800 is a lone surrogate and 0x110000 is one past the last code point, 0x10FFFF. Each
    // becomes one U+FFFD, so the stored text still has four characters. The second value needs a
    // wchar_t wider than 16 bits.
    const std::wstring odd{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000),
                           L'b'};
    ASSERT_TRUE(e.Attribute(L"@v").SetString(odd));
    EXPECT_EQ(e.Attribute(L"@v").GetString(), L"a\uFFFD\uFFFDb");
}

TEST(WXmlValueAccessor, TypedValuesAreWrittenAsText) {
    const WXmlNode e = Element();
    e.Attribute(L"@i").SetInt(-235);
    e.Attribute(L"@max").SetInt(std::numeric_limits<int>::max());
    e.Attribute(L"@t").SetBool(true);
    e.Attribute(L"@f").SetBool(false);
    // 0.9 has no exact binary form, so the writer must pick a short text, not 0.90000000000000002,
    // that still reads back as the identical double.
    e.Attribute(L"@d").SetDouble(0.9);
    e.Attribute(L"@s").SetDouble(0.65);
    EXPECT_EQ(e.GetXml(), L"<e i=\"-235\" max=\"2147483647\" t=\"true\" f=\"false\" d=\"0.9\" "
                          L"s=\"0.65\"/>");
    EXPECT_EQ(e.Attribute(L"@i").GetInt(), -235);
    EXPECT_EQ(e.Attribute(L"@max").GetInt(), std::numeric_limits<int>::max());
    EXPECT_TRUE(e.Attribute(L"@t").GetBool());
    // The fallback is true, so false can only have come from the stored text.
    EXPECT_FALSE(e.Attribute(L"@f").GetBool(true));
    EXPECT_EQ(e.Attribute(L"@d").GetDouble(), 0.9);
}

// One text and what it reads as under three types. The fallbacks 7 and 7.5 are values that none of
// the texts spell, so a fallback cannot be mistaken for a parsed number.
struct Reading {
    const wchar_t* text;
    int asInt;       // fallback 7 when not an integer
    int asBool;      // 1 true, 0 false, -1 the fallback
    double asDouble; // fallback 7.5
};

class WXmlValueAccessorReads : public testing::TestWithParam<Reading> {};

TEST_P(WXmlValueAccessorReads, TextAsEachType) {
    const Reading& r = GetParam();
    const WXmlNode e = Element();
    ASSERT_TRUE(e.Attribute(L"@v").SetString(r.text));
    EXPECT_EQ(e.Attribute(L"@v").GetInt(7), r.asInt);
    // A text that is no boolean must hand back whichever fallback it is given, so both are tried.
    if (r.asBool < 0) {
        EXPECT_TRUE(e.Attribute(L"@v").GetBool(true));
        EXPECT_FALSE(e.Attribute(L"@v").GetBool(false));
    } else {
        // The fallback passed is the opposite of the expected answer: for asBool 1 it is false,
        // for 0 it is true.
        EXPECT_EQ(e.Attribute(L"@v").GetBool(r.asBool == 0), r.asBool == 1);
    }
    EXPECT_EQ(e.Attribute(L"@v").GetDouble(7.5), r.asDouble);
}

// The cases fix the rules: blanks around a number and a plus sign are accepted, trailing letters
// and hexadecimal are not, and booleans are 1, 0, true or false in any of the cases tried.
// 99999999999 does not fit an int, so it gives 7 there but still reads as a double.
INSTANTIATE_TEST_SUITE_P(Cases, WXmlValueAccessorReads,
                         testing::Values(Reading{L"42", 42, -1, 42.0},
                                         Reading{L" -3 ", -3, -1, -3.0}, Reading{L"+5", 5, -1, 5.0},
                                         Reading{L"1", 1, 1, 1.0}, Reading{L"0", 0, 0, 0.0},
                                         Reading{L"true", 7, 1, 7.5}, Reading{L"FALSE", 7, 0, 7.5},
                                         Reading{L"True", 7, 1, 7.5}, Reading{L"yes", 7, -1, 7.5},
                                         Reading{L"", 7, -1, 7.5}, Reading{L"12abc", 7, -1, 7.5},
                                         Reading{L"0x10", 7, -1, 7.5}, Reading{L"1.5", 7, -1, 1.5},
                                         Reading{L"99999999999", 7, -1, 99999999999.0},
                                         Reading{L"\u4e2d", 7, -1, 7.5}));

TEST(WXmlValueAccessor, AbsentAttributeAnswersTheFallback) {
    const WXmlNode e = Element(L"<e present=\"\"/>");
    EXPECT_FALSE(e.Attribute(L"@missing").Exists());
    EXPECT_TRUE(e.Attribute(L"@present").Exists());
    EXPECT_EQ(e.Attribute(L"@missing").GetString(L"none"), L"none");
    // An attribute that is there but empty is a value of its own; the fallback is for absent ones.
    EXPECT_EQ(e.Attribute(L"@present").GetString(L"none"), L"");
    EXPECT_EQ(e.Attribute(L"@missing").GetInt(-1), -1);
    EXPECT_TRUE(e.Attribute(L"@missing").GetBool(true));
}

TEST(WXmlValueAccessor, AtSignIsOptionalAndBadNamesWriteNothing) {
    const WXmlNode e = Element();
    EXPECT_TRUE(e.Attribute(L"dock").SetString(L"left"));
    EXPECT_EQ(e.Attribute(L"@dock").GetString(), L"left");
    EXPECT_EQ(e.Attribute(L"@dock").GetName(), L"dock");
    // In turn: nothing after the sign, nothing at all, a leading digit, a space and an equals
    // sign. None is a valid attribute name, so the write must fail and leave the element as it
    // was.
    for (const wchar_t* bad : {L"@", L"", L"@1x", L"@a b", L"@a=b"}) {
        EXPECT_FALSE(e.Attribute(bad).SetString(L"v")) << bad;
        EXPECT_FALSE(e.Attribute(bad).Exists()) << bad;
    }
    EXPECT_EQ(e.GetXml(), L"<e dock=\"left\"/>");
}

TEST(WXmlValueAccessor, LoadedNamesThatAreNotXmlNamesCanStillBeReadAndRewritten) {
    // The parser lets any non-ASCII character into a name; the inverted question mark is not
    // a name character.
    const WXmlNode e = Element(L"<e a\u00bfb=\"1\"/>");
    EXPECT_EQ(e.Attribute(L"@a\u00bfb").GetInt(), 1);
    EXPECT_TRUE(e.Attribute(L"@a\u00bfb").SetInt(2));
    EXPECT_EQ(e.Attribute(L"@a\u00bfb").GetInt(), 1 + 1);
    EXPECT_FALSE(e.Attribute(L"@c\u00bfd").SetInt(3));
    EXPECT_EQ(e.GetAttributeNames().size(), 1u);
}

TEST(WXmlValueAccessor, RemoveDeletesTheAttribute) {
    const WXmlNode e = Element(L"<e a=\"1\" b=\"2\"/>");
    EXPECT_TRUE(e.Attribute(L"@a").Remove());
    // The second call finds nothing left to delete and says so with false.
    EXPECT_FALSE(e.Attribute(L"@a").Remove());
    EXPECT_EQ(e.GetXml(), L"<e b=\"2\"/>");
}

TEST(WXmlValueAccessor, KeepsItsNodeAlive) {
    WXmlValueAccessor accessor;
    {
        WXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(L"<e v=\"kept\"/>"));
        // Both the document and the temporary root handle are gone after this block, so the
        // accessor alone has to keep the element alive for the reads and the write that follow.
        accessor = doc.GetRootNode().Attribute(L"@v");
    }
    EXPECT_EQ(accessor.GetString(), L"kept");
    EXPECT_TRUE(accessor.SetInt(3));
    EXPECT_EQ(accessor.GetInt(), 3);
}

} // namespace

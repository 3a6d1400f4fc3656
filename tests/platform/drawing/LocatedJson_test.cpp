/*
 * Checks a JSON reader whose values know the line they start on. Well-formed texts are parsed
 * twice, once as they are and once behind a byte-order mark, and the two trees are compared with
 * each other and with nlohmann's own reading. Malformed texts must each end in one DrawingError
 * with an exact line and message. Two further tests pin line numbers and member lookup on texts
 * small enough to follow by hand.
 */
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/LocatedJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

using velor::DrawingError;
using velor::LocatedJson;
using Type = LocatedJson::Type;

namespace {

// A byte-order mark is something only the general parser reads: the same text behind one is read
// by it, so the two parsers can be held against each other.
const std::string kBom = "\xEF\xBB\xBF";

/// The differences between two trees, with where they are; empty when they are the same.
std::string Difference(const LocatedJson::Value& a, const LocatedJson::Value& b,
                       const std::string& at = "") {
    // The type comes first because the getters in the switch below are chosen by a's type alone
    // and are then called on b as well.
    if (a.GetType() != b.GetType())
        return at + ": type";
    // Containers are checked here too, so one that starts on the wrong line is reported before
    // anything inside it.
    if (a.Line() != b.Line())
        return at + ": line " + std::to_string(a.Line()) + " against " + std::to_string(b.Line());
    switch (a.GetType()) {
    case Type::Boolean:
        return a.GetBool() == b.GetBool() ? "" : at + ": value";
    // Signed and unsigned can share a case since the types already match: 1 against -1 has been
    // reported as a type difference by now.
    case Type::Integer:
    case Type::Unsigned:
        return a.GetUInt64() == b.GetUInt64() ? "" : at + ": value";
    // Exact equality, with no tolerance: both parsers must round a decimal text to the same
    // double.
    case Type::Float:
        return a.GetDouble() == b.GetDouble() ? "" : at + ": value";
    case Type::String:
        return a.GetString() == b.GetString() ? "" : at + ": text";
    case Type::Array:
    case Type::Object:
        // Equal sizes are needed before the loop, which indexes b by a's count.
        if (a.Size() != b.Size())
            return at + ": size";
        for (std::size_t i = 0; i < a.Size(); ++i) {
            std::string d;
            if (a.IsArray()) {
                d = Difference(a.At(i), b.At(i), at + "/" + std::to_string(i));
            } else {
                // Members are paired by position, not looked up by key, so a different order shows
                // up as a key difference.
                const auto ma = a.MemberAt(i), mb = b.MemberAt(i);
                if (ma.key != mb.key)
                    return at + ": key " + std::string(ma.key);
                d = Difference(ma.value, mb.value, at + "/" + std::string(ma.key));
            }
            if (!d.empty())
                return d;
        }
        return "";
    case Type::Null:
        return "";
    }
    return at + ": ?";
}

/// Whether the tree holds what nlohmann's own reading of the text holds (members in the same
/// order: both keep them by key).
bool SameAs(const LocatedJson::Value& v, const nlohmann::json& j) {
    // Line numbers play no part here, as nlohmann's tree does not carry them.
    switch (v.GetType()) {
    case Type::Null:
        return j.is_null();
    case Type::Boolean:
        return j.is_boolean() && j.get<bool>() == v.GetBool();
    case Type::Integer:
        // nlohmann answers is_number_integer with true for unsigned numbers too, so those are
        // excluded to keep the two kinds apart.
        return j.is_number_integer() && !j.is_number_unsigned() &&
               j.get<std::int64_t>() == v.GetInt64();
    case Type::Unsigned:
        return j.is_number_unsigned() && j.get<std::uint64_t>() == v.GetUInt64();
    case Type::Float:
        return j.is_number_float() && j.get<double>() == v.GetDouble();
    case Type::String:
        return j.is_string() && j.get<std::string>() == v.GetString();
    case Type::Array:
        if (!j.is_array() || j.size() != v.Size())
            return false;
        for (std::size_t i = 0; i < v.Size(); ++i)
            if (!SameAs(v.At(i), j[i]))
                return false;
        return true;
    case Type::Object: {
        if (!j.is_object() || j.size() != v.Size())
            return false;
        std::size_t i = 0;
        // Both sides advance together, i following nlohmann's iteration in key order; the size
        // check above keeps i within range.
        for (const auto& [key, value] : j.items()) {
            const auto m = v.MemberAt(i++);
            if (m.key != key || !SameAs(m.value, value))
                return false;
        }
        return true;
    }
    }
    return false;
}

class BothParsers : public ::testing::TestWithParam<const char*> {};

TEST_P(BothParsers, ReadTheSameTree) {
    // Built from a C string, so a text would end at its first NUL byte: only the escaped form of
    // NUL can be tried here.
    const std::string text = GetParam();
    const LocatedJson quick = LocatedJson::Parse(text, "t.json");
    // The mark adds no line break, so both trees must carry the same line numbers.
    const LocatedJson general = LocatedJson::Parse(kBom + text, "t.json");
    EXPECT_EQ(Difference(quick.Root(), general.Root()), "");
    EXPECT_TRUE(SameAs(quick.Root(), nlohmann::json::parse(text)));
}

// Tests are named by position, Text0 onwards, so a text added in the middle renumbers those after
// it. In the number list 18446744073709551615 is the largest unsigned 64-bit value and one more
// becomes floating point; likewise -9223372036854775808 is the lowest signed value and one less
// becomes floating point.
INSTANTIATE_TEST_SUITE_P(
    Texts, BothParsers,
    ::testing::Values(
        R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}})", "[]", "{}", "[[], {}, [{}]]",
        "\"text\"", "-0", "0", "7",
        // Each kind of number: unsigned, signed, the edges of both, and those beyond them.
        "[0, -0, 1, -1, 18446744073709551615, 18446744073709551616, -9223372036854775808,"
        " -9223372036854775809, 1.5, -1.5e-3, 1E+2, 2e2, 0.1, 1.7976931348623157e308,"
        " 4.9e-324, 123456789012345678901234567890]",
        // Escapes, surrogate pairs, and UTF-8 of every length.
        R"(["a\"b\\c\/d\b\f\n\r\t", "\u0041\u00e9\u20AC\ud83d\ude00", "\u0000 after a NUL"])",
        "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xED\x9F\xBF\"]",
        // Keys in need of ordering: by their bytes, capitals before small letters.
        R"({"b": 1, "a": 2, "B": 3, "\u00e9": 4, "": 5, "ab": 6, "a b": 7})",
        // More members than a small object has, in reverse order.
        R"({"q": 1, "p": 2, "o": 3, "n": 4, "m": 5, "l": 6, "k": 7, "j": 8, "i": 9, "h": 10,
            "g": 11, "f": 12, "e": 13, "d": 14, "c": 15, "b": 16, "a": 17, "A": 18})",
        // Lines: values after line breaks of both kinds, numbers ending a line.
        "{\r\n\"a\":\r\n1\r\n,\n\"b\": [2,\n3\n],\n\n\"c\"\t:\t\"x\"\n,\"d\": {\n}\n}\n"),
    [](const auto& info) { return "Text" + std::to_string(info.index); });

TEST(LocatedJson, EachValueKnowsTheLineItStartsOn) {
    const LocatedJson json = LocatedJson::Parse("{\n"
                                                "  \"count\": 12\n"
                                                ",\n"
                                                "  \"list\": [\n"
                                                "    \"x\",\n"
                                                "    {\"deep\":\n"
                                                "      true}],\n"
                                                "  \"last\": -3.5}",
                                                "t.json");
    const auto root = json.Root();
    EXPECT_EQ(root.Line(), 1);
    EXPECT_EQ(root.Find("count")->Line(), 2);
    const auto list = *root.Find("list");
    EXPECT_EQ(list.Line(), 4);
    EXPECT_EQ(list.At(0).Line(), 5);
    EXPECT_EQ(list.At(1).Line(), 6);
    EXPECT_EQ(list.At(1).Find("deep")->Line(), 7);
    EXPECT_EQ(root.Find("last")->Line(), 8);
    EXPECT_EQ(root.Find("last")->GetDouble(), -3.5);
    EXPECT_FALSE(root.Find("none"));
    // Find on an array gives an empty result, the same as for a missing key.
    EXPECT_FALSE(list.Find("count"));
}

TEST(LocatedJson, MembersAreFoundInSmallAndLargeObjects) {
    std::string text = "{";
    // Counts down from 39 to 0, so the keys do not arrive sorted; the last pass, with i at 0,
    // writes the closing brace instead of a comma.
    for (int i = 40; i-- > 0;)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + (i ? ", " : "}");
    const LocatedJson json = LocatedJson::Parse(text, "t.json");
    const auto root = json.Root();
    ASSERT_EQ(root.Size(), 40u);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const auto v = root.Find("k" + std::to_string(i));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->GetInt64(), i);
    }
    // One key just past the range, and one that is a prefix of every key present, so a partial
    // match would be caught.
    EXPECT_FALSE(root.Find("k40"));
    EXPECT_FALSE(root.Find("k"));
    // Order is by text, not by number: k10 comes before k2. Strictly less also rules out two equal
    // neighbours.
    for (std::size_t i = 1; i < root.Size(); ++i)
        EXPECT_LT(root.MemberAt(i - 1).key, root.MemberAt(i).key);
}

// One malformed text with the error it must give. The name becomes part of the test's name, so it
// has to be unique and free of spaces and punctuation.
struct BadText {
    const char* name;
    // A std::string and not a C string, since some cases hold NUL bytes.
    std::string text;
    int line;
    const char* message;
};

class BadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(BadTextTest, IsOneErrorAtItsLine) {
    const BadText& bad = GetParam();
    try {
        LocatedJson::Parse(bad.text, "t.json");
        // Reached only when parsing succeeds. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const DrawingError& e) {
        EXPECT_EQ(e.Line(), bad.line) << e.what();
        EXPECT_EQ(e.Message(), bad.message);
    }
}

std::string Repeats(int members) {
    std::string text = "{";
    for (int i = members; i-- > 0;)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    return text + "\"k7\": 0}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextTest,
    ::testing::Values(
        BadText{"RepeatedKey", "{\"a\": 1,\n\"a\": 2}", 2,
                "malformed JSON: the key 'a' is given twice in one object"},
        BadText{"RepeatedKeyDeepDown", "[{\"x\": {\"y\": 1,\n\"z\": 2,\n\"y\": 3}}]", 3,
                "malformed JSON: the key 'y' is given twice in one object"},
        BadText{"FirstRepeatInTheFile", "{\"b\": 1, \"a\": 1,\n\"a\": 2,\n\"b\": 2}", 2,
                "malformed JSON: the key 'a' is given twice in one object"},
        BadText{"RepeatedKeyInALargeObject", Repeats(30), 31,
                "malformed JSON: the key 'k7' is given twice in one object"},
        BadText{"OnlyARepeatInOneObject", "[{\"a\": 1}, {\"a\": 2},\n{\"a\": 1, \"a\": 1}]", 2,
                "malformed JSON: the key 'a' is given twice in one object"},
        BadText{"BytesAfterANul", std::string("{\"a\": 1}\n\n", 10) + '\0' + "{\"a\": 2}", 3,
                "malformed JSON: a NUL character (U+0000) in the text"},
        BadText{"ANulAtTheEnd", std::string("[1]") + '\0', 1,
                "malformed JSON: a NUL character (U+0000) in the text"},
        BadText{"ANulInsideAValue", std::string("[1,\n") + '\0' + "2]", 2,
                "malformed JSON: parse error at line 2, column 1: syntax error while parsing "
                "value - unexpected end of input; expected '[', '{', or a literal"},
        BadText{"Syntax", "{\n  \"objects\": [\n    {\"id\": \"a\",}\n  ]\n}", 3,
                "malformed JSON: parse error at line 3, column 16: syntax error while parsing "
                "object key - unexpected '}'; expected string literal"},
        BadText{"BadEscape", "[\"\\x\"]", 1,
                "malformed JSON: parse error at line 1, column 4: syntax error while parsing "
                "value - invalid string: forbidden character after backslash; last read: "
                "'\"\\x'"},
        BadText{"NumberOverflow", "[\n1e400]", 2,
                "malformed JSON: number overflow parsing '1e400'"},
        BadText{"TrailingText", "{} x", 1,
                "malformed JSON: parse error at line 1, column 4: syntax error while parsing "
                "value - invalid literal; last read: '{} x'; expected end of input"},
        BadText{"Empty", "", 1,
                "malformed JSON: parse error at line 1, column 1: syntax error while parsing "
                "value - unexpected end of input; expected '[', '{', or a literal"},
        BadText{"TooDeep", std::string(300, '[') + std::string(300, ']'), 1,
                "the JSON is nested too deeply"}),
    [](const auto& info) { return info.param.name; });

} // namespace

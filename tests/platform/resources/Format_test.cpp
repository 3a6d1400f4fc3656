/*
 * Pins down how Format fills printf-style wide texts from typed arguments. A text that fits its
 * arguments is filled, and surplus arguments are ignored. A text that does not fit comes back
 * exactly as it was, neither throwing nor partly filled, which is what the later tests compare
 * against.
 */
#include "host/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Framework::Resources::Format;

TEST(FormatTest, FormatsArgumentsOfEachKind) {
    EXPECT_EQ(Format(L"Words: %d", 42), L"Words: 42");
    EXPECT_EQ(Format(L"%.2f mm", 3.14159), L"3.14 mm");
    EXPECT_EQ(Format(L"%s × %s", std::wstring(L"2,5 cm"), L"Größe"), L"2,5 cm × Größe");
    EXPECT_EQ(Format(L"%d × %d pixels", 640, 480), L"640 × 480 pixels");
    // A negative value is read as unsigned at its own width: -1 in 32 bits gives 4294967295.
    EXPECT_EQ(Format(L"%u", std::int32_t{-1}), L"4294967295");
    // The value needs 40 bits, so a conversion through a 32-bit type would lose its leading
    // digits.
    EXPECT_EQ(Format(L"%x", std::uint64_t{0xABCDEF0123}), L"abcdef0123");
    EXPECT_EQ(Format(L"%c", L'é'), L"é");
    EXPECT_EQ(Format(L"100%% of %d", 7), L"100% of 7");
    // Translations reorder their arguments.
    EXPECT_EQ(Format(L"%2$s, %1$s", std::wstring(L"x"), std::wstring(L"y")), L"y, x");
}

TEST(FormatTest, TextWithoutPlaceholdersIsItself) {
    EXPECT_EQ(Format(L"CMYK (32-bit)"), L"CMYK (32-bit)");
    EXPECT_EQ(Format(L""), L"");
}

TEST(FormatTest, UnusedArgumentsAreIgnored) {
    EXPECT_EQ(Format(L"%d", 1, 2), L"1");
    EXPECT_EQ(Format(L"%2$d", 1, 2), L"2");
}

TEST(FormatTest, TextNotFittingItsArgumentsIsLeftUnformatted) {
    const std::wstring name = L"Layer 1";
    const struct {
        // The text is kept beside its formatted result, and the two must be equal: a wrong type, a
        // missing argument, an unsupported conversion or mixed numbering leaves the text as it
        // stands.
        const wchar_t* text;
        std::wstring result;
    } cases[] = {
        {L"%d and %d", Format(L"%d and %d", 1)},
        {L"%s", Format(L"%s", 5)},
        {L"%d", Format(L"%d", name)},
        {L"%f", Format(L"%f", 5)},
        {L"%d", Format(L"%d", 2.5)},
        {L"%c", Format(L"%c", name)},
        {L"%s", Format(L"%s")},
        {L"%n", Format(L"%n", 1)},
        {L"%p", Format(L"%p", 1)},
        {L"%q", Format(L"%q", 1)},
        {L"50%", Format(L"50%", 1)},
        {L"%3$s", Format(L"%3$s", name, name)},
        {L"%1$s %s", Format(L"%1$s %s", name, name)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.text);
}

TEST(FormatTest, WidthsAndPrecisionsAreBounded) {
    const int bound = Framework::Resources::kMaxFormatWidth;
    // A width equal to the bound is still accepted: the one digit is padded to exactly that many
    // characters.
    EXPECT_EQ(Format(L"%" + std::to_wstring(bound) + L"d", 1).size(), std::size_t(bound));
    EXPECT_EQ(Format(L"%.2f", 1.0), L"1.00");

    // Widths and precisions taken from an argument are refused as well, and the last text shows
    // that one refused placeholder leaves the valid one before it unfilled too.
    const wchar_t* refused[] = {
        L"%200000000d", L"%257d", L"%.257f",  L"%-0300d", L"%0-300d",     L"%.99999999999f",
        L"%*d",         L"%.*f",  L"%1$*2$d", L"%1$300d", L"ok %d %300s",
    };
    for (const wchar_t* text : refused)
        EXPECT_EQ(Format(text, 1, 2), text);
    // A large argument position is not a width: fmt refuses it as a missing argument.
    EXPECT_EQ(Format(L"%300$d", 1), L"%300$d");
}

} // namespace

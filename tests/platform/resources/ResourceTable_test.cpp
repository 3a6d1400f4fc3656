/*
 * Checks the reader that turns a JSON resource table into a language name and a map from GUID keys
 * to wide texts. A good table gives a module; a bad one gives none and fills the caller's error
 * string with a reason. The GUID test covers the form that keys must have.
 */
#include "platform/resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using velor::resources::ReadResourceTable;

TEST(ResourceTableTest, ReadsWideTextsByLowerCaseKey) {
    std::string error;
    // The first key is written in upper case and looked up below in lower case. The escaped pair
    // d83d de00 must join into one code point: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    const auto module = ReadResourceTable(R"({"language": "de", "texts": {
        "E8E3A4E8-A720-437A-AD5E-E063425E785F": "%s × %s",
        "60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Wörter: %d \ud83d\ude00"}})",
                                          error);
    ASSERT_TRUE(module) << error;
    EXPECT_EQ(module->language, L"de");
    EXPECT_EQ(module->texts.size(), 2U);
    EXPECT_EQ(module->texts.at(L"e8e3a4e8-a720-437a-ad5e-e063425e785f"), L"%s × %s");
    EXPECT_EQ(module->texts.at(L"60d7ce35-3622-4d03-bbbb-25d4c29478d1"), L"Wörter: %d \U0001F600");
}

TEST(ResourceTableTest, LanguageIsOptionalAndTextsMayBeEmpty) {
    std::string error;
    const auto module = ReadResourceTable(R"({"texts": {}})", error);
    ASSERT_TRUE(module) << error;
    EXPECT_TRUE(module->language.empty());
    EXPECT_TRUE(module->texts.empty());
}

TEST(ResourceTableTest, MalformedTablesAreRefusedWithAReason) {
    // Among the less obvious cases are an unknown member name, a key one digit short, a key in
    // braces, two keys that become equal once lower-cased, and bytes that are not valid UTF-8.
    const char* tables[] = {
        "",
        "{",
        "[]",
        "\"texts\"",
        R"({"language": "en"})",
        R"({"texts": []})",
        R"({"texts": {}, "language": 5})",
        R"({"texts": {}, "text": {}})",
        R"({"texts": {}, "language": 1E99999})",
        R"({"texts": {"not-a-guid": "x"}})",
        R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d": "x"}})",
        R"({"texts": {"{60d7ce35-3622-4d03-bbbb-25d4c29478d1}": "x"}})",
        R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": 5}})",
        R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": null}})",
        R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "a",
                      "60D7CE35-3622-4D03-BBBB-25D4C29478D1": "b"}})",
        "{\"texts\": {\"60d7ce35-3622-4d03-bbbb-25d4c29478d1\": \"\xff\xfe\"}}",
    };
    for (const char* table : tables) {
        // A fresh string for each table, so that a reason left by the one before cannot satisfy
        // the check below.
        std::string error;
        EXPECT_FALSE(ReadResourceTable(table, error)) << table;
        EXPECT_FALSE(error.empty()) << table;
    }
}

TEST(ResourceTableTest, GuidStringsAreRecognised) {
    // Letter case may be mixed. The refused ones have a letter beyond f as last digit, an x in
    // place of the first hyphen, and no text at all.
    EXPECT_TRUE(velor::resources::IsGuidString(L"7dcdf4a4-267a-11d4-B6B9-009027586C66"));
    EXPECT_FALSE(velor::resources::IsGuidString(L"7dcdf4a4-267a-11d4-b6b9-009027586c6g"));
    EXPECT_FALSE(velor::resources::IsGuidString(L"7dcdf4a4x267a-11d4-b6b9-009027586c66"));
    EXPECT_FALSE(velor::resources::IsGuidString(L""));
}

} // namespace

/*
 * Checks that wide text and raw bytes survive being stored in an XML attribute. A value is
 * escaped, put through a save and reload of a small document, and unescaped, and must come back
 * unchanged. Text and bytes have separate escapes, and a malformed one makes the decoder return
 * nullopt instead of a partial result.
 */
#include "platform/svg/SvgEscapedText.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <optional>
#include <sstream>
#include <string>

using velor::svg::EscapeBytes;
using velor::svg::EscapeText;
using velor::svg::UnescapeBytes;
using velor::svg::UnescapeText;

namespace {

// The text as an attribute of a saved and reloaded document: what a file gives back.
std::string ThroughXml(const std::string& value) {
    pugi::xml_document doc;
    // c_str() ends at the first NUL, so a NUL in the input survives only if the escaper has
    // already replaced it.
    doc.append_child("e").append_attribute("v") = value.c_str();
    std::ostringstream out;
    doc.save(out);
    pugi::xml_document again;
    EXPECT_TRUE(again.load_string(out.str().c_str()));
    return again.child("e").attribute("v").value();
}

// The inputs include what XML would alter or reject when written raw: carriage returns, NUL,
// surrogate values and numbers past 0x10FFFF.
TEST(SvgEscapedText, WideTextComesBackThroughAFile) {
    for (const std::wstring& text : {
             std::wstring(L"Gaussian Blur"),
             std::wstring(L""),
             std::wstring(L"a\\b\\\\u{41}"),
             std::wstring(L"line\nbreak\r\ttab  two spaces "),
             std::wstring(L"<&\"'>"),
             std::wstring(L"\u00e9\u4e2d\U0001F600"),
             std::wstring(1, L'\0') + L"nul",
             std::wstring{static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDFFF)},
             std::wstring{static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)},
             std::wstring{L'\x7f', L'\x85', L'\xFFFE', L'\xFFFF'},
         }) {
        const std::string escaped = EscapeText(text);
        EXPECT_EQ(UnescapeText(ThroughXml(escaped)), text) << escaped;
    }
}

TEST(SvgEscapedText, BytesComeBackThroughAFile) {
    for (const std::string& bytes : {std::string("plain"), std::string("\xff\xfe\x80 not utf-8"),
                                     std::string("a\\b\n"), std::string(3, '\0')}) {
        const std::string escaped = EscapeBytes(bytes);
        EXPECT_EQ(UnescapeBytes(ThroughXml(escaped)), bytes) << escaped;
    }
}

TEST(SvgEscapedText, MalformedEscapesAreRefused) {
    for (const char* text : {"\\", "a\\", "\\u", "\\u{", "\\u{}", "\\u{12", "\\u{xyz}",
                             "\\u{123456789}", "\\x{41}", "\\n"})
        EXPECT_EQ(UnescapeText(text), std::nullopt) << text;
    for (const char* text : {"\\", "\\x{100}", "\\u{41}", "\\x{-1}", "\\x41"})
        EXPECT_EQ(UnescapeBytes(text), std::nullopt) << text;
}

} // namespace

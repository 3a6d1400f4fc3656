/*
 * Checks that GUID text is read in either letter case, bare or in a pair of braces, from wide and
 * narrow strings, and printed in lower case without braces.
 */
#include "host/utils/Guid.h"

#include <gtest/gtest.h>

namespace {

TEST(Guid, ParsesBothCasesWithOrWithoutBraces) {
    const auto lower = VlrUtils::Guid::Parse(L"7dcdf4a4-267a-11d4-b6b9-009027586c66");
    EXPECT_FALSE(lower.IsEmpty());
    EXPECT_EQ(lower, VlrUtils::Guid::Parse(L"{7DCDF4A4-267A-11D4-B6B9-009027586C66}"));
    EXPECT_EQ(lower, VlrUtils::Guid::Parse("7DCDF4A4-267A-11D4-B6B9-009027586C66"));
    EXPECT_EQ(lower.ToString(), L"7dcdf4a4-267a-11d4-b6b9-009027586c66");
}

TEST(Guid, InvalidTextGivesTheEmptyGuid) {
    // One digit short, one too many, a wrong separator, a letter that is no hex digit, an unclosed
    // brace and round brackets are all refused.
    for (const wchar_t* text :
         {L"", L"7dcdf4a4-267a-11d4-b6b9-009027586c6", L"7dcdf4a4-267a-11d4-b6b9-009027586c667",
          L"7dcdf4a4_267a-11d4-b6b9-009027586c66", L"7dcdf4a4-267a-11d4-b6b9-00902758gc66",
          L"{7dcdf4a4-267a-11d4-b6b9-009027586c66", L"(7dcdf4a4-267a-11d4-b6b9-009027586c66)"}) {
        const auto guid = VlrUtils::Guid::Parse(text);
        EXPECT_TRUE(guid.IsEmpty()) << text;
        EXPECT_EQ(guid.ToString(), L"") << text;
    }
}

} // namespace

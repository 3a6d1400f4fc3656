/*
 * Covers the entries that fill a placeholder and the list that carries them. An entry is built
 * from a command ID with its texts and flags, or from a GUID alone, and AppendTo writes it as an
 * itemData element under a given node. The list is a handle to a shared sequence, so copies see
 * each other's additions, while equality compares contents.
 */
#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/xml/WXmlDoc.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WCmnUI_PlaceholderContentData, WritesAnItemDataElement) {
    WXmlDoc doc;
    const WXmlNode root = doc.CreateNode(L"placeholderData", nullptr);
    // The three flags are, in order, separator, checked and enabled. They are easy to swap, since
    // the compiler accepts them in any order.
    WCmnUI_PlaceholderContentData style(4, L"Rouge \u00e9", false, false, true, L"Rouge \u00e9",
                                        WCmnUI_Guid(), L"Rouge \u00e9");
    style.SetType(L"statusText");
    style.AppendTo(root);
    WCmnUI_PlaceholderContentData(WCmnUI_Guid(L"266435b4-6e53-460f-9fa7-f45be187d400"))
        .AppendTo(root);
    WCmnUI_PlaceholderContentData(0, L"", true, true, false, L"", WCmnUI_Guid(), L"")
        .AppendTo(root);
    // Empty texts, empty GUIDs and false flags are left out, but enable is written either way. A
    // command ID of 0 is written as a real ID; an entry made from a GUID has none.
    EXPECT_EQ(root.GetXml(),
              L"<placeholderData>"
              L"<itemData type=\"statusText\" text=\"Rouge \u00e9\" styleName=\"Rouge \u00e9\" "
              L"enable=\"true\" icon=\"Rouge \u00e9\" placeholderCommandID=\"4\"/>"
              L"<itemData enable=\"true\" guid=\"266435b4-6e53-460f-9fa7-f45be187d400\"/>"
              L"<itemData enable=\"false\" placeholderCommandID=\"0\" checked=\"true\" "
              L"separator=\"true\"/>"
              L"</placeholderData>");
    // A null parent gives a null node back and no exception.
    EXPECT_TRUE(WCmnUI_PlaceholderContentData().AppendTo(WXmlNode()).IsNull());
}

TEST(WCmnUI_PlaceholderContentData, KeepsWhatItWasMadeWith) {
    const WCmnUI_Guid guid(L"266435b4-6e53-460f-9fa7-f45be187d400");
    const WCmnUI_PlaceholderContentData byGuid(guid);
    EXPECT_EQ(byGuid.GetGuid(), guid);
    EXPECT_FALSE(byGuid.GetCommandId().has_value());
    EXPECT_TRUE(byGuid.IsEnabled());

    const WCmnUI_PlaceholderContentData full(19, L"More", true, false, true, L"icon", guid,
                                             L"style");
    EXPECT_EQ(full.GetCommandId(), 19);
    EXPECT_EQ(full.GetText(), L"More");
    EXPECT_EQ(full.GetIcon(), L"icon");
    EXPECT_EQ(full.GetStyleName(), L"style");
    EXPECT_TRUE(full.IsSeparator());
    EXPECT_FALSE(full.IsChecked());
    EXPECT_NE(full, byGuid);
}

TEST(WCmnUI_BaseList, CopiesShareOneOrderedSequence) {
    WCmnUI_BaseList<WCmnUI_PlaceholderContentData> list;
    // Copied while the list is still empty, so the entries found through it later prove that the
    // sequence is shared.
    const WCmnUI_BaseList<WCmnUI_PlaceholderContentData> handedOut = list;
    list.Add(WCmnUI_PlaceholderContentData(WCmnUI_Guid(L"266435b4-6e53-460f-9fa7-f45be187d400")));
    list.Add(WCmnUI_PlaceholderContentData(1, L"a", false, false, true, L"a", WCmnUI_Guid(), L""));
    list.Add(WCmnUI_PlaceholderContentData(2, L"b", false, false, true, L"b", WCmnUI_Guid(), L""));

    ASSERT_EQ(handedOut.GetCount(), 3u);
    EXPECT_TRUE(handedOut.SharesWith(list));
    EXPECT_EQ(handedOut.GetAt(2).GetText(), L"b");
    EXPECT_THROW(handedOut.GetAt(3), std::out_of_range);
    int expected = 1;
    // Starts at the second entry because the first was made from a GUID and has no command ID; the
    // others carry 1 and 2.
    for (auto it = ++handedOut.begin(); it != handedOut.end(); ++it)
        EXPECT_EQ(it->GetCommandId(), expected++);

    // A moved list is shared, never emptied.
    WCmnUI_BaseList<WCmnUI_PlaceholderContentData> moved = std::move(list);
    EXPECT_EQ(list.GetCount(), 3u); // NOLINT(bugprone-use-after-move): moves copy the handle

    WCmnUI_BaseList<WCmnUI_PlaceholderContentData> separate;
    EXPECT_NE(separate, handedOut);
    for (const auto& entry : handedOut)
        separate.Add(entry);
    // Equal by content although the two lists hold separate sequences.
    EXPECT_EQ(separate, handedOut);
    EXPECT_FALSE(separate.SharesWith(handedOut));
    separate.RemoveAll();
    EXPECT_TRUE(separate.IsEmpty());
    // Clearing the separate list must not reach the shared one.
    EXPECT_EQ(handedOut.GetCount(), 3u);
}

} // namespace

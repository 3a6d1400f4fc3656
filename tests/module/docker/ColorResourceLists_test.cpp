/*
 * Checks how a document's colour styles are split between a short list and an overflow fragment.
 * The short list begins with a fixed panel entry and holds up to 18 styles; with more than that it
 * shows nine and an entry for the rest. Building it also writes the limit and the count, and that
 * limit tells the overflow builder where to start, so the short list has to be built first. Both
 * builders add to one image list.
 */
#include "docker/ColorResourceLists.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/resources/Resources.h"
#include "platform/document/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::wstring_view kPanelEntry = L"266435b4-6e53-460f-9fa7-f45be187d400";

// A document whose colour styles are defined in the reverse of their name order, so that a
// style's index in the sheet and its place in the map differ.
struct ColorLists : ::testing::Test {
    void SetUp() override {
        IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll");
    }
    // Counts down, so the style called Name(i) gets the sheet index count - 1 - i. With 18 styles
    // "c00" has index 17 and "C17" has index 0.
    void Define(int count) {
        for (int i = count - 1; i >= 0; --i)
            document.ColorStyles().SetColorStyle(Name(i),
                                                 {CLR_MODEL::RGB, {std::uint8_t(i), 0, 0, 0}});
    }
    // Names whose case does not follow their order: "c00", "C01", "c02", ...
    static std::wstring Name(int i) {
        // Adding 100 and dropping the first digit pads to two places: 5 gives "105", then "05",
        // then "C05". Names are distinct up to 99; 100 would give "c00" again.
        std::wstring name = (i % 2 ? L"C" : L"c") + std::to_wstring(100 + i).substr(1);
        return name;
    }

    velor::Document document{L"colours"};
    Framework::ImageList images{new Framework::ImageListBase(0)};
    // Both start at -1, a value no test expects, so a builder that failed to write them would be
    // noticed.
    std::int32_t limit = -1;
    std::int32_t count = -1;
    WXmlDoc layout;
};

// The largest number of styles that still fits without an overflow entry.
TEST_F(ColorLists, EighteenStylesAreAllListed) {
    Define(18);
    const auto list = BuildColorResourceList(&document, images, limit, count);
    EXPECT_EQ(limit, 18);
    EXPECT_EQ(count, 18);
    // The panel entry and 18 styles, with nothing after them.
    ASSERT_EQ(list.GetCount(), 19u);
    EXPECT_EQ(list.GetAt(0), WCmnUI_PlaceholderContentData(WCmnUI_Guid(kPanelEntry)));
    for (int i = 0; i < 18; ++i) {
        // Skips the panel entry at place 0. The entries follow name order while their command ids
        // are sheet indexes, hence 17 - i below.
        const auto& entry = list.GetAt(static_cast<std::size_t>(i) + 1);
        EXPECT_EQ(entry, WCmnUI_PlaceholderContentData(17 - i, Name(i), false, false, true, Name(i),
                                                       WCmnUI_Guid(), L""))
            << i;
        EXPECT_TRUE(images->ItemExists(Name(i)));
    }
    // One image for each style; the panel entry adds none.
    EXPECT_EQ(images->GetCount(), 18u);
    const WXmlNode more = BuildMoreColorResourcesListContent(&document, layout, images, limit);
    EXPECT_EQ(more.GetXml(), L"<placeholderData/>");
}

// One style more does not just push out the last one: the limit drops from 18 to 9, so ten styles
// move to the overflow.
TEST_F(ColorLists, NineteenStylesListNineAndAnEntryForTheRest) {
    Define(19);
    const auto list = BuildColorResourceList(&document, images, limit, count);
    EXPECT_EQ(limit, 9);
    EXPECT_EQ(count, 19);
    ASSERT_EQ(list.GetCount(), 11u);
    EXPECT_EQ(list.GetAt(1).GetCommandId(), 18); // "c00" was defined last
    EXPECT_EQ(list.GetAt(9).GetText(), Name(8));
    const std::wstring more =
        Framework::Resources::GetString(L"d149b464-2d1b-421b-9528-f89d4971ae88");
    EXPECT_FALSE(more.empty());
    // The command id 19 equals the number of styles and lies one past the last sheet index, 18, so
    // it cannot be taken for a style's own id.
    EXPECT_EQ(list.GetAt(10), WCmnUI_PlaceholderContentData(19, more, false, false, true, more,
                                                            WCmnUI_Guid(), L""));
    // Images are made as styles get listed: nine now, and the other ten once the overflow is
    // built.
    EXPECT_EQ(images->GetCount(), 9u);

    const WXmlNode rest = BuildMoreColorResourcesListContent(&document, layout, images, limit);
    EXPECT_EQ(rest.GetName(), L"placeholderData");
    const auto items = rest.GetChildren();
    ASSERT_EQ(items.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const WXmlNode& item = items[static_cast<std::size_t>(i)];
        const std::wstring name = Name(9 + i);
        EXPECT_EQ(item.GetAttributeNames(),
                  (std::vector<std::wstring>{L"type", L"text", L"styleName", L"enable", L"guid",
                                             L"icon", L"placeholderCommandID"}));
        EXPECT_EQ(item.Attribute(L"@type").GetString(), L"statusText");
        for (const wchar_t* attribute : {L"@text", L"@styleName", L"@guid", L"@icon"})
            EXPECT_EQ(item.Attribute(attribute).GetString(), name) << attribute;
        EXPECT_EQ(item.Attribute(L"@enable").GetString(), L"true");
        // The place in the map, not the sheet's index (which would be 9 - i).
        EXPECT_EQ(item.Attribute(L"@placeholderCommandID").GetInt(-1), 9 + i);
    }
    EXPECT_EQ(images->GetCount(), 19u);
}

TEST_F(ColorLists, TheOverflowUsesTheLimitOfTheLastRead) {
    Define(19);
    // Before any read of the short list the limit is 18: one style beyond it.
    EXPECT_EQ(BuildMoreColorResourcesListContent(&document, layout, images, 18).GetChildCount(),
              1u);
    // Called for what it writes to the limit, 9 with these 19 styles; the list itself is not
    // needed.
    BuildColorResourceList(&document, images, limit, count);
    EXPECT_EQ(BuildMoreColorResourcesListContent(&document, layout, images, limit).GetChildCount(),
              10u);
}

TEST_F(ColorLists, WithoutADocumentOnlyThePanelEntry) {
    // Leftovers as from an earlier read of 30 styles. Without a document they must be replaced by
    // 18 and 0, not kept.
    limit = 9;
    count = 30;
    const auto list = BuildColorResourceList(nullptr, images, limit, count);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetAt(0).GetGuid().GetString(), kPanelEntry);
    EXPECT_EQ(limit, 18);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(BuildMoreColorResourcesListContent(nullptr, layout, images, 0).GetXml(),
              L"<placeholderData/>");
    EXPECT_EQ(images->GetCount(), 0u);
}

} // namespace

// The table of object kinds: every kind with a panel is complete and distinct, and it is found by
// GUID value however the key is written.
#include "docker/ObjectKinds.h"
#include "docker/PanelTables.h"
#include "platform/layout/PanelResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>

namespace {

using ObjectKinds::ObjectKind;

std::wstring Upper(std::wstring_view text) {
    std::wstring upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return upper;
}
std::wstring Lower(std::wstring_view text) {
    std::wstring lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return lower;
}

// Gathers parsed keys in one set: first the button and reference of the shared style panels, then
// the panel and button of each row. Two keys that differ only in case therefore still count as a
// repeat.
TEST(ObjectKindTable, EveryPanelIsItsOwnAndHasTheFrameworksTexts) {
    std::set<VlrUtils::Guid> seen;
    for (const PanelTables::Panel* style :
         {&PanelTables::Outline, &PanelTables::Fill, &PanelTables::Transparency,
          &PanelTables::Effects, &PanelTables::Halo, &PanelTables::Character,
          &PanelTables::Paragraph, &PanelTables::Frame, &PanelTables::Summary}) {
        // The result of these inserts is not checked, so a key shared by two style panels passes
        // here; they only reserve the values against the rows below.
        seen.insert(VlrUtils::Guid::Parse(style->button));
        seen.insert(VlrUtils::Guid::Parse(style->reference));
    }
    std::size_t panels = 0;
    for (const ObjectKind& kind : ObjectKinds::Kinds()) {
        const std::string row(kind.name);
        if (kind.rule == ObjectKinds::PanelRule::ToolsOwn) {
            // The tool names the panel; the row must not.
            EXPECT_TRUE(kind.panel.empty() && kind.button.empty()) << row;
            continue;
        }
        // A kind without a panel of its own has no button either, and cannot prefer its panel.
        EXPECT_EQ(kind.panel.empty(), kind.button.empty()) << row;
        // By the check above, the button is empty here as well. A row that preferred its own panel
        // would name a tab it does not have.
        if (kind.panel.empty()) {
            EXPECT_NE(kind.tab, ObjectKinds::Tab::OwnPanel) << row;
            continue;
        }
        ++panels;
        for (std::wstring_view key : {kind.panel, kind.button}) {
            const VlrUtils::Guid value = VlrUtils::Guid::Parse(key);
            EXPECT_FALSE(value.IsEmpty()) << row;
            // insert gives false when the value is already there, be it from a style panel,
            // another row or the other key of this row.
            EXPECT_TRUE(seen.insert(value).second) << row << ": a key used twice";
            EXPECT_NE(velor::layout::FindPanelResource(key), nullptr) << row << ": no texts";
        }
    }
    // A table without a single panel would skip the key checks above and pass; this makes it fail.
    EXPECT_GT(panels, 0u);
}

TEST(ObjectKindTable, PanelsAndToolsAreFoundByValue) {
    std::size_t tools = 0;
    for (const ObjectKind& kind : ObjectKinds::Kinds()) {
        const std::string row(kind.name);
        if (!kind.panel.empty()) {
            for (const std::wstring& written :
                 {std::wstring(kind.panel), Upper(kind.panel), L"{" + Upper(kind.panel) + L"}"}) {
                // Compared by address: the lookup must return the row of the table itself, not an
                // equal copy. If two rows shared a panel, one of them would fail here.
                EXPECT_EQ(ObjectKinds::KindOfPanel(VlrUtils::Guid::Parse(written)), &kind) << row;
            }
        }
        for (std::wstring_view tool : kind.tools) {
            if (tool.empty())
                continue;
            ++tools;
            for (const std::wstring& written : {Lower(tool), Upper(tool)}) {
                EXPECT_EQ(ObjectKinds::KindOfTool(VlrUtils::Guid::Parse(written)), &kind) << row;
            }
        }
    }
    EXPECT_GT(tools, 0u);
    // The empty GUID must find nothing, even where a row has no panel or an empty tool entry.
    EXPECT_EQ(ObjectKinds::KindOfPanel(VlrUtils::Guid()), nullptr);
    EXPECT_EQ(ObjectKinds::KindOfTool(VlrUtils::Guid()), nullptr);
    EXPECT_EQ(ObjectKinds::KindOfPanel(
                  VlrUtils::Guid::Parse(L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38")), // a tool's
              nullptr);
}

} // namespace

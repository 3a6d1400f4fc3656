// The panel a tool brings is matched to the object type by GUID value: the tool's keys come from
// the drawing as written, in either case, with or without braces.
#include "DockerFixture.h"

#include "docker/PanelLayout.h"
#include "docker/SelectionClassification.h"
#include "host/xml/WXmlDoc.h"

#include <algorithm>

namespace docker_test {
namespace {

using Refs = std::vector<std::wstring>;

// Tools whose panel keys are written in upper case, in braces, and (for the same panel as the
// upper-case one) in lower case; the blend tool replaced by one that writes its keys in upper case.
const std::string kTools = R"(, "tools": [
  {"name": "upper", "state": "aaaaaaaa-0000-0000-0000-000000000001",
   "objectTypeKey": "CCCCCCCC-0000-0000-0000-000000000001",
   "buttonKey": "DDDDDDDD-0000-0000-0000-000000000001"},
  {"name": "lower", "state": "aaaaaaaa-0000-0000-0000-000000000002",
   "objectTypeKey": "cccccccc-0000-0000-0000-000000000001",
   "buttonKey": "dddddddd-0000-0000-0000-000000000001"},
  {"name": "braced", "state": "aaaaaaaa-0000-0000-0000-000000000003",
   "objectTypeKey": "{cccccccc-0000-0000-0000-000000000002}",
   "buttonKey": "dddddddd-0000-0000-0000-000000000002"},
  {"name": "blend", "state": "0b3c5e7a-4a51-4d0e-9a36-2f4ad8d7c101",
   "objectTypeKey": "3F0E6A2C-8D41-4B7A-9C55-1E2F7A9B0C38",
   "buttonKey": "7C2D9E14-5B63-4F08-A1D7-6E3B2C4F9A51", "represents": [38]}])";

std::size_t CountOf(const Refs& refs, const std::wstring& ref) {
    return static_cast<std::size_t>(std::count(refs.begin(), refs.end(), ref));
}

TEST_F(DockerFixture, ToolKeysInAnyCaseBringTheToolsPanel) {
    OpenDocker();
    Open(Drawing(R"([{"id": "b", "kind": "blend"}])", "[]", kTools));
    struct Case {
        const char* tool;
        std::vector<std::string> selection;
        std::wstring panel, button;
    };
    for (const Case& c : {
             Case{"upper",
                  {},
                  L"cccccccc-0000-0000-0000-000000000001",
                  L"DDDDDDDD-0000-0000-0000-000000000001"},
             Case{"braced",
                  {},
                  L"cccccccc-0000-0000-0000-000000000002",
                  L"dddddddd-0000-0000-0000-000000000002"},
             // An object the tool made, its panel found through the tool that represents it.
             Case{"pick",
                  {"b"},
                  L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38",
                  L"7C2D9E14-5B63-4F08-A1D7-6E3B2C4F9A51"},
         }) {
        Select({});
        editor->SetActiveTool(c.tool);
        Select(c.selection);
        EXPECT_EQ(Guid(L"SelectedObjectType"), c.panel) << c.tool;
        EXPECT_EQ(CountOf(Panels(), c.panel), 1u) << c.tool;
        EXPECT_EQ(CountOf(Buttons(), c.button), 1u) << c.tool;
    }
}

TEST_F(DockerFixture, AChangeOfCaseAloneKeepsTheToolsPanel) {
    OpenDocker();
    Open(Drawing("[]", "[]", kTools));
    const std::wstring panel = L"cccccccc-0000-0000-0000-000000000001";
    editor->SetActiveTool("upper");
    ASSERT_EQ(CountOf(Panels(), panel), 1u);
    // The same panel, written in lower case: nothing the docker shows changes.
    announced.clear();
    editor->SetActiveTool("lower");
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(CountOf(Panels(), panel), 1u);
    editor->SetActiveTool("upper");
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(CountOf(Panels(), panel), 1u);
}

// The layout builder alone, from classifications made by hand.
TEST(PanelLayoutOfAClassification, ToolsPanelOnlyForItsTypeAndNeverOverAKindsPanel) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<layout/>"));
    const std::wstring tool = L"cccccccc-0000-0000-0000-000000000001";
    const std::wstring table = L"92097402-9fdb-9aac-4db6-c6defb61b009";
    const std::wstring tableButton = L"dc2fcf49-a70b-1283-4ae5-1e314adcc698";
    struct Case {
        std::wstring type;
        std::wstring toolReference;
        Refs panels, buttons;
    };
    for (const Case& c : {
             Case{tool, L"CCCCCCCC-0000-0000-0000-000000000001", {tool}, {L"tool-button"}},
             Case{tool, L"{cccccccc-0000-0000-0000-000000000001}", {tool}, {L"tool-button"}},
             // A tool of another panel adds nothing.
             Case{tool, L"cccccccc-0000-0000-0000-000000000009", {}, {}},
             // The table's own panel once, with its own button, whatever the tool says.
             Case{table, L"92097402-9FDB-9AAC-4DB6-C6DEFB61B009", {table}, {tableButton}},
         }) {
        SelectionClassification classification;
        classification.hasDocument = true;
        classification.objectType = WCmnUI_Guid(c.type);
        classification.toolPanel = ToolPanel{L"tool-button", WCmnUI_Guid(c.toolReference)};
        const PanelLayout layout = BuildPanelLayout(doc, classification);
        EXPECT_EQ(DockerFixture::References(layout.panels.Node()), c.panels) << c.toolReference;
        EXPECT_EQ(DockerFixture::References(layout.buttonBar.Node()), c.buttons) << c.toolReference;
    }
}

} // namespace
} // namespace docker_test

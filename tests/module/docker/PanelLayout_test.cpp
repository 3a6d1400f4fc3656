/*
 * Checks the two XML fragments the docker publishes, the property panels and the button bar, along
 * with the object type and preferred tab that go with them. Each test opens the docker first, then
 * feeds it a drawing, a selection or a tool, and reads the result back through the fixture. Some
 * tests compare only the lists of panel and button references, in order or by count; others go
 * into the nodes for attributes, docking and identity.
 */
#include "DockerFixture.h"

namespace docker_test {
namespace {

using Refs = std::vector<std::wstring>;

// These are compared as text, not as GUID values, so they have to match the fragments exactly:
// lower case and no braces.
const std::wstring Outline = L"406b0f07-6651-2db8-4b15-50a128853852";
const std::wstring Fill = L"0fc6d5d0-e499-2aab-40e8-3f133b10d675";
const std::wstring Transparency = L"11a2f082-88bc-9b8b-4844-8df12d74f7fc";
const std::wstring Halo = L"1c0932fb-cd18-2d8f-41ef-b723f1b53d34";
const std::wstring Summary = L"082cbabd-c559-97ac-4f18-690d99ef7c2a";
const std::wstring Ellipse = L"1a941f4a-2add-69bd-47f2-56194480846d";

// The panel of the kind itself comes after the style panels and before the summary. The preferred
// tab is still the outline, although the object type is the ellipse.
TEST_F(DockerFixture, OneEllipseShowsItsFivePanelsAndButtonsInOrder) {
    OpenDocker();
    Open(Drawing(
        R"([{"id": "e", "kind": "ellipse", "categories": ["fill", "outline", "transparency"]}])",
        R"(["e"])"));
    EXPECT_EQ(
        Buttons(),
        (Refs{L"1b78c222-4aaf-39af-45b1-6ea44c2ee7da", L"24cd4c78-0be6-3eb9-4d15-6162c24ef0f1",
              L"c6c9ecb9-3b3f-4a9f-49a9-6e1b38f187a5", L"75432bb2-22d4-9b97-43bb-d287adba6900",
              L"a7b155ab-a580-bc9b-47ad-04e5974934b4"}));
    EXPECT_EQ(Panels(), (Refs{Outline, Fill, Transparency, Ellipse, Summary}));
    EXPECT_EQ(Guid(L"SelectedObjectType"), Ellipse);
    EXPECT_EQ(Guid(L"PreferredTab"), Outline);
}

TEST_F(DockerFixture, FragmentsCarryTheirAttributesAndDocking) {
    OpenDocker();
    // The container is there even with nothing to show, so its attributes can be checked while it
    // has no children.
    Raise(L"SelectionChange"); // no document: no panels at all
    const WXmlNode panels = Read(L"ObjectPropertyPanels").Get<WXmlNode>();
    ASSERT_EQ(panels.GetChildCount(), 1u);
    const WXmlNode container = panels.GetChildren()[0];
    EXPECT_EQ(container.GetChildCount(), 0u);
    EXPECT_EQ(container.Attribute(L"@guid").GetString(), L"be09245d-2df6-c3b2-4621-145d2211fb97");
    EXPECT_EQ(container.Attribute(L"@dock").GetString(), L"fill");
    EXPECT_EQ(container.Attribute(L"@minItemWidth").GetInt(), 235);
    EXPECT_EQ(container.Attribute(L"@vertScrollable").GetString(), L"true");
    // The binding expressions are expected as written, not evaluated: the fragment carries them as
    // plain attribute text.
    EXPECT_EQ(container.Attribute(L"@disableNoScroll").GetString(),
              L"*Not(*Bind(DataSource=ObjectPropertiesDS;Path=CollapseMode))");
    EXPECT_EQ(container.Attribute(L"@scrollTo").GetString(),
              L"*Bind(DataSource=ObjectPropertiesDS;Path=ScrollTo;BindType=TwoWay))");
    EXPECT_EQ(container.Attribute(L"@collapseMode").GetString(),
              L"*If(*Bind(DataSource=ObjectPropertiesDS;Path=CollapseMode),'autohide','none')");
    EXPECT_EQ(container.Attribute(L"@preferredItem").GetString(),
              L"*Bind(DataSource=ObjectPropertiesDS;Path=PreferredTab))");
    const WXmlNode bar = Read(L"AutoScrollButtonBar").Get<WXmlNode>().GetChildren()[0];
    EXPECT_EQ(bar.Attribute(L"@backgroundColour").GetString(), L"shadowed");
    EXPECT_EQ(bar.GetChildCount(), 0u);

    Open(Drawing(R"([{"id": "e", "kind": "ellipse"}])", R"(["e"])"));
    const auto items = Read(L"AutoScrollButtonBar").Get<WXmlNode>().GetChildren()[0].GetChildren();
    ASSERT_FALSE(items.empty());
    // Buttons line up from the left in the bar, while the panels below stack from the top.
    EXPECT_EQ(items[0].Attribute(L"@dock").GetString(), L"left");
    const auto sections =
        Read(L"ObjectPropertyPanels").Get<WXmlNode>().GetChildren()[0].GetChildren();
    EXPECT_EQ(sections[0].Attribute(L"@dock").GetString(), L"top");
}

TEST_F(DockerFixture, HaloPanelOnlyWhileTheFeatureIsOn) {
    for (bool enabled : {true, false}) {
        // The feature is switched before the docker opens and the drawing is loaded, so that both
        // see the new setting; closing the drawing lets the next pass start afresh.
        velor::features::SetFeatureEnabled(L"HaloUI", enabled);
        OpenDocker();
        Open(Drawing(R"([{"id": "r", "kind": "rectangle"}])", R"(["r"])"));
        const Refs panels = Panels();
        EXPECT_EQ(std::count(panels.begin(), panels.end(), Halo), enabled ? 1 : 0) << enabled;
        editor->Close();
    }
}

TEST_F(DockerFixture, NothingSelectedWithAToolOfItsOwnPanelAddsTheToolPanel) {
    OpenDocker();
    Open(Drawing("[]", "[]", R"(, "document": {"tool": "blend"})"));
    const Refs panels = Panels();
    ASSERT_FALSE(panels.empty());
    // With nothing selected, the panel and button of the active tool come last, after whatever
    // else is shown.
    EXPECT_EQ(panels.back(), L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38");
    EXPECT_EQ(Buttons().back(), L"7c2d9e14-5b63-4f08-a1d7-6e3b2c4f9a51");
}

TEST_F(DockerFixture, ToolPanelNeverRepeatsAnObjectPanel) {
    OpenDocker();
    // The table tool's key is also an object-specific panel; the ellipse key is never a tool panel.
    Open(Drawing(
        "[]", "[]",
        R"(, "document": {"tool": "table"}, "tools": [{"name": "oval", "state": "aaaaaaaa-0000-0000-0000-000000000001", "objectTypeKey": "1a941f4a-2add-69bd-47f2-56194480846d", "buttonKey": "bbbbbbbb-0000-0000-0000-000000000001"}])"));
    Refs panels = Panels();
    EXPECT_EQ(std::count(panels.begin(), panels.end(), L"92097402-9fdb-9aac-4db6-c6defb61b009"), 1);
    // Only the tool changes here; the drawing stays open and the panels must follow.
    editor->SetActiveTool("oval");
    panels = Panels();
    EXPECT_EQ(std::count(panels.begin(), panels.end(), Ellipse), 1);
    // The one ellipse panel is the kind's own. Had the tool's panel been used, the button key
    // given with the tool would turn up here.
    const Refs buttons = Buttons();
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), L"bbbbbbbb-0000-0000-0000-000000000001"),
              0);
}

TEST_F(DockerFixture, PanelsAreCopiesAndTheButtonBarIsTheNodeItself) {
    OpenDocker();
    Open(Drawing(R"([{"id": "e", "kind": "ellipse"}])", R"(["e"])"));
    WXmlNode first = Read(L"ObjectPropertyPanels").Get<WXmlNode>();
    WXmlNode second = Read(L"ObjectPropertyPanels").Get<WXmlNode>();
    // Both reads have the same content, so the comparison tells nodes apart by identity. Emptying
    // the first must leave the container in the second, whereas two reads of the button bar give
    // one shared node.
    EXPECT_FALSE(first == second);
    first.RemoveAllChildren();
    EXPECT_EQ(second.GetChildCount(), 1u);
    EXPECT_TRUE(Read(L"AutoScrollButtonBar").Get<WXmlNode>() ==
                Read(L"AutoScrollButtonBar").Get<WXmlNode>());
}

} // namespace
} // namespace docker_test

/*
 * Exercises the handles that build and search layout fragments in XML. An XmlContainer wraps a
 * node; its Create calls append a child element and return a handle to it, through which
 * attributes are then set. Handles refer to nodes and do not copy them, so a change made through
 * one is visible through the parent. A handle on a null node stays harmless: creating, docking and
 * finding on it give invalid results.
 */
#include "host/framework/XmlContainer.h"
#include "host/xml/WXmlDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two panels and their buttons, the way a docker lays them out.
std::wstring BuildLayout(const WXmlDoc& doc, const std::vector<std::wstring>& panels) {
    // Created with a null parent, the fragment stays detached, so the document's own tree does not
    // change.
    XmlContainer buttonBar(doc.CreateNode(L"uiConfigData", nullptr));
    XmlContainer panelsLayout(doc.CreateNode(L"uiConfigData", nullptr));
    XmlContainer bar = buttonBar.CreateContainer();
    bar.Node().Attribute(L"@backgroundColour").SetString(L"shadowed");
    XmlContainer container = panelsLayout.CreateContainer(L"be09245d-2df6-c3b2-4621-145d2211fb97");
    // Attributes are written out in the order they were set, with the GUID first because
    // CreateContainer sets it. Reordering these calls would change the expected text.
    container.dock().SetString(L"fill");
    container.Node().Attribute(L"@minItemWidth").SetInt(235);
    container.Node().Attribute(L"@vertScrollable").SetBool(true);
    for (const std::wstring& panel : panels) {
        // dock with an argument sets the attribute directly; dock without one returns the
        // attribute, to be set or read.
        bar.CreateItemRef(L"button-" + panel).dock(L"left");
        // The empty first argument is the GUID, which is then not written; the panel goes into
        // ref.
        container.CreateContainer({}, panel).dock().SetString(L"top");
    }
    return buttonBar.Node().GetXml() + L"\n" + panelsLayout.Node().GetXml();
}

TEST(XmlContainer, WritesTheLayoutFragment) {
    WXmlDoc doc;
    // Gives the document content of its own, so the last check can show that building fragments
    // leaves it alone.
    ASSERT_TRUE(doc.LoadXml(L"<ObjectPropertiesDS/>"));
    EXPECT_EQ(
        BuildLayout(doc, {L"p1", L"p2"}),
        L"<uiConfigData><container backgroundColour=\"shadowed\">"
        L"<itemRef ref=\"button-p1\" dock=\"left\"/><itemRef ref=\"button-p2\" dock=\"left\"/>"
        L"</container></uiConfigData>\n"
        L"<uiConfigData><container guid=\"be09245d-2df6-c3b2-4621-145d2211fb97\" dock=\"fill\" "
        L"minItemWidth=\"235\" vertScrollable=\"true\">"
        L"<container ref=\"p1\" dock=\"top\"/><container ref=\"p2\" dock=\"top\"/>"
        L"</container></uiConfigData>");
    // The layout document itself is not touched.
    EXPECT_EQ(doc.GetXml(), L"<ObjectPropertiesDS/>");
}

TEST(XmlContainer, SameCallsWriteTheSameFragment) {
    WXmlDoc one;
    WXmlDoc other;
    const std::vector<std::wstring> panels{L"406b0f07-6651-2db8-4b15-50a128853852",
                                           L"082cbabd-c559-97ac-4f18-690d99ef7c2a"};
    EXPECT_EQ(BuildLayout(one, panels), BuildLayout(other, panels));
    // Building twice from one document gives the same text, so no counter or generated ID may slip
    // into a fragment.
    EXPECT_EQ(BuildLayout(one, panels), BuildLayout(one, panels));
    EXPECT_NE(BuildLayout(one, panels), BuildLayout(one, {panels[1], panels[0]}));
}

TEST(XmlContainer, DockReadsWhatWasWritten) {
    WXmlDoc doc;
    XmlContainer root(doc.CreateNode(L"uiConfigData", nullptr));
    XmlContainer nested = root.CreateContainer();
    XmlItemRef ref = nested.CreateItemRef(L"r");
    nested.dock(L"fill");
    ref.dock().SetString(L"left");
    EXPECT_EQ(nested.dock().GetString(), L"fill");
    EXPECT_EQ(ref.dock().GetString(), L"left");
    EXPECT_EQ(ref.GetReference(), L"r");
    // The node's parent is the container it was created through, so the handles share one tree.
    EXPECT_EQ(ref.Node().GetParent(), nested.Node());
}

TEST(XmlContainer, ItemsAreItemDataElements) {
    WXmlDoc doc;
    const WXmlNode root = doc.CreateNode(L"navComposite", nullptr);
    XmlContainer container(root.CreateChild(L"container"));
    // The arguments are reference, GUID and type, and empty ones leave no attribute. The spacer
    // below therefore has a type and nothing else.
    XmlItem toggle =
        container.CreateItem({}, L"fb357014-07a3-4057-86f0-ea078dd79e04", L"checkButton");
    toggle.Node().Attribute(L"@id").SetString(L"visibility");
    container.CreateItem({}, {}, L"spacer");
    container.CreateItem(L"resource", {}, {});
    EXPECT_EQ(
        root.GetXml(),
        L"<navComposite><container>"
        L"<itemData guid=\"fb357014-07a3-4057-86f0-ea078dd79e04\" type=\"checkButton\" "
        L"id=\"visibility\"/>"
        L"<itemData type=\"spacer\"/><itemData ref=\"resource\"/></container></navComposite>");
    // Compares nodes: the path must lead to the very element the handle holds.
    EXPECT_EQ(root.GetNode(WXPath(L"container/itemData[@id='visibility']")), toggle.Node());
    EXPECT_EQ(container.GetItems().size(), 3u);
}

TEST(XmlContainer, FindItemByGuidOrByText) {
    WXmlDoc doc;
    XmlContainer list;
    // Assigning a node binds the handle, which was null until now.
    list = doc.CreateNode(L"container", nullptr);
    for (int i = 0; i < 2; ++i) {
        const WXmlNode row = list.Node().CreateChild(L"itemData");
        row.Attribute(L"@type").SetString(L"statusText");
        // Stores plain numbers as the guid text, so these rows can be found by text such as "1"
        // though they are no real GUIDs.
        row.Attribute(L"@guid").SetInt(i);
    }
    list.CreateItem({}, L"266435B4-6E53-460F-9FA7-F45BE187D400", L"button");
    list.CreateContainer(L"9577e488-e6fe-40fe-9ecb-cf2931c50087");

    const XmlItem second = list.FindItem(L"1");
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(second.Node().Attribute(L"@guid").GetInt(), 1);
    EXPECT_NE(second, list.FindItem(L"0"));
    // Handles are equal when they hold the same node, however they were obtained.
    EXPECT_EQ(second, XmlItem(second.Node()));
    EXPECT_FALSE(list.FindItem(L"2").IsValid());

    // GUIDs compare as GUIDs, whatever their case.
    EXPECT_TRUE(list.FindItem(WCmnUI_Guid(L"266435b4-6e53-460f-9fa7-f45be187d400")).IsValid());
    // Only items are found, and an empty GUID finds nothing.
    EXPECT_FALSE(list.FindItem(WCmnUI_Guid(L"9577e488-e6fe-40fe-9ecb-cf2931c50087")).IsValid());
    EXPECT_FALSE(list.FindItem(WCmnUI_Guid()).IsValid());
    // Empty text finds nothing, just like an empty GUID.
    EXPECT_FALSE(list.FindItem(L"").IsValid());
}

TEST(XmlContainer, OnANullNodeBuildsNothing) {
    XmlContainer none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.CreateContainer(L"g", L"r").IsValid());
    EXPECT_FALSE(none.CreateItemRef(L"r").IsValid());
    EXPECT_FALSE(none.CreateItem({}, L"g", L"t").IsValid());
    // Writing through a null handle is ignored, and the attribute still does not exist afterwards.
    none.dock(L"top");
    EXPECT_FALSE(none.dock().Exists());
    EXPECT_FALSE(none.FindItem(L"0").IsValid());
}

TEST(XmlContainer, RebindingLeavesTheOldFragmentToItsHolders) {
    WXmlDoc doc;
    XmlContainer layout(doc.CreateNode(L"uiConfigData", nullptr));
    layout.CreateItemRef(L"old");
    // Holds the node itself and not the container, so it goes on showing the old fragment after
    // the rebinding.
    const WXmlNode reader = layout.Node();
    // Points the handle at a new node; the element it held before is neither changed nor emptied.
    layout = doc.CreateNode(L"uiConfigData", nullptr);
    layout.CreateItemRef(L"new");
    EXPECT_EQ(reader.GetXml(), L"<uiConfigData><itemRef ref=\"old\"/></uiConfigData>");
    EXPECT_EQ(layout.Node().GetXml(), L"<uiConfigData><itemRef ref=\"new\"/></uiConfigData>");
}

} // namespace

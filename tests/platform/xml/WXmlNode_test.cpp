/*
 * Checks how element handles read and edit the XML tree they point into: creating, moving,
 * removing and cloning nodes, and what a null handle answers. Trees come from Parse, which gives
 * back only a root handle, or from a WXmlDoc that the test keeps. An edit goes in through one
 * handle, and the result is read as the text of the whole tree, so a stray change elsewhere shows
 * too. Other handles are then asked for their parents, which shows that handles share nodes and do
 * not hold copies.
 */
#include "host/xml/WXmlDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The document is destroyed on return, so tests built on this helper also rely on the root handle
// keeping its tree alive. Text that does not load is reported with the text itself, but the test
// goes on.
WXmlNode Parse(const std::wstring& text) {
    WXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml(text)) << text;
    return doc.GetRootNode();
}

std::vector<std::wstring> Names(const std::vector<WXmlNode>& nodes) {
    std::vector<std::wstring> names;
    for (const WXmlNode& n : nodes)
        names.push_back(n.GetName());
    return names;
}

// Calls on a null handle must be harmless: reads give empty results, edits report false, and nodes
// asked of it are null again.
TEST(WXmlNode, NullHandleAnswersEmptyAndEditsNothing) {
    const WXmlNode null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null.IsValid());
    EXPECT_EQ(null.GetName(), L"");
    EXPECT_TRUE(null.GetChildren().empty());
    EXPECT_TRUE(null.CreateChild(L"x").IsNull());
    EXPECT_FALSE(null.AppendChild(Parse(L"<a/>")));
    EXPECT_FALSE(null.Attribute(L"@x").SetString(L"v"));
    EXPECT_TRUE(null.Clone(true).IsNull());
    EXPECT_EQ(null.GetXml(), L"");
    EXPECT_EQ(null, WXmlNode());
}

TEST(WXmlNode, ChildrenAreElementsInDocumentOrder) {
    // The root holds five nodes: text, a, b, a comment and a. The three elements alone count as
    // children, and c is left out because it sits one level down.
    const WXmlNode root = Parse(L"<r>text<a/><b><c/></b><!--x--><a/></r>");
    EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::wstring>{L"a", L"b", L"a"}));
    EXPECT_EQ(root.GetChildCount(), 3u);
    EXPECT_EQ(root.GetText(), L"text");
    const WXmlNode c = root.GetChildren()[1].GetChildren()[0];
    EXPECT_EQ(c.GetParent().GetName(), L"b");
    EXPECT_EQ(c.GetParent().GetParent(), root);
    // The root element is the top as far as handles go: its parent is null, not some node for the
    // document.
    EXPECT_TRUE(root.GetParent().IsNull());
}

TEST(WXmlNode, CreateChildAppendsInOrder) {
    WXmlDoc doc;
    const WXmlNode root = doc.CreateNode(L"navComposite", nullptr);
    const WXmlNode container = root.CreateChild(L"container");
    container.CreateChild(L"itemData").Attribute(L"@id").SetString(L"one");
    // A namespace given at creation is written as an xmlns declaration, ahead of attributes set
    // later.
    container.CreateChild(L"itemData", L"urn:n").Attribute(L"@id").SetString(L"two");
    // A space cannot stand in an element name, so the call gives a null handle. The text compared
    // below shows that nothing was added to the container.
    EXPECT_TRUE(container.CreateChild(L"bad name").IsNull());
    EXPECT_EQ(root.GetXml(), L"<navComposite><container><itemData id=\"one\"/>"
                             L"<itemData xmlns=\"urn:n\" id=\"two\"/></container></navComposite>");
}

TEST(WXmlNode, SetTextReplacesTheText) {
    const WXmlNode n = Parse(L"<a>old<b/></a>");
    // Only the text goes; the child b stays, and the new text takes the old place in front of it.
    // Markup characters are escaped on writing, while GetText gives them back plain.
    n.SetText(L"new & <improved>");
    EXPECT_EQ(n.GetText(), L"new & <improved>");
    EXPECT_EQ(n.GetXml(), L"<a>new &amp; &lt;improved&gt;<b/></a>");
}

TEST(WXmlNode, AppendWithinTheTreeMoves) {
    const WXmlNode root = Parse(L"<r><a><x/></a><b/></r>");
    const WXmlNode x = root.GetChildren()[0].GetChildren()[0];
    const WXmlNode b = root.GetChildren()[1];
    // x already has a parent, so appending has to take it out of a first; otherwise it would show
    // up twice.
    ASSERT_TRUE(b.AppendChild(x));
    EXPECT_EQ(root.GetXml(), L"<r><a/><b><x/></b></r>");
    EXPECT_EQ(x.GetParent(), b);
}

// Putting a node under itself or under one of its descendants would make a cycle cut off from the
// root. A refusal must come before anything is unlinked, so the tree is compared afterwards.
TEST(WXmlNode, AppendRefusesANodeBelowItself) {
    const WXmlNode root = Parse(L"<r><a><x/></a></r>");
    const WXmlNode a = root.GetChildren()[0];
    const WXmlNode x = a.GetChildren()[0];
    EXPECT_FALSE(x.AppendChild(a));
    EXPECT_FALSE(a.AppendChild(a));
    EXPECT_FALSE(x.AppendChild(root));
    EXPECT_EQ(root.GetXml(), L"<r><a><x/></a></r>");
}

TEST(WXmlNode, AppendFromAnotherTreeMovesTheNodeAndItsHandles) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<target/>"));
    const WXmlNode target = doc.GetRootNode();

    WXmlNode made = doc.CreateNode(L"uiConfigData", nullptr);
    // This handle is taken before the move and points below the node that moves, so it checks that
    // the whole subtree keeps its identity and not just the top node.
    const WXmlNode inner = made.CreateChild(L"container");
    ASSERT_TRUE(target.AppendChild(made));
    // Both handles now name the inserted nodes: edits through them show in the target.
    EXPECT_EQ(made.GetParent(), target);
    EXPECT_EQ(inner.GetParent(), made);
    inner.Attribute(L"@dock").SetString(L"fill");
    // Read from the document and not from a handle, to show that the edit made through inner
    // reached the tree the document owns.
    EXPECT_EQ(doc.GetXml(),
              L"<target><uiConfigData><container dock=\"fill\"/></uiConfigData></target>");

    // Taking a node out of another document removes it there.
    const WXmlNode source = Parse(L"<s><moved/><stays/></s>");
    const WXmlNode moved = source.GetChildren()[0];
    ASSERT_TRUE(target.AppendChild(moved));
    EXPECT_EQ(source.GetXml(), L"<s><stays/></s>");
    EXPECT_EQ(moved.GetParent(), target);
}

TEST(WXmlNode, RemovedNodeStaysUsableOnItsOwn) {
    const WXmlNode root = Parse(L"<r><a k=\"1\"><x/></a><b/></r>");
    const WXmlNode a = root.GetChildren()[0];
    // Held across the removal to show that the detached subtree stays whole, with x still under a.
    const WXmlNode x = a.GetChildren()[0];
    ASSERT_TRUE(root.RemoveChild(a));
    EXPECT_EQ(root.GetXml(), L"<r><b/></r>");
    EXPECT_TRUE(a.GetParent().IsNull());
    EXPECT_EQ(x.GetParent(), a);
    EXPECT_EQ(a.GetXml(), L"<a k=\"1\"><x/></a>");
    // ... and can go back in.
    ASSERT_TRUE(root.AppendChild(a));
    // Appending puts the node last, so a comes back after b and not in its former place.
    EXPECT_EQ(root.GetXml(), L"<r><b/><a k=\"1\"><x/></a></r>");
    EXPECT_EQ(x.GetParent().GetParent(), root);
}

// Three nodes that are not direct children are refused: a grandchild, a lookalike from another
// tree and a null handle. The lookalike shows that the match is by node and not by name.
TEST(WXmlNode, RemoveChildOnlyTakesOwnChildren) {
    const WXmlNode root = Parse(L"<r><a><x/></a></r>");
    const WXmlNode x = root.GetChildren()[0].GetChildren()[0];
    EXPECT_FALSE(root.RemoveChild(x));
    EXPECT_FALSE(root.RemoveChild(Parse(L"<a/>")));
    EXPECT_FALSE(root.RemoveChild(WXmlNode()));
    EXPECT_EQ(root.GetXml(), L"<r><a><x/></a></r>");
}

TEST(WXmlNode, RemoveAllChildrenTakesElementsAndText) {
    const WXmlNode root = Parse(L"<r k=\"v\">t<a/><b><c/></b></r>");
    const WXmlNode c = root.GetChildren()[1].GetChildren()[0];
    root.RemoveAllChildren();
    EXPECT_EQ(root.GetXml(), L"<r k=\"v\"/>");
    // No handle to b was kept, yet c still reaches it: a detached subtree lives as long as a
    // handle points anywhere inside it. The next line shows that b itself was cut from the root.
    EXPECT_EQ(c.GetParent().GetName(), L"b");
    EXPECT_TRUE(c.GetParent().GetParent().IsNull());
}

TEST(WXmlNode, DeepCloneIsIndependent) {
    const WXmlNode original =
        Parse(L"<navComposite><container><itemData id=\"a\"/></container></navComposite>");
    const WXmlNode copy = original.Clone(true);
    EXPECT_EQ(copy.GetXml(), original.GetXml());
    // Equality means the same node, not the same content: the texts just matched, yet the handles
    // differ.
    EXPECT_NE(copy, original);
    EXPECT_TRUE(copy.GetParent().IsNull());

    // Both sides are edited before either is compared, so a node shared between copy and original
    // would show in one of the two texts.
    copy.GetChildren()[0].GetChildren()[0].Attribute(L"@id").SetString(L"changed");
    copy.Attribute(L"@index").SetInt(2);
    original.CreateChild(L"more");
    EXPECT_EQ(original.GetXml(),
              L"<navComposite><container><itemData id=\"a\"/></container><more/></navComposite>");
    EXPECT_EQ(copy.GetXml(), L"<navComposite index=\"2\"><container><itemData "
                             L"id=\"changed\"/></container></navComposite>");
}

TEST(WXmlNode, ShallowCloneKeepsAttributesOnly) {
    const WXmlNode original = Parse(L"<a x=\"1\" y=\"2\">t<b/></a>");
    EXPECT_EQ(original.Clone(false).GetXml(), L"<a x=\"1\" y=\"2\"/>");
}

TEST(WXmlNode, CloneOfANodeInsideATreeOutlivesIt) {
    WXmlNode copy;
    {
        const WXmlNode root = Parse(L"<r><inner v=\"\u4e2d\"/></r>");
        // The copy is assigned to a handle outside the block, while the source tree loses its last
        // handle at the closing brace.
        copy = root.GetChildren()[0].Clone(true);
    }
    EXPECT_EQ(copy.GetXml(), L"<inner v=\"\u4e2d\"/>");
}

TEST(WXmlNode, HandlesFollowTheirNodeThroughCopiesAndMoves) {
    const WXmlNode root = Parse(L"<r><a/></r>");
    WXmlNode a = root.GetChildren()[0];
    WXmlNode moved = std::move(a);
    WXmlNode assigned;
    assigned = moved;
    WXmlNode moveAssigned;
    moveAssigned = std::move(assigned);
    const WXmlNode target = Parse(L"<t/>");
    // The node is moved through one handle and looked up through another that went through a copy
    // and a move, so both must refer to the same node.
    ASSERT_TRUE(target.AppendChild(moved));
    EXPECT_EQ(moveAssigned.GetParent(), target);
    EXPECT_TRUE(a.IsNull()); // NOLINT(bugprone-use-after-move): a moved-from handle is null
    EXPECT_EQ(root.GetXml(), L"<r/>");
}

TEST(WXmlNode, AttributeNamesInWriteOrder) {
    WXmlDoc doc;
    const WXmlNode n = doc.CreateNode(L"container", nullptr);
    n.Attribute(L"@dock").SetString(L"fill");
    n.Attribute(L"@minItemWidth").SetInt(235);
    n.Attribute(L"@vertScrollable").SetBool(true);
    n.Attribute(L"@dock").SetString(L"top"); // rewriting keeps the place
    EXPECT_EQ(n.GetAttributeNames(),
              (std::vector<std::wstring>{L"dock", L"minItemWidth", L"vertScrollable"}));
    EXPECT_EQ(n.GetXml(),
              L"<container dock=\"top\" minItemWidth=\"235\" vertScrollable=\"true\"/>");
}

TEST(WXmlNode, DeepTreesNeitherOverflowNorIndentWithoutBound) {
    // Deep enough that a parser, writer, clone or teardown that recursed once per level would be
    // likely to exhaust the stack. The text is 7 characters a level, 1,400,000 in all.
    constexpr int kDepth = 200000;
    std::wstring text;
    for (int i = 0; i < kDepth; ++i)
        text += L"<a>";
    for (int i = 0; i < kDepth; ++i)
        text += L"</a>";
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(text));
    const WXmlNode root = doc.GetRootNode();
    // Indenting by even one space a level would add some 40 billion characters here, as the sum
    // grows with the square of the depth. Equal sizes mean that none were added.
    EXPECT_EQ(root.GetIndentedXml().size(), root.GetXml().size());
    const WXmlNode copy = root.Clone(true);
    root.RemoveAllChildren();
    EXPECT_EQ(root.GetXml(), L"<a/>");
    EXPECT_EQ(copy.GetXml().size(), text.size() - 3); // the innermost <a></a> prints as <a/>
}

} // namespace

/*
 * Checks XPath expressions compiled into WXPath objects and used to select or delete elements of
 * small documents. An expression that cannot be used is not an error at the call: it selects
 * nothing, deletes nothing and says why through GetError. Deleted nodes are only detached, so
 * handles to them, or to nodes below them, keep working.
 */
#include "host/xml/WXmlDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t* const kItem =
    L"<navComposite index=\"0\"><container type=\"listItemComposite\">"
    L"<itemData id=\"visibility\"/><itemData id=\"settings\"/>"
    L"<itemData id=\"spacerItem\"/><itemData id=\"caption\">Glow</itemData>"
    L"</container></navComposite>";

// The document is local, so the returned node has to keep the tree alive by itself.
WXmlNode Item() {
    WXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml(kItem));
    return doc.GetRootNode();
}

// Gives each node's id, or its element name where it has none, as for container.
std::vector<std::wstring> Ids(const std::vector<WXmlNode>& nodes) {
    std::vector<std::wstring> ids;
    for (const WXmlNode& n : nodes)
        ids.push_back(n.Attribute(L"@id").GetString(n.GetName()));
    return ids;
}

struct Selection {
    const wchar_t* expression;
    std::vector<std::wstring> ids; // element ids (or names) selected from the item's root
};

class WXPathSelects : public testing::TestWithParam<Selection> {};

TEST_P(WXPathSelects, ElementsInDocumentOrder) {
    const WXPath path(GetParam().expression);
    const WXmlNode item = Item();
    EXPECT_EQ(Ids(item.GetNodes(path)), GetParam().ids);
    const WXmlNode first = item.GetNode(path);
    // GetNode has to agree with the front of GetNodes, and gives a null node where the list is
    // empty.
    if (GetParam().ids.empty())
        EXPECT_TRUE(first.IsNull());
    else
        EXPECT_EQ(first.Attribute(L"@id").GetString(first.GetName()), GetParam().ids.front());
}

// The four itemData share one parent, so position() > 2 leaves the third and fourth. The union
// names the last itemData first, yet container comes first in the result, as it does in the
// document.
INSTANTIATE_TEST_SUITE_P(
    Cases, WXPathSelects,
    testing::Values(Selection{L"container", {L"container"}},
                    Selection{L"container/itemData[@id='caption']", {L"caption"}},
                    Selection{L"container/itemData[@id='settings']", {L"settings"}},
                    Selection{L"container/itemData[@id='absent']", {}},
                    Selection{L"//itemData[position() > 2]", {L"spacerItem", L"caption"}},
                    Selection{L"(//itemData)[last()] | container", {L"container", L"caption"}},
                    Selection{L"container/itemData/@id", {}},    // attributes are not elements
                    Selection{L"container/itemData/text()", {}}, // nor is text
                    Selection{L"/", {}},                         // nor the document
                    Selection{L"container/itemData[@id='caption' and .='Glow']/..", {L"container"}},
                    Selection{L"count(//itemData)", {}},   // not a node set
                    Selection{L"container/itemData[", {}}, // does not compile
                    Selection{L"$undefined", {}}, Selection{L"", {}}, Selection{L"\u4e2d(", {}}));

TEST(WXPath, ReportsWhyAnExpressionIsUnusable) {
    EXPECT_TRUE(WXPath(L"container").IsValid());
    EXPECT_TRUE(WXPath(L"container").GetError().empty());
    // 1 + 1 is well-formed XPath but yields a number, so it counts as unusable too. The length 3
    // keeps the NUL and the b after it in the string.
    for (const std::wstring& bad :
         {std::wstring(L"a["), std::wstring(L"1 + 1"), std::wstring(L"a\0b", 3), std::wstring()}) {
        const WXPath path(bad);
        EXPECT_FALSE(path.IsValid());
        EXPECT_FALSE(path.GetError().empty());
        EXPECT_EQ(path.GetExpression(), bad);
    }
    EXPECT_FALSE(WXPath().IsValid());
}

TEST(WXPath, CompiledOnceAndUsedOnManyNodes) {
    const WXPath caption(L"container/itemData[@id='caption']");
    const WXmlNode a = Item();
    const WXmlNode b = a.Clone(true);
    // The same compiled path finds a different node in the copy, so nothing of the first tree
    // sticks to it.
    EXPECT_NE(caption.SelectNode(a), caption.SelectNode(b));
    EXPECT_EQ(caption.SelectNode(b).GetText(), L"Glow");
    EXPECT_EQ(caption.SelectNodes(a).size(), 1u);
    EXPECT_TRUE(caption.SelectNode(WXmlNode()).IsNull());
}

TEST(WXPath, DeleteNodesRemovesEachMatchOnce) {
    const WXmlNode item = Item();
    EXPECT_EQ(item.DeleteNodes(WXPath(L"container/itemData[@id='settings']")), 1u);
    EXPECT_TRUE(item.GetNode(WXPath(L"container/itemData[@id='settings']")).IsNull());
    EXPECT_EQ(item.GetNode(WXPath(L"container")).GetChildCount(), 3u);

    // Nested matches: the inner one goes with the outer.
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<r><x><x><x/></x></x><y><x/></y></r>"));
    const WXmlNode inner = doc.GetRootNode().GetNode(WXPath(L"x/x/x"));
    // //x matches four elements, but two of them lie inside the first. Only the outer x and the
    // one in y are removed by themselves, so the answer is 2.
    EXPECT_EQ(doc.GetRootNode().DeleteNodes(WXPath(L"//x")), 2u);
    EXPECT_EQ(doc.GetXml(), L"<r><y/></r>");
    EXPECT_EQ(inner.GetParent().GetParent().GetName(), L"x"); // still whole, on its own

    // The root has no parent element and stays.
    EXPECT_EQ(doc.GetRootNode().DeleteNodes(WXPath(L"/r | .")), 0u);
    EXPECT_EQ(doc.GetXml(), L"<r><y/></r>");
    EXPECT_EQ(doc.GetRootNode().DeleteNodes(WXPath(L"a[")), 0u);
}

TEST(WXPath, DeletingAnAncestorOfTheContextKeepsTheContextUsable) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<r><a><b/></a></r>"));
    const WXmlNode b = doc.GetRootNode().GetNode(WXPath(L"a/b"));
    // The match is a, the parent of the context: a leaves the tree with b still inside it.
    EXPECT_EQ(b.DeleteNodes(WXPath(L"..")), 1u);
    EXPECT_EQ(doc.GetXml(), L"<r/>");
    EXPECT_EQ(b.GetParent().GetName(), L"a");
}

} // namespace

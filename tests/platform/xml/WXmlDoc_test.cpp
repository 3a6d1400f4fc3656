/*
 * Checks loading, printing and creating nodes, and who keeps a tree alive. Nodes share ownership
 * of their tree, so they stay usable after the document loads other text or is destroyed. Loading
 * either replaces the whole tree or, when the text is malformed, changes nothing.
 */
#include "host/xml/WXmlDoc.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

TEST(WXmlDoc, LoadsDocumentAndPrintsItCompactly) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<?xml version='1.0'?>\n<root a='1'>\n  <child b=\"x\"/>\n</root>"));
    EXPECT_EQ(doc.GetRootNode().GetName(), L"root");
    // The declaration and the blank text between elements are not kept, and single quotes come
    // back as double. The indented form also puts a space before the closing slash.
    EXPECT_EQ(doc.GetXml(), L"<root a=\"1\"><child b=\"x\"/></root>");
    EXPECT_EQ(doc.GetIndentedXml(), L"<root a=\"1\">\n  <child b=\"x\" />\n</root>");
}

TEST(WXmlDoc, StartsEmpty) {
    WXmlDoc doc;
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_TRUE(doc.GetRootNode().IsNull());
    EXPECT_EQ(doc.GetXml(), L"");
}

struct BadText {
    const wchar_t* name;
    std::wstring text;
};

class WXmlDocRefuses : public testing::TestWithParam<BadText> {};

TEST_P(WXmlDocRefuses, MalformedTextAndKeepsWhatItHad) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<kept/>"));
    const WXmlNode before = doc.GetRootNode();
    EXPECT_FALSE(doc.LoadXml(GetParam().text));
    // Compares the node itself, so a tree rebuilt with equal content would not pass.
    EXPECT_EQ(doc.GetRootNode(), before);
    EXPECT_EQ(doc.GetXml(), L"<kept/>");
}

// The cases cover text outside the root, a second root and a repeated attribute, both between two
// neighbours and among ten. NulInside needs its length, 4 + 1 + 4 = 9, since the string would
// otherwise end at the NUL and be a valid document.
INSTANTIATE_TEST_SUITE_P(
    Cases, WXmlDocRefuses,
    testing::Values(BadText{L"Empty", L""}, BadText{L"Blank", L"  \n "},
                    BadText{L"Unclosed", L"<a>"}, BadText{L"Mismatched", L"<a></b>"},
                    BadText{L"CloseOnly", L"</a>"}, BadText{L"TwoRoots", L"<a/><b/>"},
                    BadText{L"TextBefore", L"text<a/>"}, BadText{L"TextAfter", L"<a/>tail"},
                    BadText{L"CdataOutside", L"<a/><![CDATA[x]]>"},
                    BadText{L"RepeatedAttribute", L"<a x='1' x='2'/>"},
                    BadText{L"RepeatedAmongMany",
                            L"<a a1='' a2='' a3='' a4='' a5='' a6='' a7='' a8='' a9='' a3=''/>"},
                    BadText{L"NulInside", std::wstring(L"<a/>\0<b/>", 9)},
                    BadText{L"BadName", L"<1a/>"}, BadText{L"BadAttribute", L"<a x=1/>"},
                    BadText{L"NotXml", L"{\"json\": true}"}),
    [](const testing::TestParamInfo<BadText>& info) {
        // Test names are narrow strings of ASCII letters and digits, so copying them char by char
        // loses nothing.
        return std::string(info.param.name, info.param.name + std::wcslen(info.param.name));
    });

TEST(WXmlDoc, ReloadingLeavesOldNodesWithTheirOldTree) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<first><inner/></first>"));
    // Taken before the second load, this handle is all that still refers to the first tree.
    const WXmlNode inner = doc.GetRootNode().GetChildren().at(0);
    ASSERT_TRUE(doc.LoadXml(L"<second/>"));
    EXPECT_EQ(doc.GetXml(), L"<second/>");
    EXPECT_EQ(inner.GetParent().GetXml(), L"<first><inner/></first>");
}

TEST(WXmlDoc, NodesOutliveTheirDocument) {
    WXmlNode root;
    WXmlNode made;
    {
        WXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(L"<ObjectPropertiesDS><a x='1'/></ObjectPropertiesDS>"));
        root = doc.GetRootNode();
        // This node was never put into the tree, so it has to stay alive apart from root.
        made = doc.CreateNode(L"uiConfigData", nullptr);
    }
    // Under AddressSanitizer this would report a use after free if the tree had gone.
    EXPECT_EQ(root.GetChildren().at(0).Attribute(L"@x").GetInt(), 1);
    // Changing the node must work without the document, not just reading it.
    made.CreateChild(L"container");
    EXPECT_EQ(made.GetXml(), L"<uiConfigData><container/></uiConfigData>");
}

TEST(WXmlDoc, CreatedNodesAreDetached) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<ObjectPropertiesDS/>"));
    const WXmlNode a = doc.CreateNode(L"uiConfigData", nullptr);
    const WXmlNode b = doc.CreateNode(L"uiConfigData", nullptr);
    EXPECT_TRUE(a.GetParent().IsNull());
    // Equality is about identity: two nodes made with the same name are still different ones.
    EXPECT_NE(a, b);
    EXPECT_EQ(doc.GetXml(), L"<ObjectPropertiesDS/>");
}

TEST(WXmlDoc, CreateNodeWritesTheNamespaceAndRefusesBadNames) {
    WXmlDoc doc;
    // No text was loaded: nodes can be created from an empty document as well. An empty namespace
    // writes no xmlns, just as a null one does.
    EXPECT_EQ(doc.CreateNode(L"n", L"urn:x").GetXml(), L"<n xmlns=\"urn:x\"/>");
    EXPECT_EQ(doc.CreateNode(L"n", L"").GetXml(), L"<n/>");
    for (const wchar_t* bad : {L"", L"1a", L"a b", L"<a>", L"a/"})
        EXPECT_TRUE(doc.CreateNode(bad, nullptr).IsNull()) << bad;
    // Letters beyond ASCII may start a name; digits, hyphens and dots may follow.
    EXPECT_EQ(doc.CreateNode(L"\u00e9l\u00e9ment-1.x", nullptr).GetName(),
              L"\u00e9l\u00e9ment-1.x");
}

TEST(WXmlDoc, RoundTripsNonAsciiText) {
    // Covers characters of two, three and four bytes in UTF-8, in an attribute and in text; they
    // must come back as themselves, not as character references.
    const std::wstring text = L"<r t=\"caf\u00e9 \u4e2d \U0001F600\">\u00e9\u4e2d\U0001F600</r>";
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(text));
    EXPECT_EQ(doc.GetXml(), text);
    EXPECT_EQ(doc.GetRootNode().GetText(), L"\u00e9\u4e2d\U0001F600");
}

TEST(WXmlDoc, MovedFromDocumentIsEmptyAndReusable) {
    WXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(L"<a/>"));
    WXmlDoc other = std::move(doc);
    EXPECT_EQ(other.GetXml(), L"<a/>");
    EXPECT_TRUE(doc.IsEmpty()); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_TRUE(doc.LoadXml(L"<b/>"));
    EXPECT_EQ(doc.GetXml(), L"<b/>");
}

} // namespace

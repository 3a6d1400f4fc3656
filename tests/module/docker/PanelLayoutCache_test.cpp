#include "DockerFixture.h"

#include "docker/PanelLayoutCache.h"
#include "host/xml/WXmlDoc.h"

namespace docker_test {
namespace {

SelectionClassification Classified(bool fill, const wchar_t* type = L"") {
    SelectionClassification c;
    c.hasDocument = true;
    c.flags.hasSelection = true;
    c.flags.outlineApplies = true;
    c.flags.fillApplies = fill;
    c.objectType = WCmnUI_Guid(type);
    return c;
}

// A classification seen before gets the fragments made for it then; any other gets its own.
TEST(PanelLayoutCache, AClassificationSeenBeforeGetsTheLayoutMadeForIt) {
    WXmlDoc doc;
    doc.LoadXml(L"<cache/>");
    PanelLayoutCache cache(2);
    const WXmlNode withFill = cache.For(doc, Classified(true)).buttonBar.Node();
    const WXmlNode withoutFill = cache.For(doc, Classified(false)).buttonBar.Node();
    EXPECT_FALSE(withFill == withoutFill);
    EXPECT_TRUE(cache.For(doc, Classified(true)).buttonBar.Node() == withFill);
    // Fillable and outlineable are no part of the layout.
    SelectionClassification fillable = Classified(true);
    fillable.flags.fillable = fillable.flags.outlineable = true;
    EXPECT_TRUE(cache.For(doc, fillable).buttonBar.Node() == withFill);
    EXPECT_EQ(cache.Size(), 2u);

    // Another object type is another layout; the one used longest ago (without fill) makes room.
    const WXmlNode ellipse =
        cache.For(doc, Classified(true, L"1a941f4a-2add-69bd-47f2-56194480846d")).buttonBar.Node();
    EXPECT_FALSE(ellipse == withFill);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_TRUE(cache.For(doc, Classified(true)).buttonBar.Node() == withFill);
    EXPECT_FALSE(cache.For(doc, Classified(false)).buttonBar.Node() == withoutFill);
}

// Clicking between two objects of different kinds shows each one's panels every time, from the
// layout made the first time.
TEST_F(DockerFixture, GoingBackToAKindShowsItsLayoutAgain) {
    OpenDocker();
    Open(Drawing(R"([{"id": "e", "kind": "ellipse"}, {"id": "r", "kind": "rectangle"},
                     {"id": "t", "kind": "paragraphText"}])",
                 R"(["e"])"));
    const auto ellipsePanels = Panels();
    const auto ellipseButtons = Buttons();
    const WXmlNode ellipseBar = Read(L"AutoScrollButtonBar").Get<WXmlNode>();
    Select({"t"});
    const auto textPanels = Panels();
    EXPECT_NE(textPanels, ellipsePanels);
    Select({"e"});
    EXPECT_EQ(Panels(), ellipsePanels);
    EXPECT_EQ(Buttons(), ellipseButtons);
    EXPECT_TRUE(Read(L"AutoScrollButtonBar").Get<WXmlNode>() == ellipseBar);
    Select({"t"});
    EXPECT_EQ(Panels(), textPanels);
}

} // namespace
} // namespace docker_test

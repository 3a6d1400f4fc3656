// The SVG the page shows inline: hostile drawings lose what would run, fetch or import, and keep
// what draws, with each object's element marked with its id.
#include "app/opdock/serve/SanitisedSvg.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgReader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Shown(const std::string& body) {
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' "
                            "xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 100 100'>" +
                            body + "</svg>";
    const velor::Drawing drawing = velor::SvgReader().ReadText(svg, "hostile.svg", ".");
    // The style sheets are shown apart from the drawing: both are what the page is given.
    const opdock::SanitisedDrawing shown = opdock::SanitisedSvg(*drawing.document->Svg());
    return shown.svg + "<!--css-->" + shown.css;
}

struct Hostile {
    const char* name;
    std::string body;
    std::vector<std::string> gone; // lowercase text that must not be in what is shown
    std::vector<std::string> kept; // text that must be
};

TEST(SanitisedSvg, HostileDrawingsAreShownWithoutWhatRunsOrFetches) {
    const std::vector<Hostile> cases = {
        {"a script element",
         "<script>alert(1)</script><rect id='r' width='5' height='5'/>",
         {"<script", "alert"},
         {"<rect"}},
        {"a script in CDATA with a prefix",
         "<svg:script xmlns:svg='http://www.w3.org/2000/svg'><![CDATA[alert(1)]]></svg:script>",
         {"script", "alert"},
         {}},
        {"event attributes in any case",
         "<rect id='r' width='5' height='5' onclick='a()' ONLOAD='b()' onMouseOver='c()'/>",
         {"onclick", "onload", "onmouseover", "a()"},
         {"width=\"5\""}},
        {"an external link of an image",
         "<image id='i' href='http://evil.example/p.png' "
         "width='5' height='5'/>",
         {"evil.example", "href"},
         {"<image"}},
        {"an external xlink:href of a use",
         "<use id='u' xlink:href='http://evil.example/a#b'/>",
         {"evil.example", "href"},
         {"<use"}},
        {"a javascript link",
         "<a xlink:href='javascript:alert(1)'><rect id='r' width='5' "
         "height='5'/></a>",
         {"javascript", "alert", "href"},
         {"<a>"}},
        {"an SVG data link",
         "<image id='i' href='data:image/svg+xml,&lt;svg onload=x()/>' "
         "width='5' height='5'/>",
         {"data:image/svg", "onload"},
         {}},
        {"a foreignObject",
         "<foreignObject width='5' height='5'><div "
         "xmlns='http://www.w3.org/1999/xhtml'><img src='http://evil.example/'/>"
         "</div></foreignObject>",
         {"foreignobject", "<div", "<img", "evil.example"},
         {}},
        {"an element of the HTML namespace outside a foreignObject",
         "<h:iframe xmlns:h='http://www.w3.org/1999/xhtml' src='http://evil.example/'/>",
         {"iframe", "evil.example"},
         {}},
        {"an animation that sets a link",
         "<a id='l'><set attributeName='href' "
         "to='javascript:alert(1)'/><rect width='5' "
         "height='5'/></a>",
         {"<set", "javascript"},
         {}},
        {"an import and an outside url in a style sheet",
         "<style>@import url(http://evil.example/a.css); rect { fill: red }</style>",
         {"@import", "evil.example", "<style"},
         {"<!--css--> rect { fill: red }"}},
        {"an outside url in a style sheet",
         "<style>rect { fill: url(http://evil.example/) }</style>",
         {"evil.example", "<style", "rect"},
         {}},
        {"an escaped url in a style sheet",
         "<style>rect { fill: \\75rl(http://evil.example/) }"
         "</style>",
         {"evil.example", "<style", "rect"},
         {}},
        {"an outside url in a style attribute",
         "<rect id='r' width='5' height='5' style='fill:url(http://evil.example/);stroke:red'/>",
         {"evil.example", "style="},
         {"stroke=\"red\""}},
        {"an outside url in a presentation attribute",
         "<rect id='r' width='5' height='5' filter='url(http://evil.example/#f)'/>",
         {"evil.example", "filter="},
         {}},
        {"a filter image from outside, beside a kept blur",
         "<filter id='f'><feImage href='http://evil.example/p.png'/><feImage "
         "xlink:href='javascript:alert(1)'/><feGaussianBlur stdDeviation='2'/></filter>"
         "<rect id='r' width='5' height='5' filter='url(#f)'/>",
         {"evil.example", "javascript", "href"},
         {"<feImage/><feImage/><feGaussianBlur stdDeviation=\"2\"/>", "filter=\"url(#op-d-f)\""}},
        {"an id that would stand for one of the page's",
         "<rect id='objects' width='5' height='5'/>",
         {" id=\"objects\""},
         {"id=\"op-d-objects\""}},
        {"a forged object mark",
         "<rect id='r' data-op-id='other' width='5' height='5'/>",
         {"\"other\""},
         {"data-op-id=\"r\""}},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = Shown(c.body);
        for (const std::string& gone : c.gone)
            EXPECT_EQ(Lower(shown).find(gone), std::string::npos) << gone << " in " << shown;
        for (const std::string& kept : c.kept)
            EXPECT_NE(shown.find(kept), std::string::npos) << kept << " not in " << shown;
        pugi::xml_document parsed;
        EXPECT_TRUE(parsed.load_string(shown.substr(0, shown.find("<!--css-->")).c_str())) << shown;
    }
}

TEST(SanitisedSvg, KeepsWhatDrawsAndMarksEachObject) {
    const std::string shown =
        Shown("<defs><linearGradient id='g'><stop offset='0' stop-color='red'/></linearGradient>"
              "</defs><g id='group'><rect id='a' width='5' height='5' style='fill:url(#g); "
              "stroke-width: 2 !important' fill='blue'/></g><use id='copy' xlink:href='#a'/>"
              "<image id='pic' width='1' height='1' href='data:image/png;base64,iVBORw0KGgo='/>");
    // Inline styles become attributes, outweighing the element's own; links within the drawing
    // follow its renamed ids.
    EXPECT_NE(shown.find("<rect id=\"op-d-a\" width=\"5\" height=\"5\" fill=\"url(#op-d-g)\" "
                         "stroke-width=\"2\" data-op-id=\"a\"/>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("<use id=\"op-d-copy\" href=\"#op-d-a\" data-op-id=\"copy\"/>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("href=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
    EXPECT_NE(shown.find("<g id=\"op-d-group\" data-op-id=\"group\">"), std::string::npos);
    EXPECT_NE(shown.find("<stop offset=\"0\" stop-color=\"red\"/>"), std::string::npos);
    EXPECT_TRUE(shown.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 "
                                  "100\">"))
        << shown;
}

TEST(SanitisedSvg, ANestingDeeperThanTheReaderReadsIsLeftOut) {
    // Each level was a call: a drawing nested a million deep overflowed the stack.
    constexpr int kLevels = 1'000'000;
    std::string body;
    for (int i = 0; i < kLevels; ++i)
        body += "<g>";
    body += "<rect id='lost' width='1' height='1'/>";
    for (int i = 0; i < kLevels; ++i)
        body += "</g>";
    const std::string shown = Shown(body + "<rect id='kept' width='2' height='2'/>");
    EXPECT_NE(shown.find("data-op-id=\"kept\""), std::string::npos);
    EXPECT_EQ(shown.find("lost"), std::string::npos);
    std::size_t groups = 0;
    for (std::size_t at = shown.find("<g"); at != std::string::npos; at = shown.find("<g", at + 1))
        ++groups;
    EXPECT_LE(groups, std::size_t{velor::svg::kMaxDepth});
}

} // namespace

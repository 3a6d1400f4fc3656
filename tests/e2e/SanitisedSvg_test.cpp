// The SVG the page shows inline: hostile drawings lose what would run, fetch or import, and keep
// what draws, with each object's element marked with its id.
#include "app/opdock/serve/InlinedImage.h"
#include "app/opdock/serve/SanitisedSvg.h"
#include "platform/svg/Base64.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgReader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works on a copy, so the caller's text keeps its case. Text that must be gone is searched for in
// this copy, text that must be kept in the original.
std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char holding a
    // byte above 127 may be negative. Taking it as unsigned char keeps it in range.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// What the page is shown of a drawing of this body, read as the file given (where its linked
/// images are looked for).
std::string Shown(const std::string& body,
                  const std::filesystem::path& file = "/nonexistent/hostile.svg") {
    // The root declares the xlink prefix because the bodies use xlink:href without declaring it. A
    // body with another prefix, such as svg: or h:, has to declare it itself.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' "
                            "xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 100 100'>" +
                            body + "</svg>";
    // The text is handed over directly, so nothing has to be on disk under the drawing's own name.
    const velor::Drawing drawing =
        velor::SvgReader().ReadText(svg, file.string(), file.parent_path());
    // The style sheets are shown apart from the drawing: both are what the page is given.
    const opdock::SanitisedDrawing shown = opdock::SanitisedSvg(*drawing.document->Svg());
    // The marker lets a test tell the two parts apart: "<!--css--> rect { fill: red }" matches
    // only when the rule opens the style sheet text, and what stands before the marker can be
    // parsed as XML alone.
    return shown.svg + "<!--css-->" + shown.css;
}

// An entry of gone with a capital would never be found in the lowered text, so its check would
// pass for nothing. Entries of kept are compared with their case, so "<feImage/>" must be spelt as
// the output spells it.
struct Hostile {
    const char* name;
    std::string body;
    std::vector<std::string> gone; // lowercase text that must not be in what is shown
    std::vector<std::string> kept; // text that must be
};

// The kept texts guard against dropping too much: the style attribute row loses its fill but wants
// stroke:red back as the attribute stroke="red". Where a style sheet holds an outside url, plain
// or escaped, "rect" is listed as gone, since the whole rule is expected to go and not just the
// url.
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
        // Taking things out must leave well-formed markup, so the part before the marker is parsed
        // again. The style sheet text behind it is no XML and is cut off first.
        pugi::xml_document parsed;
        EXPECT_TRUE(parsed.load_string(shown.substr(0, shown.find("<!--css-->")).c_str())) << shown;
    }
}

// The expected texts are whole tags, so they fix the order of the attributes too. For the rect,
// fill='blue' loses to the style's url(#g), which becomes url(#op-d-g), and "2 !important" becomes
// a plain "2". The id gets the prefix op-d-, while data-op-id keeps the drawing's own id.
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
    // An xlink:href comes out as a plain href, pointing at the renamed rect.
    EXPECT_NE(shown.find("<use id=\"op-d-copy\" href=\"#op-d-a\" data-op-id=\"copy\"/>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("href=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
    EXPECT_NE(shown.find("<g id=\"op-d-group\" data-op-id=\"group\">"), std::string::npos);
    // The stop has no id in the drawing, so its expected tag carries neither an id nor a mark.
    EXPECT_NE(shown.find("<stop offset=\"0\" stop-color=\"red\"/>"), std::string::npos);
    // The expected root tag closes right after viewBox, so the xlink declaration that went in must
    // not come out.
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
    // This rect sits inside all the groups, far below the depth limit, so it must vanish with the
    // levels around it.
    body += "<rect id='lost' width='1' height='1'/>";
    for (int i = 0; i < kLevels; ++i)
        body += "</g>";
    // The second rect follows the last closing tag and is a direct child of the root. Finding it
    // shows that reading goes on correctly after the part that was left out.
    const std::string shown = Shown(body + "<rect id='kept' width='2' height='2'/>");
    EXPECT_NE(shown.find("data-op-id=\"kept\""), std::string::npos);
    EXPECT_EQ(shown.find("lost"), std::string::npos);
    std::size_t groups = 0;
    // Stepping on by one character from each match counts every opening "<g". Closing tags start
    // with "</" and do not match, and no other element of this drawing begins with g.
    for (std::size_t at = shown.find("<g"); at != std::string::npos; at = shown.find("<g", at + 1))
        ++groups;
    // Only an upper bound is checked, so the test does not depend on whether the root counts as a
    // level.
    EXPECT_LE(groups, std::size_t{velor::svg::kMaxDepth});
}

// A linked image beside the drawing is shown as a data address of its bytes; a link anywhere else,
// to anything but a regular PNG or JPEG file, or to a huge one, stays out.
TEST(SanitisedSvg, LinkedImagesBesideTheDrawingAreEmbeddedAndNoOthers) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path top =
        fs::temp_directory_path() / ("sanitised-images-" + std::to_string(::getpid()));
    const fs::path folder = top / "art";
    // A failed ASSERT below returns before the removal at the end, so a folder of this name may be
    // left from an earlier process. The symlinks and the pipe could not be created over old ones.
    fs::remove_all(top);
    fs::create_directories(folder / "sub");
    fs::create_directories(top / "outside");
    // The temporary stream is closed at the end of its statement, so the file is complete when
    // write returns.
    const auto write = [](const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    };
    std::ifstream logo(OP_SAMPLES_DIR "/logo.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(logo), {}};
    // Only the opening bytes are those of a JPEG, yet the link is expected to be embedded, so the
    // picture need not be decodable. The space after \xe0 also ends the hex escape.
    const std::string jpeg = "\xff\xd8\xff\xe0 not much of a picture";
    write(folder / "logo.png", png);
    write(folder / "my pic.png", png);
    write(folder / "photo.jpg", jpeg);
    write(folder / "sub" / "logo.png", png);
    write(folder / "named.gif", png); // a PNG, whatever its name says
    write(folder / "fake.png", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    write(folder / "picture.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    // The file begins as a real PNG and is larger than the limit by the length of the logo, so its
    // size is the one thing to refuse it for.
    write(folder / "huge.png", png + std::string(opdock::kMaxInlinedImageBytes, '\0'));
    write(top / "outside" / "logo.png", png);
    // The next links test where a path really leads: leaving.png and out/ have names inside the
    // folder but lead outside it, while staying.png leads back to a file in it.
    fs::create_symlink(top / "outside" / "logo.png", folder / "leaving.png");
    fs::create_symlink(folder / "logo.png", folder / "staying.png");
    fs::create_directory_symlink(top / "outside", folder / "out");
    fs::create_directory(folder / "folder.png");
    // Opening a pipe for reading normally blocks until something writes to it, so code that opened
    // it before looking at its kind could hang here. Without the ASSERT, a pipe that was not
    // created would pass as a missing file.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);

    struct Link {
        std::string href;
        std::string embedded; // the bytes shown; empty: none
        const char* type = "image/png";
    };
    // Refused links often name a file that exists, so a missing file cannot explain the refusal.
    // %2e%2e stands for "..", %00 for a zero byte that would cut the name to logo.png in a C
    // string, and the absolute path is refused although logo.png itself is accepted.
    const std::vector<Link> links = {
        {"logo.png", png},
        {"./sub/../logo.png", png},
        {"sub/logo.png", png},
        {"my%20pic.png", png},
        {"photo.jpg", jpeg, "image/jpeg"},
        {"named.gif", png},
        {"staying.png", png}, // a link within the folder
        {"../outside/logo.png", ""},
        {"sub/../../outside/logo.png", ""},
        {"%2e%2e/outside/logo.png", ""},
        {"leaving.png", ""},
        {"out/logo.png", ""},
        {(folder / "logo.png").string(), ""},
        {"file://" + (folder / "logo.png").string(), ""},
        {"http://evil.example/logo.png", ""},
        {"logo.png?size=2", ""},
        {"logo.png%00.txt", ""},
        {"fake.png", ""},
        {"picture.svg", ""},
        {"huge.png", ""},
        {"folder.png", ""},
        {"pipe.png", ""},
        {"missing.png", ""},
        {"", ""},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.href);
        // Building the element with pugixml escapes whatever the link holds. It is saved without
        // an XML declaration because the text goes inside the root element, where a declaration is
        // not allowed.
        pugi::xml_document body;
        pugi::xml_node image = body.append_child("image");
        image.append_attribute("id") = "pic";
        image.append_attribute("width") = "4";
        image.append_attribute("height") = "4";
        image.append_attribute("xlink:href") = link.href.c_str();
        std::ostringstream text;
        body.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        const std::string shown = Shown(text.str(), folder / "drawing.svg");
        const std::string prefix = std::string("href=\"data:") + link.type + ";base64,";
        const std::size_t at = shown.find(prefix);
        if (link.embedded.empty()) {
            // The whole attribute has to be gone, whatever its value, not only the embedded data.
            EXPECT_EQ(shown.find("href"), std::string::npos) << shown.substr(0, 300);
            continue;
        }
        // If the prefix was not found, at would be npos and the position computed from it would
        // wrap round, so the test stops here.
        ASSERT_NE(at, std::string::npos) << shown.substr(0, 300);
        const std::size_t from = at + prefix.size();
        // The base64 text runs from the end of the prefix to the closing quote. Decoding it
        // compares the file's bytes themselves, not one way of writing them.
        const auto bytes =
            velor::svg::DecodeBase64(shown.substr(from, shown.find('"', from) - from));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), link.embedded);
    }
    // Fragments of the drawing and embedded rasters are as they were; other elements link no file.
    const std::string others =
        Shown("<use id='u' href='logo.png'/><feImage href='logo.png'/>", folder / "drawing.svg");
    // The same logo.png is embedded for an image element above, so here it is the kind of element
    // that keeps it out.
    EXPECT_EQ(others.find("href"), std::string::npos) << others;
    fs::remove_all(top);
}

} // namespace

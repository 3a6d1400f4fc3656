// The editor opens a file with the reader its content asks for, and keeps what an SVG reader
// warned about for whoever opened it.
#include "../document/SandboxFixture.h"

#include "platform/svg/SvgDrawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using velor::testing::SandboxTest;

namespace {

// Gives a test its own directory to write drawings into. GoogleTest builds a new fixture object
// per test, so the directory is made before the body runs and removed after it, and no test sees
// another's files.
class SvgOpening : public SandboxTest {
protected:
    // Binary mode keeps line ends and the byte order mark as given. The stream is a temporary, so
    // it is flushed and closed at the end of its statement, before the caller opens the path.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    std::filesystem::path folder = [] {
        auto made =
            std::filesystem::temp_directory_path() / ("svg-opening-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    ~SvgOpening() override { std::filesystem::remove_all(folder); }
};

TEST_F(SvgOpening, TheReaderIsChosenByContentThenByName) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>";
    const std::string json = R"({"objects": [{"id": "a", "kind": "ellipse"}]})";
    struct Case {
        const char* name;
        std::string text;
        bool isSvg;
    };
    // Names and contents are crossed on purpose: SVG under .txt and .json, JSON under .svg.
    // "declared.txt" also puts a byte order mark, an XML declaration, a comment and a DOCTYPE with
    // an internal subset before the root, so looking at the first character alone would not be
    // enough.
    const Case cases[] = {
        {"plain.svg", svg, true},
        {"declared.txt",
         "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- made by hand -->\n"
         "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'x.dtd' [ <!ENTITY a 'b'> ]>\n" +
             svg,
         true},
        {"prefixed.json",
         "<svg:svg xmlns:svg='http://www.w3.org/2000/svg'><svg:rect width='1' "
         "height='1'/></svg:svg>",
         true},
        {"drawing.svg", json, false},
        {"drawing.json", json, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const velor::Document& doc = editor.OpenDrawing(Write(c.name, c.text));
        // Svg() is null for a document read from JSON, which shows which reader ran; the single
        // node shows that the reader also understood the content.
        EXPECT_EQ(doc.Svg() != nullptr, c.isSvg);
        EXPECT_EQ(doc.NodeCount(), 1u);
    }
    // Neither XML nor JSON: the name decides whose error it is.
    try {
        editor.OpenDrawing(Write("broken.svg", "not a drawing"));
        // Reached only when the open did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const velor::DrawingError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("malformed XML"));
    }
    try {
        editor.OpenDrawing(Write("broken.json", "not a drawing"));
        ADD_FAILURE();
    } catch (const velor::DrawingError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("malformed JSON"));
    }
}

TEST_F(SvgOpening, WarningsAreTakenOnceAfterTheOpen) {
    editor.OpenDrawing(Write("odd.svg", "<svg xmlns='http://www.w3.org/2000/svg'><foo/></svg>"));
    // Taking empties the store: the second call below returns nothing, so one file's warnings
    // cannot be reported twice.
    const auto warnings = editor.TakeOpenWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0],
                ::testing::HasSubstr("1 element of kinds the editor does not know: foo"));
    EXPECT_TRUE(editor.TakeOpenWarnings().empty());
}

TEST_F(SvgOpening, SelectAllTakesTheTopLevelObjectsOfOpenLayersOnly) {
    editor.OpenDrawing(Write("layers.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"
        xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
        xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd">
      <rect id="root" width="1" height="1"/><rect id="unseen" width="1" height="1" display="none"/>
      <g inkscape:groupmode="layer"><g id="group"><rect id="member" width="1" height="1"/></g>
        <rect id="locked" width="1" height="1" sodipodi:insensitive="true"/></g>
      <g inkscape:groupmode="layer" sodipodi:insensitive="true"><rect id="onLocked" width="1" height="1"/></g>
      <g inkscape:groupmode="layer" style="display:none"><rect id="onHidden" width="1" height="1"/></g>
      <g inkscape:groupmode="layer"><g inkscape:groupmode="layer"><rect id="sub" width="1" height="1"/></g></g>
    </svg>)"));
    // Drops what the opening reported, so that the check at the end sees the events of SelectAll
    // alone.
    events.clear();
    editor.SelectAll();
    std::vector<std::string> selected;
    for (WNodeHandle* h : editor.ActiveDocument()->Selection().GetObjects())
        selected.push_back(velor::Node::Of(h).Id());
    // "unseen" is left out as hidden itself, "member" because its group stands for it, and
    // "onLocked" and "onHidden" because of their layers. "locked" is taken: a lock on the object
    // does not keep it out, only one on its layer does. "sub" shows that a sublayer's objects
    // count as top-level too.
    EXPECT_THAT(selected, ::testing::ElementsAre("root", "group", "locked", "sub"));
    // Four objects selected make one event, not four.
    EXPECT_THAT(events, ::testing::ElementsAre(L"SelectionChange"));
}

} // namespace

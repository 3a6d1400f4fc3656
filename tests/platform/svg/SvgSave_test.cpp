// Saving SVG drawings: a drawing saved without an edit is the file it was read from, byte for
// byte; after edits of links, bookmarks and effects stacks only the elements the edits touched
// differ, and the saved file reads as the edited document.
#include "../Unprivileged.h"
#include "platform/document/Document.h"
#include "platform/effects/EffectCatalog.h"
#include "platform/effects/EffectStack.h"
#include "platform/prefs/StoreFile.h"
#include "platform/prefs/StoreTemporaries.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgMarkup.h"
#include "platform/svg/SvgReader.h"
#include "platform/svg/SvgWriter.h"
#include "platform/utils/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using velor::Document;
using velor::Drawing;
using velor::LinkFacts;
using velor::Node;
using velor::SvgReader;

namespace velor {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkFacts. Without it a failed comparison of links would not show the address, frame and
// alternative text as readable words.
void PrintTo(const LinkFacts& link, std::ostream* out) {
    *out << '{' << ToUtf8(link.url) << ", " << ToUtf8(link.targetFrame) << ", "
         << ToUtf8(link.altText) << '}';
}
} // namespace velor

namespace {

// From tests/platform/svg/SvgSave_test.cpp the first parent_path gives the svg folder, the second
// platform and the third tests. The path is fixed when the file is compiled, so the source tree
// must still be there when the tests run.
const std::filesystem::path kTests =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
const std::filesystem::path kFixtures = kTests / "platform" / "svg" / "fixtures";
const std::filesystem::path kRealDrawings = kTests / "real-drawings" / "openclipart";

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each text is read under the same name and folder, so two readings compared with each other
// differ by their text alone.
Drawing Read(const std::string& text) {
    return SvgReader().ReadText(text, "drawing.svg", kFixtures);
}

// Throws on an unknown id, so a lost object ends the test with its name and not with a null
// dereference; an ASSERT could not do this in a function that returns a value. The node can be
// edited through a const Drawing because the document is held by pointer, and it must not be used
// after that drawing is gone.
Node& Object(const Drawing& d, const std::string& id) {
    Node* node = d.document->FindNode(id);
    if (!node)
        throw std::runtime_error("no object " + id);
    return *node;
}

/// An effects stack of these effect types, lowest first; a negative type is hidden.
std::unique_ptr<Styles::Style> Stack(const std::vector<int>& types) {
    std::vector<velor::svg::SvgEffectRow> rows;
    for (const int signedType : types) {
        // The sign carries only the visibility: -47 becomes a row of type 47 with visible false,
        // 47 the same row shown. Types() turns it back the same way, so a list given to SetStack
        // can be compared directly with what is read.
        const int type = std::abs(signedType);
        // The type must be one the catalog knows, since the entry is used at once for the row's
        // key and name.
        const auto* info = velor::fx::FindEffect(static_cast<VlrFX::EffectType>(type));
        velor::svg::SvgEffectRow row;
        row.key = std::wstring(info->category);
        row.style = std::make_unique<Styles::Style>(Styles::PropertyKey(row.key),
                                                    std::wstring(info->displayName));
        row.style->SetProperty(velor::fx::EffectTypeKey(), type);
        row.visible = signedType > 0;
        // The row owns its style through a unique_ptr, so it can only be moved into the list.
        rows.push_back(std::move(row));
    }
    return velor::svg::StackOfRows(rows);
}

// Replaces the whole stack and does not add to it: a test that wants to keep an effect must list
// it again. An empty list puts an empty stack in place, which is how a test takes an object's
// effects away.
void SetStack(Node& node, const std::vector<int>& types) {
    node.GetStyle(true)->SetSubstyle(velor::CategoryKey(velor::Category::Effects), Stack(types));
}

/// The effect types of an object's stack, lowest first, negative when hidden.
std::vector<int> Types(const Node& node) {
    // A node without a style, one without an effects substyle and one with an empty stack all give
    // an empty list, so a check against {} accepts any of the three.
    const Styles::Style* style = node.FindStyle();
    const Styles::Style* stack =
        style ? style->FindSubstyle(velor::CategoryKey(velor::Category::Effects)) : nullptr;
    std::vector<int> out;
    if (stack)
        for (const auto& row : velor::svg::RowsOfStack(*stack))
            out.push_back(row.visible ? row.Type() : -row.Type());
    return out;
}

// A node that has no facts reads as an empty link, so objects never linked compare equal to those
// whose link was cleared.
LinkFacts LinkOf(const Node& node) {
    return node.FindFacts() ? node.FindFacts()->link : LinkFacts{};
}

// getline drops the '\n' but keeps a '\r', so a change of line ends counts as a change of the
// line. A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The lines of after that a longest common subsequence with before leaves out: what a diff
/// shows as added or changed.
std::set<std::size_t> ChangedLines(const std::string& before, const std::string& after) {
    const auto a = Lines(before), b = Lines(after);
    // common[i][j] is the length of the longest common subsequence of a from line i and b from
    // line j. The extra last row and column stay 0 and stand for a text that is used up.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    // Filled from the end, as each cell needs the ones below and to the right of it. The decrement
    // inside the condition lets the unsigned index reach 0 without wrapping round.
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::set<std::size_t> changed;
    std::size_t i = 0, j = 0;
    while (j < b.size()) {
        if (i < a.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (i < a.size() && common[i + 1][j] >= common[i][j + 1]) {
            // A line found only in the old text is passed over without a record, so a pure
            // deletion yields no changed line. On a tie the old line is dropped first, and the new
            // one is recorded when its turn comes.
            ++i;
        } else {
            // The numbers index the new text, which is also where ExpectOnlyTouchedLinesDiffer
            // collects the lines it allows.
            changed.insert(j++);
        }
    }
    return changed;
}

/// The line numbers (from 0) an element of a saved drawing spans, found by its id or as an
/// object's `a`.
void AddLinesOf(const std::string& text, std::size_t start, std::set<std::size_t>& lines) {
    // The start must be the offset of the element's '<'. A failed ASSERT returns from this helper
    // only, so the caller goes on with these lines not allowed.
    const auto span = velor::svg::ElementSpanAt(text, start);
    ASSERT_TRUE(span) << "no element at " << start;
    const auto lineAt = [&](std::size_t offset) {
        // The newlines before an offset are counted, so a character on the first line gives 0.
        return static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    };
    // An element on a single line gives the same number at both ends and adds one entry. Spans of
    // nested elements overlap, which the set absorbs.
    for (std::size_t l = lineAt(span->start); l <= lineAt(span->end - 1); ++l)
        lines.insert(l);
}

/// Checks that every line the save changed belongs to an element the edits touched: the edited
/// objects, the `a` each carries its link from, the filter each uses, and the definitions holding
/// a filter made for one.
void ExpectOnlyTouchedLinesDiffer(const std::string& original, const std::string& saved,
                                  const std::vector<std::string>& edited) {
    // The saved text is parsed again because the offsets below must point into it; those of the
    // edited drawing belong to the original text.
    const Drawing again = Read(saved);
    const velor::SvgDrawing& svg = *again.document->Svg();
    std::set<std::size_t> allowed;
    for (const std::string& id : edited) {
        const auto* object = svg.Find(Object(again, id));
        ASSERT_TRUE(object);
        // For an element the parser reports the offset of its name, so one less is its '<', where
        // the span has to start.
        AddLinesOf(saved, object->element.offset_debug() - 1, allowed);
        if (object->link)
            AddLinesOf(saved, object->link.offset_debug() - 1, allowed);
        // A missing attribute gives an empty string, so an object without a filter fails the test
        // for "url(#" below and allows no more than its own lines and those of its link.
        std::string filter = object->element.attribute("filter").value();
        const std::string style = object->element.attribute("style").value();
        // A filter in the style wins over the attribute, as in CSS. For "filter:url(#blur)" at
        // position at, at + 7 is the u of url and the ')' is at + 16, so the length is 16 - 6 =
        // 10: "url(#blur)" with its bracket.
        if (const auto at = style.find("filter:url(#"); at != std::string::npos)
            filter = style.substr(at + 7, style.find(')', at) - at - 6);
        if (filter.starts_with("url(#")) {
            // Takes off the five characters of "url(#" and the closing bracket: "url(#blur)" has
            // 10 characters, so 4 are taken from position 5, "blur".
            const std::string id = filter.substr(5, filter.size() - 6);
            const pugi::xml_node f = svg.Tree().find_node(
                [&](pugi::xml_node n) { return id == n.attribute("id").value(); });
            ASSERT_TRUE(f) << id;
            AddLinesOf(saved, f.offset_debug() - 1, allowed);
            // The prefix is how a filter made by the save is told from the drawing's own. Its
            // parent is allowed whole, because the definitions may themselves be new or may have
            // been an empty tag that had to be opened.
            if (id.starts_with("filter-"))
                AddLinesOf(saved, f.parent().offset_debug() - 1, allowed);
        }
    }
    // The check goes one way: a line outside the allowed ones must not have changed, while an
    // allowed line may well be the same as before.
    for (const std::size_t line : ChangedLines(original, saved))
        EXPECT_TRUE(allowed.contains(line))
            << "line " << line + 1
            << " changed outside the touched elements: " << Lines(saved)[line];
}

// ---- no edit ----

TEST(SvgSave, AnUneditedDrawingIsSavedByteForByte) {
    std::vector<std::filesystem::path> files;
    // Each entry of both folders is read as a drawing, so a file of another kind put there would
    // break this test.
    for (const auto& folder : {kRealDrawings, kFixtures})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
    // Keeps the test from passing on folders that have been emptied.
    ASSERT_GE(files.size(), 10u);
    for (const auto& file : files) {
        Drawing d = SvgReader().ReadFile(file);
        EXPECT_EQ(velor::SvgSaveBytes(*d.document), ReadAll(file)) << file;
    }
    // Encodings the parser converts, a byte-order mark, entities and odd spacing stay as written.
    const std::string utf16("\xff\xfe<\0s\0v\0g\0/\0>\0", 14);
    // The UTF-16 text contains zero bytes, so its length had to be given: 2 bytes of byte-order
    // mark and 6 characters of 2 bytes each make 14. Without the length the string would end at
    // the first zero.
    for (const std::string& text :
         {std::string("\xef\xbb\xbf<svg xmlns='http://www.w3.org/2000/svg'><rect id='r' "
                      "width='1' height='1'/></svg>"),
          std::string("<?xml version='1.0'?>\r\n<!DOCTYPE svg [<!ENTITY e 'x'>]>\r\n<svg   "
                      "xmlns = \"http://www.w3.org/2000/svg\"\r\n><rect d='&e;&#10;' "
                      "width = '1'  height=\"1\" /><!-- c --></svg>\r\n\r\n"),
          utf16}) {
        Drawing d = Read(text);
        EXPECT_EQ(velor::SvgSaveBytes(*d.document), text);
    }
}

// ---- edits ----

const char* const kSmall = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     width="100" height="100" color-interpolation-filters="sRGB">
  <defs>
    <filter id="blur"><feGaussianBlur stdDeviation="3"/></filter>
    <filter id="shared"><feColorMatrix type="saturate" values="0"/></filter>
    <filter id="noise"><feTurbulence baseFrequency="0.05"/></filter>
  </defs>
  <a xlink:href="https://example.org/" target="_top" aria-label="Home">
    <rect id="one" width="10"   height="10"/>
    <rect id="two" width="10"   height="10" y="20"/>
  </a>
  <a href="https://example.net/"><title>Net</title><circle id="ring" r="5"/></a>
  <rect id="plain"  x="50" width="10" height='10'   style="fill:red;filter:url(#blur)"/>
  <rect id="grey1"  x="50" y="20" width="10" height="10" filter="url(#shared)"/>
  <rect id="grey2"  x="50" y="40" width="10" height="10" filter="url(#shared)"/>
  <rect id="noisy"  x="50" y="60" width="10" height="10" filter="url(#noise)"/>
  <g id="group"><rect id="inner" width="5" height="5"/></g>
</svg>
)svg";

// The edit gets a fresh reading of the small drawing. The check gets the saved text twice: parsed,
// to see what it means, and raw, to see how it is spelled. The ids in edited decide which lines
// may differ and which objects are left out of the comparison with the unedited drawing.
struct EditCase {
    const char* what;
    std::vector<std::string> edited;
    std::function<void(const Drawing&)> edit;
    std::function<void(const Drawing& saved, const std::string& text)> check;
};

TEST(SvgSave, EditsAreWrittenIntoTheirElementsAlone) {
    const std::vector<EditCase> cases = {
        {"a link set on an object without one wraps it in an a",
         {"plain"},
         [](const Drawing& d) {
             Object(d, "plain").Facts().link = {L"https://velor.example/", L"_blank", L"Velor"};
         },
         [](const Drawing& s, const std::string&) {
             EXPECT_EQ(LinkOf(Object(s, "plain")),
                       (LinkFacts{L"https://velor.example/", L"_blank", L"Velor"}));
             // The blur this rect refers to in its style reads as type 47, and wrapping the rect
             // in a link must not disturb it.
             EXPECT_EQ(Types(Object(s, "plain")), (std::vector<int>{47}));
         }},
        {"every object of an a changed alike edits the a, xlink:href kept as the attribute",
         {"one", "two"},
         [](const Drawing& d) {
             // Both objects have to get the same link. If only one changed, the a could not be
             // edited without changing the other object too, which is the next case.
             for (const char* id : {"one", "two"})
                 Object(d, id).Facts().link = {L"https://example.org/b?x=1&y=\"2\"", L"", L"Home"};
         },
         [](const Drawing& s, const std::string& text) {
             for (const char* id : {"one", "two"})
                 EXPECT_EQ(LinkOf(Object(s, id)),
                           (LinkFacts{L"https://example.org/b?x=1&y=\"2\"", L"", L"Home"}));
             // The empty frame takes the target attribute out instead of leaving it empty, and the
             // ampersand and the quotes are written as entities.
             EXPECT_THAT(text,
                         ::testing::HasSubstr(
                             "<a xlink:href=\"https://example.org/b?x=1&amp;y=&quot;2&quot;\" "
                             "aria-label=\"Home\">"));
         }},
        {"one object of a shared a changed gets an a of its own inside it",
         {"two"},
         [](const Drawing& d) { Object(d, "two").Facts().link.altText = L"Two"; },
         [](const Drawing& s, const std::string&) {
             // The neighbour that was not edited still reads all three values from the outer a.
             EXPECT_EQ(LinkOf(Object(s, "one")),
                       (LinkFacts{L"https://example.org/", L"_top", L"Home"}));
             // Only the alternative text was set, so the address and the frame must come through
             // the new inner a unchanged.
             EXPECT_EQ(LinkOf(Object(s, "two")),
                       (LinkFacts{L"https://example.org/", L"_top", L"Two"}));
         }},
        {"text XML cannot hold as it is is escaped",
         {"plain"},
         [](const Drawing& d) {
             // The tab and the newline need references because an XML parser turns the bare
             // characters in an attribute into spaces. The bell cannot be written in XML 1.0 even
             // as a reference.
             Object(d, "plain").Facts().link = {L"a\tb\nc<&>\"", L"", L"bell\x07"};
         },
         [](const Drawing& s, const std::string& text) {
             // The bell comes back as U+FFFD, so this one character is lost, while the rest of the
             // text makes the round trip.
             EXPECT_EQ(LinkOf(Object(s, "plain")),
                       (LinkFacts{L"a\tb\nc<&>\"", L"", L"bell\ufffd"}));
             EXPECT_THAT(
                 text, ::testing::HasSubstr(
                           "href=\"a&#9;b&#10;c&lt;&amp;&gt;&quot;\" aria-label=\"bell&#xFFFD;\""));
         }},
        {"an alternative text taken away goes from the a's title too",
         {"ring"},
         [](const Drawing& d) {
             Object(d, "ring").Facts().link = {L"https://example.net/", L"", L""};
         },
         [](const Drawing& s, const std::string& text) {
             EXPECT_EQ(LinkOf(Object(s, "ring")), (LinkFacts{L"https://example.net/", L"", L""}));
             // This alternative text came from the title element, not from an aria-label. The
             // element stays but is emptied; if its text were left, the next reading would bring
             // "Net" back.
             EXPECT_THAT(text, ::testing::HasSubstr("<title></title>"));
         }},
        {"a bookmark is written in the editor's namespace and taken away again",
         {"inner"},
         [](const Drawing& d) { Object(d, "inner").Facts().anchor = L"Inner part"; },
         [](const Drawing& s, const std::string&) {
             EXPECT_EQ(Object(s, "inner").Facts().anchor, L"Inner part");
             // This object has facts because it has a link, so the pointer can be used, and its
             // bookmark must stay empty.
             EXPECT_EQ(Object(s, "one").FindFacts()->anchor, L"");
         }},
        {"an unshared filter is rewritten in place; the style's other declarations stay",
         {"plain"},
         [](const Drawing& d) {
             SetStack(Object(d, "plain"), {-47, 139});
         },
         [](const Drawing& s, const std::string& text) {
             // Both the order and the hidden state must survive: the blur is switched off but
             // still in the list, below the new effect.
             EXPECT_EQ(Types(Object(s, "plain")), (std::vector<int>{-47, 139}));
             // This rect is the only user of the blur filter, so the filter can change under its
             // old id and the reference in the style stays as it was.
             EXPECT_THAT(text, ::testing::HasSubstr("style=\"fill:red;filter:url(#blur)\""));
         }},
        {"a shared filter is copied for the object edited; the others keep it",
         {"grey1"},
         [](const Drawing& d) {
             SetStack(Object(d, "grey1"), {51, 139});
         },
         [](const Drawing& s, const std::string& text) {
             EXPECT_EQ(Types(Object(s, "grey1")), (std::vector<int>{51, 139}));
             // The object not edited still shows the single effect of the shared filter, which
             // proves that the filter was not rewritten under it.
             EXPECT_EQ(Types(Object(s, "grey2")), (std::vector<int>{51}));
             EXPECT_THAT(text, ::testing::HasSubstr("filter=\"url(#filter-1)\""));
         }},
        {"both users of a shared filter edited: one copy, and the filter itself",
         {"grey1", "grey2"},
         [](const Drawing& d) {
             SetStack(Object(d, "grey1"), {139});
             SetStack(Object(d, "grey2"), {98});
         },
         [](const Drawing& s, const std::string& text) {
             EXPECT_EQ(Types(Object(s, "grey1")), (std::vector<int>{139}));
             EXPECT_EQ(Types(Object(s, "grey2")), (std::vector<int>{98}));
             // Once one of the two objects has a copy, the other is the last user of the shared
             // filter, which can then be rewritten in place. A second made filter would mean that
             // the original was left without a user.
             EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("filter-2")));
         }},
        {"an object with a filter the list cannot show gets a new one; that one stays",
         {"noisy"},
         [](const Drawing& d) { SetStack(Object(d, "noisy"), {47}); },
         [](const Drawing& s, const std::string& text) {
             EXPECT_EQ(Types(Object(s, "noisy")), (std::vector<int>{47}));
             // The old filter must stay in the file as written, even though its only user now
             // refers to another one.
             EXPECT_THAT(text, ::testing::HasSubstr(
                                   "<filter id=\"noise\"><feTurbulence baseFrequency=\"0.05\"/>"));
         }},
        {"an object without a filter gets one in the defs; its stack emptied again leaves none",
         {"two", "plain"},
         [](const Drawing& d) {
             SetStack(Object(d, "two"), {139});
             // Emptying the stack goes with an edit of another object in the same save, so one
             // save both adds a filter and takes one away.
             SetStack(Object(d, "plain"), {});
         },
         [](const Drawing& s, const std::string&) {
             EXPECT_EQ(Types(Object(s, "two")), (std::vector<int>{139}));
             EXPECT_EQ(Types(Object(s, "plain")), (std::vector<int>{}));
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so no case sees the edits or the made filters of an earlier
        // one.
        Drawing d = Read(kSmall);
        c.edit(d);
        const std::string saved = velor::SvgSaveBytes(*d.document);
        const Drawing again = Read(saved);
        c.check(again, saved);
        ExpectOnlyTouchedLinesDiffer(kSmall, saved, c.edited);
        // Saved again without a further edit: the same text.
        EXPECT_EQ(velor::SvgSaveBytes(*d.document), saved);
        // Whatever was not edited reads as before.
        const Drawing before = Read(kSmall);
        // The comparison is with a fresh reading of the small drawing and not with the drawing
        // saved, since that one carries the edits.
        for (const char* id : {"one", "two", "ring", "plain", "grey1", "grey2", "noisy", "inner"}) {
            if (std::find(c.edited.begin(), c.edited.end(), id) != c.edited.end())
                continue;
            EXPECT_EQ(LinkOf(Object(again, id)), LinkOf(Object(before, id))) << id;
            EXPECT_EQ(Types(Object(again, id)), Types(Object(before, id))) << id;
        }
    }
}

// New elements take the prefix of their neighbours; an empty `<defs/>` takes the new filter; the
// ids the reader made are not written, and the file reads back the same.
TEST(SvgSave, NewElementsFitTheDrawingAndNoMadeIdIsWritten) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a prefixed drawing without definitions",
         "<svg:svg xmlns:svg='http://www.w3.org/2000/svg'>\n  <svg:rect width='1' height='1'/>\n"
         "  <svg:rect width='2' height='2'/>\n</svg:svg>",
         {"<svg:defs><svg:filter id=\"filter-1\"", "<svg:a href=\"https://velor.example/\">"}},
        {"an empty defs, and an id given twice",
         "<svg xmlns='http://www.w3.org/2000/svg'><defs/><rect id='a' width='1' height='1'/>"
         "<rect id='a' width='2' height='2'/></svg>",
         {"<defs><filter id=\"filter-1\"", "<a href=\"https://velor.example/\"><rect id='a'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d = Read(c.text);
        // Follows the order of the file, so index 0 is the first rect and 1 the second in both
        // texts.
        const auto& objects = d.document->Svg()->Objects();
        ASSERT_EQ(objects.size(), 2u);
        // The second rect has no id of its own to keep: in one text it has none, in the other its
        // id is already taken by the first. Its node therefore carries an id the reader made.
        ASSERT_TRUE(objects[1].fileId.empty());
        // Between them the two objects need a new a, a new filter and a namespace for the
        // bookmark, so a single save has to make each kind of addition.
        objects[0].node->Facts().link.url = L"https://velor.example/";
        SetStack(*objects[1].node, {139});
        objects[1].node->Facts().anchor = L"second";
        const std::string saved = velor::SvgSaveBytes(*d.document);
        // New text uses double quotes and the drawings use single ones, so a part such as the new
        // a followed by <rect id='a' shows that the old element was copied as it stood.
        for (const std::string& part : c.expected)
            EXPECT_THAT(saved, ::testing::HasSubstr(part));
        EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr(objects[1].node->Id())));
        const Drawing again = Read(saved);
        const auto& read = again.document->Svg()->Objects();
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(LinkOf(*read[0].node).url, L"https://velor.example/");
        EXPECT_EQ(Types(*read[1].node), (std::vector<int>{139}));
        EXPECT_EQ(read[1].node->Facts().anchor, L"second");
        // The made id must come out the same although the saved file now has elements the original
        // did not, so edits can be matched to their objects over a save.
        EXPECT_EQ(read[1].node->Id(), objects[1].node->Id());
    }
}

TEST(SvgSave, RealDrawingsEditedDifferOnlyInTheTouchedElements) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRealDrawings)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string original = ReadAll(entry.path());
        Drawing d = SvgReader().ReadFile(entry.path());
        // The first object that takes effects gets a stack, the last a link, the middle one a
        // bookmark: wherever they are in the file, nothing else of it changes.
        std::vector<std::string> edited;
        const auto& objects = d.document->Svg()->Objects();
        ASSERT_FALSE(objects.empty());
        // Stops at the first object that accepts effects. If a drawing has none, it is tested with
        // the link and the bookmark alone.
        for (const auto& object : objects)
            if (object.node->applicable & velor::Bit(velor::Category::Effects)) {
                SetStack(*object.node, {47, 139});
                edited.push_back(object.node->Id());
                break;
            }
        // Ids made at reading are made again alike when the saved file is read.
        objects.back().node->Facts().link.url = L"https://velor.example/";
        // With three objects this is index 1. With a single object it is index 0, so that object
        // gets the link and the bookmark too, and its id is listed more than once, which does no
        // harm.
        objects[objects.size() / 2].node->Facts().anchor = L"middle";
        edited.push_back(objects.back().node->Id());
        edited.push_back(objects[objects.size() / 2].node->Id());
        ASSERT_FALSE(edited.empty());
        const std::string saved = velor::SvgSaveBytes(*d.document);
        // Without this a save that wrote none of the edits would pass the check of changed lines
        // below.
        EXPECT_NE(saved, original);
        ExpectOnlyTouchedLinesDiffer(original, saved, edited);
        const Drawing again = Read(saved);
        // The a and the filter that were added must not count as nodes of the document.
        EXPECT_EQ(again.document->NodeCount(), d.document->NodeCount());
        EXPECT_EQ(LinkOf(Object(again, objects.back().node->Id())).url, L"https://velor.example/");
        EXPECT_EQ(Object(again, objects[objects.size() / 2].node->Id()).Facts().anchor, L"middle");
        ++files;
    }
    EXPECT_GE(files, 10u);
}

/// A folder of the test's own holding a copy of the small drawing.
class SvgSaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time; a folder
        // left by an earlier run with the same id is removed first.
        folder_ = std::filesystem::temp_directory_path() /
                  ("svg-save-file-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "drawing.svg";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(file_, std::ios::binary) << kSmall;
    }
    // The mode is given back first because one test makes the folder read-only, and its entries
    // could not be removed then.
    void TearDown() override {
        ::chmod(folder_.c_str(), 0755);
        std::filesystem::remove_all(folder_);
    }
    // Holds nothing but the drawing at the start, so the tests count its entries to find a lock
    // file or a temporary file left behind.
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

TEST_F(SvgSaveFile, TheFileKeepsItsModeAndALinkIsWrittenThrough) {
    // A mode that a newly made file would not usually get, so it shows that the save carried the
    // old mode over.
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    const auto link = folder_ / "link.svg";
    // The target is a bare file name, which is resolved from the link's own folder.
    std::filesystem::create_symlink(file_.filename(), link);
    Drawing d = SvgReader().ReadFile(link);
    Object(d, "inner").Facts().anchor = L"here";
    velor::SaveSvg(*d.document);
    // A rename onto the path that was opened would have replaced the link with a plain file and
    // left the drawing unedited.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_THAT(ReadAll(file_), ::testing::HasSubstr("velor:bookmark=\"here\""));
    struct stat status {};
    ASSERT_EQ(::stat(file_.c_str(), &status), 0);
    // The mask drops the bits for the kind of file and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

TEST_F(SvgSaveFile, AFailedSaveLeavesTheFileWholeAndSaysWhy) {
    // Where permissions hold (without root's privileges), a folder nobody may write in.
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    // The body answers with true or false and gives its reason on stderr; outside, only a status
    // is seen, where 0 means that it held.
    const int status = testsupport::RunUnprivileged([&] {
        Drawing d = SvgReader().ReadFile(file_);
        Object(d, "inner").Facts().anchor = L"here";
        try {
            velor::SaveSvg(*d.document);
            std::cerr << "saved into a read-only folder\n";
            return false;
        } catch (const velor::SaveError& error) {
            if (std::string(error.what()) !=
                "cannot save " + file_.string() + ": Permission denied") {
                std::cerr << error.what() << '\n';
                return false;
            }
        }
        // Besides the old content, the single entry shows that no half-made file stayed in the
        // folder.
        return ReadAll(file_) == kSmall &&
               std::distance(std::filesystem::directory_iterator(folder_), {}) == 1;
    });
    // A machine where the privileges cannot be dropped skips the test, as root could write into
    // the folder whatever its mode.
    if (status == testsupport::kCannotDropPrivileges)
        GTEST_SKIP() << "cannot run without root's privileges here";
    EXPECT_EQ(status, 0);
}

TEST_F(SvgSaveFile, ADrawingOfTheLongestNameSaves) {
    // The new file beside it takes a longer name than the folder may hold: it is cut to fit.
    for (const std::size_t length : {std::size_t{240}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        // The ending takes 4 characters, so 240 means 236 letters and ".svg". That name leaves 15
        // characters up to the usual limit of 255, and the other leaves none.
        const auto file = folder_ / (std::string(length - 4, 'n') + ".svg");
        std::filesystem::copy_file(file_, file);
        Drawing d = SvgReader().ReadFile(file);
        Object(d, "inner").Facts().anchor = L"here";
        EXPECT_NO_THROW(velor::SaveSvg(*d.document));
        EXPECT_THAT(ReadAll(file), ::testing::HasSubstr("velor:bookmark=\"here\""));
        std::filesystem::remove(file);
        // The long-named file has just been removed, so one entry means the small drawing alone; a
        // temporary under a shortened name would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
    }
}

TEST_F(SvgSaveFile, AReadOnlyFileIsLeftAsItIs) {
    // A file without write permission is one its owner protected: the rename that saves could
    // replace it anyway (and root could write it), so the save must look first, whether the file
    // is the drawing's own (forced or not) or another one named.
    const auto other = folder_ / "other.svg";
    std::ofstream(other, std::ios::binary) << kSmall;
    for (const auto& target : {file_, other})
        ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    // One edited drawing serves the three refusals and the save that follows them, so a refused
    // save must leave it fit to be saved again.
    Drawing d = SvgReader().ReadFile(file_);
    Object(d, "inner").Facts().anchor = L"here";
    const struct {
        bool named;
        bool force;
        std::filesystem::path refused;
    } cases[] = {{false, false, file_}, {false, true, file_}, {true, false, other}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused.string() + (c.force ? " forced" : ""));
        velor::SvgSaveOptions options;
        if (c.named)
            options.file = c.refused;
        // Force answers for a file that changed on disk, not for one that is protected: the second
        // case is refused with the same words as the first.
        options.force = c.force;
        try {
            velor::SaveSvg(*d.document, options);
            ADD_FAILURE() << "saved over a read-only file";
        } catch (const velor::SaveError& error) {
            EXPECT_EQ(std::string(error.what()), "cannot save " + c.refused.string() +
                                                     ": it is read-only; it is left as it is");
        }
        EXPECT_EQ(ReadAll(c.refused), kSmall);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
    // Another name is written as ever.
    EXPECT_NO_THROW(velor::SaveSvg(*d.document, {.file = folder_ / "copy.svg"}));
}

TEST_F(SvgSaveFile, AFileChangedOnDiskIsRefusedUnlessForced) {
    Drawing d = SvgReader().ReadFile(file_);
    Object(d, "inner").Facts().anchor = L"here";
    // Touched without a change of content: still the file opened.
    const auto later = std::filesystem::last_write_time(file_) + std::chrono::seconds(5);
    // Only the time moves, by 5 seconds, so a save that judged by the time alone would refuse
    // here.
    std::filesystem::last_write_time(file_, later);
    EXPECT_NO_THROW(velor::SaveSvg(*d.document));
    // Saved: the file now is what was saved, and the next save may write over it.
    Object(d, "inner").Facts().anchor = L"there";
    // Works only if the first save renewed what the document remembers of its file; compared with
    // the content first opened, the file would now look changed.
    EXPECT_NO_THROW(velor::SaveSvg(*d.document));
    // The first round appends to the file and the second, with the empty string, removes it. The
    // forced save at the end of the first round puts the file back in step with the document for
    // the second.
    for (const char* change : {"<!-- another program -->", ""}) {
        SCOPED_TRACE(change);
        if (*change)
            std::ofstream(file_, std::ios::app) << change;
        else
            std::filesystem::remove(file_);
        // A missing file is taken as an empty text, so the same comparison serves both rounds.
        const std::string there = std::filesystem::exists(file_) ? ReadAll(file_) : "";
        try {
            velor::SaveSvg(*d.document);
            ADD_FAILURE() << "saved over a changed file";
        } catch (const velor::SaveError& error) {
            EXPECT_EQ(std::string(error.what()),
                      file_.string() + " changed on disk since it was opened: 'save --force' "
                                       "writes over it, 'save FILE' writes another file");
        }
        // The refusal must neither touch the other program's text nor make the removed file again.
        EXPECT_EQ(std::filesystem::exists(file_) ? ReadAll(file_) : "", there);
        velor::SaveSvg(*d.document, {.file = folder_ / "copy.svg"});
        // With no file named, the save goes to the drawing's own file even though a copy was just
        // written elsewhere.
        velor::SaveSvg(*d.document, {.file = std::nullopt, .force = true});
        // The copy holds the document's own text, so equal bytes mean that the appended comment
        // was written over and not merged.
        EXPECT_EQ(ReadAll(file_), ReadAll(folder_ / "copy.svg"));
        EXPECT_THAT(ReadAll(file_), ::testing::HasSubstr("velor:bookmark=\"there\""));
    }
}

// A save holds the file's lock while it looks at the file on disk and replaces it, as the
// preference store does: another holding it (here the test, as a save under way) makes the save
// wait, and refuse when the lock is not had in time, the file whole and nothing left beside it.
TEST_F(SvgSaveFile, ASaveWaitsForAnotherSavesLockAndRefusesWhenNotHadInTime) {
    Drawing d = SvgReader().ReadFile(file_);
    Object(d, "inner").Facts().anchor = L"here";
    int waits = 0;
    velor::SvgSaveOptions options;
    // Short enough to keep the test quick; the refusal below gives the same time as 0.03 s.
    options.lockWait = std::chrono::milliseconds(30);
    options.onWait = [&waits] { ++waits; };
    {
        // Held until the end of this block, so both refusals happen under it and the last save
        // does not. The test plays the other save from within the same process, which needs a lock
        // that also conflicts there.
        const velor::prefs::StoreLock held(file_);
        for (const bool named : {false, true}) {
            SCOPED_TRACE(named ? "saved to FILE" : "saved to its own file");
            options.file = named ? std::optional(file_) : std::nullopt;
            waits = 0;
            try {
                velor::SaveSvg(*d.document, options);
                ADD_FAILURE() << "saved while another save held the lock";
            } catch (const velor::SaveError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "cannot save " + file_.string() +
                              ": another save of it has not finished in 0.03 s; it is left as it "
                              "is");
            }
            // The callback is told of the wait once per save, not once for each try.
            EXPECT_EQ(waits, 1);
            EXPECT_EQ(ReadAll(file_), kSmall);
        }
    }
    // Letting go of the lock also clears its file away, so only the drawing is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
    // Let go, the lock is had at once.
    waits = 0;
    options.file = std::nullopt;
    EXPECT_NO_THROW(velor::SaveSvg(*d.document, options));
    EXPECT_EQ(waits, 0);
    EXPECT_THAT(ReadAll(file_), ::testing::HasSubstr("velor:bookmark=\"here\""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// A save killed while it held the lock leaves its lock file and its new file behind: the kernel
// let go of the lock, so the next save takes it at once and clears both away.
TEST_F(SvgSaveFile, ASaveKilledMidwayBlocksNoLaterSave) {
    const auto lockFile = velor::prefs::LockPath(file_);
    // Named here: the child of a process with threads makes nothing but system calls.
    const auto temporary = velor::prefs::TemporaryPath(file_, 0);
    // The child writes one byte when the lock is held and the new file is there, so the parent
    // does not kill it too early.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a save between writing its new file and renaming it: system calls alone.
        const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // _exit ends the child without the exit handlers and buffered output it inherited from the
        // test program.
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
            ::_exit(1);
        const int made = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (made < 0 || ::write(made, "<svg", 4) != 4)
            ::_exit(1);
        (void)!::write(started[1], "s", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(started[1]);
    char signal = 0;
    // Waits for the child's byte. The parent has closed its own write end, so if the child gives
    // up early the read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(started[0], &signal, 1), 1);
    ::close(started[0]);
    // SIGKILL cannot be caught, so the child has no chance to remove its files.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // The lock goes when the child's descriptors are closed, which is certain once it has been
    // waited for. Without this the save below might still find the lock held and count a wait.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(std::filesystem::exists(lockFile));
    // The drawing, the lock file and the half-written new file.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 3);

    Drawing d = SvgReader().ReadFile(file_);
    Object(d, "inner").Facts().anchor = L"here";
    int waits = 0;
    velor::SvgSaveOptions options;
    options.onWait = [&waits] { ++waits; };
    EXPECT_NO_THROW(velor::SaveSvg(*d.document, options));
    // The lock file being there must not count as the lock being held.
    EXPECT_EQ(waits, 0);
    EXPECT_THAT(ReadAll(file_), ::testing::HasSubstr("velor:bookmark=\"here\""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// A file that says Latin-1 but holds ASCII alone (as older programs wrote them) takes edits as
// ASCII, other characters as references.
TEST(SvgSave, ALatin1DrawingOfAsciiTakesEditsAsCharacterReferences) {
    const std::string text = "<?xml version='1.0' encoding='ISO-8859-1'?>\n<svg "
                             "xmlns='http://www.w3.org/2000/svg'><rect id='r' width='1' "
                             "height='1'/></svg>\n";
    Drawing d = Read(text);
    // The é exists in Latin-1 and the cup does not, yet both must be written as references: U+00E9
    // is 233 and U+2615 is 9749.
    Object(d, "r").Facts().link = {L"https://velor.example/", L"", L"caf\u00e9 \u2615"};
    SetStack(Object(d, "r"), {139});
    const std::string saved = velor::SvgSaveBytes(*d.document);
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    EXPECT_TRUE(std::all_of(saved.begin(), saved.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_THAT(saved, ::testing::HasSubstr("aria-label=\"caf&#233; &#9749;\""));
    const Drawing again = Read(saved);
    EXPECT_EQ(LinkOf(Object(again, "r")).altText, L"caf\u00e9 \u2615");
    EXPECT_EQ(Types(Object(again, "r")), (std::vector<int>{139}));
}

TEST(SvgSave, DrawingsOfOtherSourcesAreRefused) {
    velor::Document document(L"made in code");
    // A document that was not read from SVG has no text to lay edits over, so it is refused with
    // the same error type as a failed write.
    EXPECT_THROW(velor::SvgSaveBytes(document), velor::SaveError);
    // Edits of a drawing the parser converted from another encoding cannot be laid over it.
    std::string utf16 = "\xff\xfe";
    // Adds a zero after each character, which makes UTF-16 in little-endian order to match the
    // mark FF FE. The braces append two characters; a C string would stop at the zero.
    for (const char c : std::string_view("<svg><rect id='r' width='1' height='1'/></svg>"))
        utf16 += {c, '\0'};
    Drawing d = Read(utf16);
    // The edit is what brings the refusal: an unedited UTF-16 drawing is saved as its own bytes in
    // the first test.
    Object(d, "r").Facts().anchor = L"here";
    EXPECT_THROW(velor::SvgSaveBytes(*d.document), velor::SaveError);
}

} // namespace

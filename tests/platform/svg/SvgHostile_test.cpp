// Files made to hurt: links to what is not a file, deep nesting, entities, references that
// multiply, huge attributes. The reader answers with a drawing or one error, never waits or
// crashes.
#include "../document/SandboxFixture.h"

#include "platform/drawing/DrawingError.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;
using velor::Drawing;
using velor::SvgReader;

namespace {

constexpr const char* kHead = R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                              R"(xmlns:xlink="http://www.w3.org/1999/xlink">)";

std::string Svg(const std::string& body) {
    return std::string(kHead) + body + "</svg>";
}

// Turns each three bytes into four digits and pads the rest with "=". A single byte 0x4D gives
// "TQ==", and empty input gives an empty string.
std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Where char is signed, a byte above 127 would be negative and its sign bits would
        // overwrite the other two bytes; the casts prevent that.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6)
            out.push_back(digits[(v >> k) & 63]);
    }
    // One or two bytes are left over. The missing ones count as zero bits, and the third digit is
    // written only if there was a second byte.
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(digits[(v >> 18) & 63]);
        out.push_back(digits[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Reads in binary so that the bytes stay as they are. A file that cannot be opened gives an empty
// string and not an error.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a fresh folder on disk and removes it afterwards. The process id in its name
// keeps test processes that run at the same time apart.
class SvgHostile : public ::testing::Test {
protected:
    SvgHostile() { std::filesystem::create_directories(folder / "pictures"); }
    ~SvgHostile() override { std::filesystem::remove_all(folder); }

    Drawing ReadFile(const std::string& text) {
        const auto file = folder / "drawing.svg";
        // The stream is a temporary that is closed at the end of this statement, so the whole text
        // is in the file before the reader opens it.
        std::ofstream(file, std::ios::binary) << text;
        return SvgReader().ReadFile(file);
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("svg-hostile-" + std::to_string(::getpid()));
};

TEST_F(SvgHostile, EmbeddedAndLinkedPngsGiveTheirPixelsColourModeAndResolution) {
    const std::string logo = FileText(velor::testing::SamplesDir() / "logo.png");
    std::filesystem::copy_file(velor::testing::SamplesDir() / "photo.png",
                               folder / "pictures" / "photo.png");
    // The first two images carry the same bytes, once with a media type and once without. The last
    // two name the same file, once with a size and once without.
    const Drawing d = ReadFile(Svg(
        R"svg(<image id="embedded" width="32" height="32" xlink:href="data:image/png;base64,)svg" +
        Base64(logo) +
        R"svg("/><image id="untyped" width="32" height="32" xlink:href="data:;base64,)svg" +
        Base64(logo) +
        R"svg("/><image id="linked" x="0" y="0" width="128" height="96" href="pictures/photo.png"/>
              <image id="sized" href="pictures/photo.png"/>)svg"));
    EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    const auto& doc = *d.document;
    const auto* embedded = doc.FindNode("embedded")->FindFacts()->bitmap.get();
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->image.base.width, 32);
    EXPECT_EQ(embedded->image.base.type, RIP_TYPE_PALETTE);
    EXPECT_GT(embedded->image.base.xPixelsPerMeter, 0u); // its pHYs resolution
    EXPECT_FALSE(embedded->image.externallyLinked);
    // An index of -1 stands for no link; linked bitmaps count from 0.
    EXPECT_EQ(embedded->record.linkIndex, -1);
    EXPECT_FALSE(doc.FindNode("embedded")->FindFacts()->sourceLink);
    // Older editors wrote no media type: the bytes say what they are.
    EXPECT_EQ(doc.FindNode("untyped")->FindFacts()->bitmap->image.base.width, 32);

    const auto& linkedFacts = *doc.FindNode("linked")->FindFacts();
    // The bitmap keeps the 64 pixels of the file, although the element draws it 128 wide.
    EXPECT_EQ(linkedFacts.bitmap->image.base.width, 64);
    EXPECT_EQ(linkedFacts.bitmap->image.base.type, RIP_TYPE_RGB);
    EXPECT_TRUE(linkedFacts.bitmap->image.externallyLinked);
    // The record points at the image beside it in the same object, so a copy or move of that
    // object has to set the pointer anew.
    EXPECT_EQ(linkedFacts.bitmap->record.image, &linkedFacts.bitmap->image);
    ASSERT_EQ(doc.ExternalLinkedBitmaps().size(), 1u); // both name one file
    EXPECT_EQ(doc.ExternalLinkedBitmaps()[0], L"pictures/photo.png");
    EXPECT_EQ(linkedFacts.sourceLink->linkText, L"pictures/photo.png");
    // Without a size, the picture's own pixels at 96 to the inch.
    const CRect& sized = doc.FindNode("sized")->bounds;
    // This is integer division: 16256000 / 96 gives 169333, with the third cut off. The height
    // comes out even, at 127000.
    EXPECT_EQ(sized.Width(), 64 * 254000 / 96);
    EXPECT_EQ(sized.Height(), 48 * 254000 / 96);
}

TEST_F(SvgHostile, LinksToWhatIsNoFileGiveABitmapWithItsLinkAndAWarning) {
    // A plain open of a FIFO for reading blocks until someone writes to it, and nobody does here.
    // A reader that did not find out the file's kind first would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pictures" / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "pictures" / "folder.png");
    std::ofstream(folder / "pictures" / "text.png") << "not a PNG";
    struct Case {
        const char* href;
        const char* warning;
    };
    const Case cases[] = {
        {"pictures/missing.png", "no such file or directory"},
        {"pictures/fifo.png", "not a regular file"},
        {"pictures/folder.png", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"pictures/text.png", "not a PNG image the editor can read"},
        {"https://example.com/a.png", "on a network, which the editor never reads from"},
        {"data:image/jpeg;base64,AAAA", "not PNG"},
        {"data:image/png;base64,*", "base64 text is damaged"},
        {"data:;base64,AAAA", "not PNG (of no stated type)"},
        {"data:image/png,%89PNG", "not written in base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        const Drawing d = ReadFile(Svg(
            std::string(R"(<image id="i" width="10" height="10" xlink:href=")") + c.href + "\"/>"));
        // The image stays in the drawing even though its pixels cannot be had, and a width of 0
        // marks the bitmap as empty.
        ASSERT_EQ(d.document->NodeCount(), 1u);
        const auto& bitmap = *d.document->FindNode("i")->FindFacts()->bitmap;
        EXPECT_EQ(bitmap.image.base.width, 0);
        ASSERT_EQ(d.warnings.size(), 1u);
        EXPECT_THAT(d.warnings[0], HasSubstr(c.warning));
        EXPECT_THAT(d.warnings[0], HasSubstr("drawing.svg:1: the <image> has no pixels: "));
        // Anything but a data URL counts as a link, the network address included, so its text is
        // kept although nothing was read from it.
        if (!std::string_view(c.href).starts_with("data:")) {
            EXPECT_TRUE(bitmap.image.externallyLinked);
            EXPECT_EQ(bitmap.record.linkIndex, 0);
        }
    }
}

TEST_F(SvgHostile, TheDrawingItselfMustBeARegularFile) {
    ASSERT_EQ(::mkfifo((folder / "fifo.svg").c_str(), 0600), 0);
    for (const auto& path : {folder / "fifo.svg", folder, std::filesystem::path("/dev/zero"),
                             folder / "missing.svg"}) {
        SCOPED_TRACE(path.string());
        try {
            SvgReader().ReadFile(path);
            // Reached only if the reader returns without throwing. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE();
        } catch (const velor::DrawingError& e) {
            EXPECT_THAT(e.what(), HasSubstr(": error: cannot open the drawing: "));
        }
    }
}

// With 100000 levels, a reader that recursed once per level could run out of stack. The rectangle
// at the very bottom is left out along with the groups.
TEST_F(SvgHostile, DeepNestingIsLeftOutBelowALimit) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<g>";
    deep += "<rect width='1' height='1'/>";
    for (int i = 0; i < 100000; ++i)
        deep += "</g>";
    const Drawing d = SvgReader().ReadText(Svg(deep), "deep.svg", ".");
    EXPECT_EQ(d.document->NodeCount(), 256u); // depths 1 to 256; the 257th is left out
    // The cut is reported once, not for every element below the limit.
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_THAT(d.warnings[0], HasSubstr("nested deeper than 256 elements"));
}

TEST_F(SvgHostile, EntitiesAreNeverExpandedNorFetched) {
    const Drawing d = SvgReader().ReadText(
        R"(<?xml version="1.0"?>
<!DOCTYPE svg [
  <!ENTITY secret SYSTEM "file:///etc/passwd">
  <!ENTITY word "expanded">
  <!ENTITY % param "x">
]>
<svg xmlns="http://www.w3.org/2000/svg"><text id="t">&word; &secret; &amp;</text></svg>)",
        "entities.svg", ".");
    // Declared entities stay in the text as they were written, the internal one as well as the
    // external one. Only the predefined &amp; is turned into its character.
    EXPECT_EQ(d.document->FindNode("t")->FindFacts()->text->content, L"&word; &secret; &");
}

TEST_F(SvgHostile, ReferencesThatMultiplyOrLoopStopWithAWarning) {
    // Ten levels of ten uses each would be ten billion rectangles.
    std::string defs = "<defs><rect id='l0' width='1' height='1'/>";
    // Each level uses the one below it ten times: l1 draws 10 rectangles, l2 draws 100, and l10
    // would draw 10 to the power of 10. The file itself stays small, so a limit on its size would
    // not help.
    for (int level = 1; level <= 10; ++level) {
        defs += "<g id='l" + std::to_string(level) + "'>";
        for (int i = 0; i < 10; ++i)
            defs +=
                "<use href='#l" + std::to_string(level - 1) + "' x='" + std::to_string(i) + "'/>";
        defs += "</g>";
    }
    defs += "</defs>";
    const Drawing many =
        SvgReader().ReadText(Svg(defs + "<use id='all' href='#l10'/>"), "many.svg", ".");
    EXPECT_THAT(many.warnings, ::testing::Contains(HasSubstr("repeat their references too often")));

    const Drawing loop = SvgReader().ReadText(
        Svg("<use id='a' href='#b'/><g id='b'><use id='c' href='#a'/></g><use id='self' "
            "href='#self'/>"),
        "loop.svg", ".");
    // The elements a, b, c and self remain as one node each, even though their references cannot
    // be followed to an end.
    EXPECT_EQ(loop.document->NodeCount(), 4u);
    EXPECT_THAT(loop.warnings, ::testing::Contains(HasSubstr("refers to itself")));
}

// Found by fuzzing: a control point beyond the range of a double ("1e308086") sent 2geom's root
// finding into recursion without end.
TEST_F(SvgHostile, CurvesThatReachTooFarAreLeftOutOrCut) {
    // The first path has a number that overflows a double to infinity. The second has finite but
    // huge control points between small end points. The third has ordinary points and becomes huge
    // only through its transform. Only the first is dropped, and the other two are cut to the
    // range.
    const Drawing d = SvgReader().ReadText(
        Svg("<path id='inf' d='M 0 0 c 0.1 -17 -10.1e308086 -8 -10 -15'/>"
            "<path id='huge' d='M 0 0 C 1e300 1e300 -1e300 1e300 10 10'/>"
            "<path id='scaled' d='M 0 0 C 5 9 9 9 10 0' transform='scale(1e300)'/>"),
        "far.svg", ".");
    EXPECT_EQ(d.document->FindNode("inf"), nullptr);
    ASSERT_NE(d.document->FindNode("huge"), nullptr);
    ASSERT_NE(d.document->FindNode("scaled"), nullptr);
    EXPECT_EQ(d.document->FindNode("scaled")->bounds.right,
              std::numeric_limits<std::int32_t>::max());
    // The matcher checks order as well as text, so the warnings must come in the order of the
    // elements, one for each path.
    EXPECT_THAT(d.warnings, ::testing::ElementsAre(
                                "far.svg:1: the <path> is left out: the path data is out of range",
                                "far.svg:1: the <path> reaches beyond the drawing's range; its box "
                                "is cut to it",
                                "far.svg:1: the <path> reaches beyond the drawing's range; its box "
                                "is cut to it"));
}

TEST_F(SvgHostile, HugeAttributesAndEmptyPathsAreRead) {
    std::string path = "M0 0";
    for (int i = 0; i < 200000; ++i)
        path += " L" + std::to_string(i % 100) + " " + std::to_string(i % 37);
    // The rectangle has a million spaces inside its tag. The path with empty data and the one with
    // no data at all must still become nodes, and neither gives a warning.
    const Drawing d = SvgReader().ReadText(
        Svg("<path id='p' d='" + path + "'/><path id='e' d=''/><path id='n'/>" + "<rect id='r' " +
            std::string(1 << 20, ' ') + "width='1' height='1'/>"),
        "huge.svg", ".");
    // The path reaches x 99 at most, which is 261937.5 units. The division cuts that to 261937,
    // and the 1 added accounts for the edge being rounded up.
    EXPECT_EQ(d.document->FindNode("p")->bounds.Width(), 99 * 254000 / 96 + 1);
    EXPECT_EQ(d.document->NodeCount(), 4u);
    EXPECT_TRUE(d.warnings.empty());
}

} // namespace

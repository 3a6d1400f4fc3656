/*
 * Checks the five texts and the one command that a bitmap data source offers for the selected
 * object. The fixture gives the source a data context of its own, records what it announces and
 * which links it opens, and resets the process-wide application and opener afterwards. A test
 * opens a drawing, selects objects and passes the first of them to Update, then reads the
 * properties by name. Expected texts are built from the same resource strings with known numbers,
 * so no wording is fixed here. The colour mode and resolution helpers are also called directly,
 * for codes and boundary values.
 */
#include "bitmap/BitmapPropertiesDS.h"

#include "bitmap/ColorModeText.h"
#include "bitmap/DotsPerInch.h"
#include "host/binding/IBroadcaster.h"
#include "host/framework/DataContext.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/resources/Resources.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/utils/ShellOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using Framework::Resources::Format;
using Framework::Resources::GetString;
using velor::binding::ReadProperty;

// Resource ids of the text templates. The arguments and their order matter as much as the id: size
// takes width then height, resolution takes horizontal then vertical, and the palette, duotone and
// level texts take a bit depth and then a number of colours or levels.
constexpr const wchar_t* kSizeKey = L"da06b39e-71e7-4718-88cb-1cdbea0d1454";
constexpr const wchar_t* kResolutionKey = L"f3c261f6-59f7-4af4-8956-40c279ffe682";
constexpr const wchar_t* kOneBitKey = L"0ece21e3-7a1a-4bb8-afc6-6c4e323e833a";
constexpr const wchar_t* kType3Key = L"761cb2de-e675-40eb-9227-6c5302140648";
constexpr const wchar_t* kLevelsKey = L"38b8b8d3-10c4-45e3-a90a-01ad870eb5dc";
constexpr const wchar_t* kType6Key = L"b1dfca5c-ea4b-4bc4-b51e-4472f953197a";
constexpr const wchar_t* kDuotoneKey = L"6d9a5f94-0b6d-419e-aa6d-c75032bb156b";
constexpr const wchar_t* kPaletteKey = L"3d508472-8816-462f-b1f9-6ed2c139f31d";
constexpr const wchar_t* kType11Key = L"068c7872-7736-4382-acfd-4e79bb5fa7ee";
constexpr const wchar_t* kDeviceNKey = L"e2d4d074-8f40-490f-926b-ec9e2658fc57";
constexpr const wchar_t* kOtherKey = L"fd2f5c80-8440-49de-a09e-d215d3ce344c";

// Compared as a whole with PropertyNames(), so the order counts as well as the names. The link
// command is not a property and must not appear here.
const std::vector<std::wstring> kFacts = {L"Size", L"ColorMode", L"Resolution", L"ExternalSource",
                                          L"SourceLink"};

// Each parent_path() strips one level: the file name, then bitmap, module and tests, which leaves
// the project root. Moving this file to another depth needs a different number of calls. If the
// compiler is given a relative path, the result depends on the working directory.
std::filesystem::path SamplesDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "samples";
}

/// A BitmapPropertiesDS in a data context of its own, in an application with an editor; its
/// announcements and the links it opens are recorded, and nothing is launched.
class BitmapSection : public ::testing::Test {
protected:
    void SetUp() override {
        velor::Application::SetCurrent(&app);
        // A failed ASSERT here ends SetUp, and the test body is then skipped while TearDown still
        // runs. TearDown therefore must not use bitmap, which is still null at that point.
        ASSERT_NE(
            IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
            nullptr);
        bitmap = BitmapPropertiesDS::CreateDataSourceInstance(context.GetDataSourceProvider());
        context.AddDataSource(bitmap);
        // Attached only after the source is created and added, so a test starts with an empty list
        // and sees just what its own updates announce.
        connection = bitmap->AddChangeListener(
            [this](const std::wstring& names) { announced.push_back(names); });
        // The opener is shared by the whole process and this lambda captures the fixture.
        // Returning true reports the link as opened without starting anything.
        velor::shell::SetOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    // Both settings outlive the fixture: the opener holds its address and the current application
    // is its member app. Left in place, they would dangle once the test object is destroyed.
    void TearDown() override {
        velor::shell::SetOpener({});
        velor::Application::SetCurrent(nullptr);
    }

    velor::Document& OpenSample() { return editor.OpenDrawing(SamplesDir() / "default.json"); }
    // Both arguments are pasted into the JSON as they are, so each must be a complete JSON value:
    // an array for the objects, an object for the document.
    velor::Document& Open(const std::string& objects, const std::string& document = "{}") {
        return editor.OpenDrawingText(R"({"document": )" + document + R"(, "objects": )" + objects +
                                          "}",
                                      "bitmaps.json", SamplesDir());
    }

    /// Selects the objects and updates as the docker does: the first selected object.
    void Select(std::vector<std::string> ids) {
        // This alone does not reach the data source; the Update call below does. With an empty
        // selection Update receives the document and a null object.
        editor.Select(ids);
        velor::Document* document = editor.ActiveDocument();
        const auto objects = document->GetSelectionList()->GetObjects();
        bitmap->Update(document, objects.empty() ? nullptr : objects.front());
    }

    // Goes through the binding layer by name, as a bound control would, and needs the property to
    // hold a std::wstring.
    std::wstring Text(const std::wstring& property) {
        return ReadProperty(*bitmap, property).Get<std::wstring>();
    }
    void ExpectNoFacts() {
        for (const auto& name : kFacts)
            EXPECT_EQ(Text(name), L"") << std::string(name.begin(), name.end());
    }

    // The editor is built on app, so app has to be declared before it. Destruction runs in
    // reverse, which lets the editor go before the application.
    velor::Application app;
    velor::Editor editor{app};
    DataContext context{{}, nullptr, nullptr};
    BitmapPropertiesDS* bitmap = nullptr;
    ListenerConnection connection;
    std::vector<std::wstring> announced;
    std::vector<std::string> opened;
};

TEST_F(BitmapSection, FiveReadOnlyTextsAndACommand) {
    EXPECT_EQ(BitmapPropertiesDS::GetRegisteredDataSourceName(), L"BitmapPropertiesDS");
    EXPECT_EQ(bitmap->PropertyNames(), kFacts);
    for (const auto& name : kFacts)
        EXPECT_FALSE(velor::binding::IsWritable(*bitmap, name));
    // No update has happened yet, so there is no link to open. The command must accept that
    // quietly: no exception and no call to the opener.
    EXPECT_NO_THROW(velor::binding::RunCommand(*bitmap, L"OnOpenSourceLink"));
    EXPECT_TRUE(opened.empty());
    ExpectNoFacts();
}

TEST_F(BitmapSection, TheFactsOfABitmapMadeFromAPng) {
    OpenSample();
    Select({"photo", "shape"});
    // One update gives a single announcement, "*", rather than one for each property. This is
    // checked before the next Select, which would add another.
    EXPECT_EQ(announced, std::vector<std::wstring>{L"*"});
    EXPECT_EQ(Text(L"Size"), Format(GetString(kSizeKey), 64, 48));
    EXPECT_EQ(Text(L"ColorMode"), Format(GetString(kType3Key), 24));
    EXPECT_EQ(Text(L"Resolution"), Format(GetString(kResolutionKey), 300, 300));
    EXPECT_EQ(Text(L"ExternalSource"), L"");
    EXPECT_EQ(Text(L"SourceLink"), L"https://example.org/photos/meadow");

    // An externally linked, paletted bitmap sized by the resolution in its file.
    Select({"logo"});
    EXPECT_EQ(Text(L"ColorMode"), Format(GetString(kPaletteKey), 4, 16));
    EXPECT_EQ(Text(L"Resolution"), Format(GetString(kResolutionKey), 96, 96));
    EXPECT_EQ(Text(L"ExternalSource"), L"images/logo.png");
    EXPECT_EQ(Text(L"SourceLink"), L"");
}

TEST_F(BitmapSection, OnlyTheFirstSelectedObjectCounts) {
    OpenSample();
    // Each round first selects the photo so that the texts are filled; finding them empty
    // afterwards proves that the second update cleared them. The pair of shape and photo shows
    // that a bitmap further back in the selection is not searched for.
    for (const auto& selection : std::vector<std::vector<std::string>>{
             {}, {"shape"}, {"shape", "photo"}, {"movie"}, {"sheet"}}) {
        Select({"photo"});
        // Drops the announcement of the photo's own update, so the single "*" expected below
        // belongs to the selection under test.
        announced.clear();
        Select(selection);
        SCOPED_TRACE(selection.empty() ? "nothing" : selection.front());
        ExpectNoFacts();
        EXPECT_EQ(announced, std::vector<std::wstring>{L"*"});
    }
    // Without a document there is nothing to show either.
    Select({"photo"});
    // The object is still a valid bitmap here; the null document alone is enough to empty the
    // texts.
    bitmap->Update(nullptr, editor.FindObject("photo"));
    ExpectNoFacts();
}

TEST_F(BitmapSection, ABitmapWithoutItsRecordOrRasterShowsNothing) {
    // The first object is a bitmap without a bitmap record, the second has a record whose image
    // pointer is cleared below, and the third has type 5 in class 4. The first two do carry a
    // link, so the check also proves that the link stays hidden when the bitmap data is absent.
    Open(
        R"([{"id": "bare", "kind": "bitmap", "bounds": [0, 0, 10, 10], "sourceLink": "https://example.org/"},
             {"id": "empty", "kind": "bitmap", "bounds": [0, 0, 10, 10],
              "bitmap": {"width": 4, "height": 4}, "sourceLink": "https://example.org/"},
             {"id": "other", "class": 4, "type": 5, "bounds": [0, 0, 10, 10]}])");
    Select({"bare"});
    ExpectNoFacts();
    editor.FindObject("empty")->Facts().bitmap->record.image = nullptr;
    Select({"empty"});
    ExpectNoFacts();
    Select({"other"}); // a bitmap type code outside class 1
    ExpectNoFacts();
}

// Covers which rule wins as well as the numbers. The deviceN flag overrides the image type, and
// type 18 gives the same text without the flag. The duotone flag changes the text for type 10 but
// is ignored for type 5.
TEST_F(BitmapSection, ColourModeByImageType) {
    // The bitmap member is a JSON fragment inserted after width and height, so it must start
    // without a comma and leave the closing brackets to the loop.
    struct Case {
        const char* bitmap;
        std::wstring expected;
    };
    // Depth is planes times bits per plane: 3 planes of 16 bits give 48, with 2^16 = 65536 levels.
    // Palettes differ: up to 16 entries show 4 bits and 17 show 8, whatever bitsPerPlane says, and
    // an absent palette counts as 0 entries and shows 4. A duotone always shows 8 and 256, even
    // with 17 entries.
    const Case cases[] = {
        {R"("imageType": 3, "deviceN": true)", GetString(kDeviceNKey)},
        {R"("imageType": 18, "planes": 4, "bitsPerPlane": 8)", GetString(kDeviceNKey)},
        {R"("imageType": 10, "planes": 1, "bitsPerPlane": 8, "paletteSize": 16)",
         Format(GetString(kPaletteKey), 4, 16)},
        {R"("imageType": 10, "planes": 1, "bitsPerPlane": 4, "paletteSize": 17)",
         Format(GetString(kPaletteKey), 8, 17)},
        {R"("imageType": 10, "planes": 1, "bitsPerPlane": 8)",
         Format(GetString(kPaletteKey), 4, 0)},
        {R"("imageType": 10, "planes": 1, "bitsPerPlane": 8, "paletteSize": 17, "duotone": true)",
         Format(GetString(kDuotoneKey), 8, 256)},
        {R"("imageType": 14, "planes": 3, "bitsPerPlane": 16)",
         Format(GetString(kLevelsKey), 48, 65536)},
        {R"("imageType": 5, "planes": 3, "bitsPerPlane": 8, "duotone": true)",
         Format(GetString(kLevelsKey), 24, 256)},
        {R"("imageType": 1, "planes": 1, "bitsPerPlane": 1)", Format(GetString(kOneBitKey), 1)},
        {R"("imageType": 12, "planes": 1, "bitsPerPlane": 1)", Format(GetString(kOneBitKey), 1)},
        {R"("imageType": 3, "planes": 1, "bitsPerPlane": 8)", Format(GetString(kType3Key), 8)},
        {R"("imageType": 6, "planes": 3, "bitsPerPlane": 16)", GetString(kType6Key)},
        {R"("imageType": 11, "planes": 4, "bitsPerPlane": 8)", Format(GetString(kType11Key), 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmap);
        Open(std::string(R"([{"id": "b", "kind": "bitmap", "bounds": [0, 0, 10, 10],
                             "bitmap": {"width": 8, "height": 8, )") +
             c.bitmap + "}}]");
        Select({"b"});
        EXPECT_EQ(Text(L"ColorMode"), c.expected);
    }
    // Every other type shows its depth alone.
    for (const int type : {0, 2, 4, 7, 8, 9, 13, 15, 16, 17, 19, 255})
        EXPECT_EQ(Bitmap::GetColorModeText(type, 24, 16, true), Format(GetString(kOtherKey), 24))
            << type;
    // Negative and very large codes take the same fallback as the unlisted ones, so a table
    // indexed by type without a range check would fail here.
    for (const int type : {-1, std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(Bitmap::GetColorModeText(type, 8, 0, false), Format(GetString(kOtherKey), 8));
}

// The other tests format both sides with the same resource, so a broken template would match
// itself there. This one looks at the formatted result on its own.
TEST_F(BitmapSection, EveryTextTakesTheArgumentsItIsGiven) {
    const std::wstring formatted[] = {
        Format(GetString(kSizeKey), 64, 48),    Format(GetString(kResolutionKey), 300, 300),
        Format(GetString(kOneBitKey), 1),       Format(GetString(kType3Key), 24),
        Format(GetString(kLevelsKey), 24, 256), GetString(kType6Key),
        Format(GetString(kDuotoneKey), 8, 256), Format(GetString(kPaletteKey), 4, 16),
        Format(GetString(kType11Key), 32),      GetString(kDeviceNKey),
        Format(GetString(kOtherKey), 24)};
    for (const std::wstring& text : formatted) {
        EXPECT_FALSE(text.empty());
        // A percent sign left over means a placeholder that received no argument. A template with
        // a literal percent sign would fail here too.
        EXPECT_EQ(text.find(L'%'), std::wstring::npos) << std::string(text.begin(), text.end());
    }
}

TEST_F(BitmapSection, ResolutionRoundsHalfAwayFromZero) {
    // The input is in dots per kilometre, and the result is the input times 0.0000254. These two
    // neighbouring values fall on either side of 299.5.
    EXPECT_EQ(Bitmap::DotsPerInch(11791339), 300); // 299.500011
    EXPECT_EQ(Bitmap::DotsPerInch(11791338), 299); // 299.499985
    EXPECT_EQ(Bitmap::DotsPerInch(0), 0);
    // 4294967295 times 0.0000254 is about 109092.17, so the largest input must pass through
    // without wrapping in 32-bit arithmetic.
    EXPECT_EQ(Bitmap::DotsPerInch(std::numeric_limits<std::uint32_t>::max()), 109092);

    // A million pixels across 848080104 document units are 11791339 dots per kilometre; across
    // 848080175 they are 11791338. A bitmap without width has no resolution: 0.
    Open(R"([{"id": "b", "kind": "bitmap", "bounds": [0, 0, 848080104, 848080175],
              "bitmap": {"width": 1000000, "height": 1000000}},
             {"id": "flat", "kind": "bitmap", "bounds": [5, 5, 5, 10],
              "bitmap": {"width": 8, "height": 8}}])",
         R"({"units": "doc"})");
    Select({"b"});
    // The two axes differ on purpose: width gives 300 and height 299, so swapping them would be
    // noticed. The values come from pixels divided by the size on the page.
    EXPECT_EQ(Text(L"Resolution"), Format(GetString(kResolutionKey), 300, 299));
    Select({"flat"});
    // Only the width is zero, with left and right both 5; the height is 5 units, yet the vertical
    // value is 0 as well.
    EXPECT_EQ(Text(L"Resolution"), Format(GetString(kResolutionKey), 0, 0));
}

TEST_F(BitmapSection, OpenSourceLinkOpensOnlyAStoredLink) {
    Open(R"([{"id": "linked", "kind": "bitmap", "bitmap": {"width": 4, "height": 4},
              "sourceLink": "https://example.org/photos/meadow"},
             {"id": "unset", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}, "sourceLink": null},
             {"id": "none", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}},
             {"id": "option", "kind": "bitmap", "bitmap": {"width": 4, "height": 4},
              "sourceLink": "--help"},
             {"id": "cut", "kind": "bitmap", "bitmap": {"width": 4, "height": 4},
              "sourceLink": "https://example.org/\u0000/../../bin/sh"}])");
    Select({"linked"});
    velor::binding::RunCommand(*bitmap, L"OnOpenSourceLink");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/photos/meadow"});
    // An explicit null and an absent link behave alike: empty text, and a command that opens
    // nothing. The count checked further down covers these runs too.
    for (const char* id : {"unset", "none"}) {
        Select({id});
        EXPECT_EQ(Text(L"SourceLink"), L"") << id;
        velor::binding::RunCommand(*bitmap, L"OnOpenSourceLink");
    }
    // Shown, but never handed to the opener.
    Select({"option"});
    EXPECT_EQ(Text(L"SourceLink"), L"--help");
    velor::binding::RunCommand(*bitmap, L"OnOpenSourceLink");
    Select({"cut"});
    velor::binding::RunCommand(*bitmap, L"OnOpenSourceLink");
    // Still the one link from the first run: the commands for unset, none, option and cut have
    // added nothing.
    EXPECT_EQ(opened.size(), 1u);
    // The command opens the link of the last update, not the selection of now.
    Select({"linked"});
    // Moves the selection without calling Update, so the source still holds the link of "linked"
    // and the command opens it a second time.
    editor.Select(std::vector<std::string>{"none"});
    velor::binding::RunCommand(*bitmap, L"OnOpenSourceLink");
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace

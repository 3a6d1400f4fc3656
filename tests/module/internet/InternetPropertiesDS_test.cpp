/*
 * Exercises an Internet properties data source against an in-process application, editor and
 * document, with GoogleTest. Tests change the document or a preference, call the fixture's Update,
 * then read bound properties back by name and compare the announcements a listener has collected.
 * The data source keeps state between updates, such as the chosen behaviour and the row nodes, so
 * the order of steps inside a test matters. Expected values cover what is read, what is announced,
 * what reaches the undo history and what is written to the preferences.
 */
#include "host/binding/IBroadcaster.h"
#include "host/framework/DataContext.h"
#include "host/images/IImage.h"
#include "host/images/ImageList.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/resources/Resources.h"
#include "internet/InternetPropertiesDS.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/framework/UserInterfaceManager.h"
#include "platform/images/RasterContext.h"
#include "platform/links/WLinksAndAnchorsDS.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using velor::binding::ReadProperty;
using velor::binding::RunCommand;
using velor::binding::WriteProperty;
using Names = std::vector<std::wstring>;

// One announcement can carry several names in a single comma-separated string. A change of
// behaviour arrives this way, so it counts as one element in the collected list, not three.
const std::wstring kTriple = L"Behaviour,BehaviorPropertiesContent,CurrentBehaviour";

// Objects of every behaviour the section tells apart.
constexpr const char* kDrawing = R"({
  "format": "velor-drawing",
  "objects": [
    {"id": "plain", "kind": "rectangle", "bounds": [0, 0, 10, 10]},
    {"id": "both", "kind": "ellipse", "bounds": [0, 0, 10, 10], "anchor": "top",
     "link": {"url": "https://example.org/", "altText": "Home"}},
    {"id": "linked", "kind": "rectangle", "bounds": [0, 0, 10, 10],
     "link": {"url": "https://example.org/a", "targetFrame": "_blank", "altText": "Page A"}},
    {"id": "marked", "kind": "rectangle", "bounds": [0, 0, 10, 10], "anchor": "here"},
    {"id": "html", "kind": "paragraphText", "bounds": [0, 0, 10, 10],
     "text": {"content": "web text", "html": true}},
    {"id": "artistic", "kind": "artisticText", "bounds": [0, 0, 10, 10],
     "text": {"content": "title", "html": true}}
  ]
})";

// Wires application, framework, user interface and context together, and hosts the data source
// under test. Update has to be called by hand after a change, because reads reflect what the last
// update took from the document.
struct InternetTest : ::testing::Test {
    InternetTest() {
        velor::Application::SetCurrent(&app);
        IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll");
        framework.SetUserInterfaceMgr(&ui);
        app.SetFrameworkManager(&framework);
        context = std::make_unique<DataContext>(std::vector<std::wstring>{}, &framework, &ui);
        // The data source is created from the context's provider and then added to that same
        // context. The fixture keeps just a raw pointer and does not delete it.
        ds = InternetPropertiesDS::CreateDataSourceInstance(context->GetDataSourceProvider());
        context->AddDataSource(ds);
        // The listener is attached last, so a test starts with an empty list. It captures this and
        // appends to a member, which is why the destructor disconnects it before anything else
        // goes away.
        connection = ds->AddChangeListener(
            [this](const std::wstring& names) { announced.push_back(names); });
    }
    ~InternetTest() override {
        connection.Disconnect();
        context.reset();
        // The application is a member and is destroyed after this body, so the current pointer is
        // cleared here and does not outlive it.
        velor::Application::SetCurrent(nullptr);
    }

    velor::Document& Open(const std::string& json = kDrawing) {
        return editor.OpenDrawingText(json, "internet.json", ".");
    }
    // Selects the objects and runs the update the docker runs on a selection change.
    void Select(std::vector<std::string> ids) {
        editor.Select(ids);
        Update();
    }
    // Passes the first selected object, or two nulls when no document is open. The list index is
    // read only once the document is known to exist.
    void Update() {
        IDazoDocComponent* document = app.GetActiveDocument();
        ds->Update(document, document ? document->GetSelectionList()->GetObjectAt(0) : nullptr);
    }
    template <class T> T Read(std::wstring_view property) {
        return ReadProperty(*ds, property).Get<T>();
    }
    std::wstring Text(std::wstring_view property) { return Read<std::wstring>(property); }
    int Int(std::wstring_view property) { return Read<std::int32_t>(property); }
    // The "@icon" of the two rows.
    std::pair<std::wstring, std::wstring> RowIcons() {
        const auto rows = Read<WXmlNode>(L"BehaviourItems").GetChildren();
        // This helper returns a value, so a fatal ASSERT cannot be used here. If there are fewer
        // than two rows, at() throws instead of reading past the end.
        EXPECT_EQ(rows.size(), 2u);
        return {rows.at(0).Attribute(L"@icon").GetString(),
                rows.at(1).Attribute(L"@icon").GetString()};
    }
    // Needs an open document, since the active document is dereferenced without a check.
    std::size_t UndoDepth() { return editor.ActiveDocument()->History().Size(); }

    velor::Application app;
    // Built from the application, so it has to be declared after it: members are initialised in
    // declaration order.
    velor::Editor editor{app};
    velor::UserInterfaceManager ui;
    velor::FrameworkManager framework;
    // Takes the addresses of the framework and user interface members, so it is declared after
    // them and is destroyed before them.
    std::unique_ptr<DataContext> context;
    InternetPropertiesDS* ds = nullptr;
    ListenerConnection connection;
    // Announcements in order of arrival. Tests clear it before the step they measure, otherwise
    // earlier updates would be counted too.
    Names announced;
};

// Also fixes the state before any document is opened: behaviour "link", with the anchor name and
// the behaviour choice both enabled.
TEST_F(InternetTest, BindsItsThirteenNamesInOrder) {
    EXPECT_EQ(
        ds->PropertyNames(),
        (Names{L"Behaviour", L"AltComments", L"AltCommentsCue", L"IsInternetObject", L"AnchorName",
               L"AnchorNameEmpty", L"AnchorNameEnabled", L"BehaviorPropertiesContent",
               L"CurrentBehaviour", L"BehaviourItems", L"BehaviourEnable", L"BehaviourImageList"}));
    for (const wchar_t* writable : {L"AltComments", L"AnchorName", L"CurrentBehaviour"})
        EXPECT_TRUE(velor::binding::IsWritable(*ds, writable)) << writable;
    EXPECT_FALSE(velor::binding::IsWritable(*ds, L"Behaviour"));
    EXPECT_NO_THROW(RunCommand(*ds, L"OnBehaviourSelected"));
    EXPECT_EQ(Text(L"Behaviour"), L"link");
    EXPECT_EQ(Int(L"AnchorNameEnabled"), 1);
    EXPECT_EQ(Int(L"BehaviourEnable"), 1);
    EXPECT_EQ(Text(L"AltCommentsCue"),
              Framework::Resources::GetString(L"3e2cac48-f3e4-4f54-aa60-88814055ce69"));
    EXPECT_EQ(Text(L"AnchorNameEmpty"),
              Framework::Resources::GetString(L"95265e78-f347-44c0-b08d-f751d5c64fab"));
    // Guards the comparison above it, which would also hold if the resource lookup gave an empty
    // string on both sides.
    EXPECT_FALSE(Text(L"AnchorNameEmpty").empty());
}

// With nothing selected, the behaviour comes from the stored preference, where 1 stands for
// "bookmark". The first update moves it from "link" to "bookmark" and announces the triple; the
// second finds it already there and leaves the triple out. The other four names are announced both
// times, changed or not.
TEST_F(InternetTest, NothingSelectedTakesTheLastBehaviourOnce) {
    Open();
    app.Prefs().SetLastBehaviorUsed(1);
    Update();
    EXPECT_EQ(Text(L"Behaviour"), L"bookmark");
    EXPECT_EQ(announced, (Names{L"AltComments", L"AnchorName", kTriple, L"IsInternetObject",
                                L"AnchorNameEnabled"}));
    announced.clear();
    Update();
    EXPECT_EQ(announced,
              (Names{L"AltComments", L"AnchorName", L"IsInternetObject", L"AnchorNameEnabled"}));
    EXPECT_EQ(RowIcons(), std::make_pair(std::wstring(L"0"), std::wstring(L"1")));
    // Neither link nor bookmark: the behaviour stays.
    app.Prefs().SetLastBehaviorUsed(7);
    Update();
    EXPECT_EQ(Text(L"Behaviour"), L"bookmark");
}

// The preference is set to 1 so that following it would show as "bookmark". With an object
// selected the behaviour stays "link", even for "marked", which has an anchor and no link. A mark
// adds 2 to a row's icon number: the link row goes from 0 to 2, the bookmark row from 1 to 3.
TEST_F(InternetTest, AnObjectsOwnBehaviourMarksItsRowsOnly) {
    Open();
    app.Prefs().SetLastBehaviorUsed(1);
    Select({"both"});
    EXPECT_EQ(Text(L"AnchorName"), L"top");
    EXPECT_EQ(Text(L"AltComments"), L"Home");
    EXPECT_EQ(Text(L"Behaviour"), L"link");
    EXPECT_EQ(RowIcons(), std::make_pair(std::wstring(L"2"), std::wstring(L"3")));
    Select({"linked"});
    EXPECT_EQ(Text(L"AnchorName"), L"");
    EXPECT_EQ(RowIcons(), std::make_pair(std::wstring(L"2"), std::wstring(L"1")));
    Select({"marked"});
    EXPECT_EQ(RowIcons(), std::make_pair(std::wstring(L"0"), std::wstring(L"3")));
    EXPECT_EQ(Text(L"Behaviour"), L"link");
    // Without a document everything reads empty.
    ds->Update(nullptr, nullptr);
    EXPECT_EQ(Text(L"AltComments"), L"");
    EXPECT_EQ(Int(L"IsInternetObject"), 0);
    EXPECT_EQ(Int(L"AnchorNameEnabled"), 1);
}

// Comparing nodes with == tests whether they are the same node, not whether they hold the same
// content; the last two checks show unequal nodes with equal XML. The final "plain" step shows
// what the first rows showed, yet expects new ones, because the comparison is with the rows just
// before it.
TEST_F(InternetTest, TheRowsStayWhileTheyShowTheSameAndAreNewWhenTheyChange) {
    Open();
    struct Step {
        const char* object;
        std::pair<std::wstring, std::wstring> icons;
        bool sameRows; // the rows read before are still the rows
    };
    const Step steps[] = {
        {"plain", {L"0", L"1"}, true}, // no marks, as the rows were made
        {"html", {L"0", L"1"}, true},  // neither link nor bookmark, like the one before
        {"linked", {L"2", L"1"}, false}, {"linked", {L"2", L"1"}, true},
        {"both", {L"2", L"3"}, false},   {"plain", {L"0", L"1"}, false},
    };
    WXmlNode before = Read<WXmlNode>(L"BehaviourItems");
    std::wstring beforeXml = before.GetXml();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.object);
        Select({step.object});
        const WXmlNode rows = Read<WXmlNode>(L"BehaviourItems");
        EXPECT_EQ(RowIcons(), step.icons);
        EXPECT_EQ(rows == before, step.sameRows);
        // Rows already handed out never change under their reader.
        EXPECT_EQ(before.GetXml(), beforeXml);
        // Moves the reference on after the checks, so the next step is compared with its direct
        // predecessor.
        before = rows;
        beforeXml = rows.GetXml();
    }
    // Texts of a newly loaded resource module make new rows, though the marks are the same.
    ASSERT_NE(IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
              nullptr);
    Update();
    EXPECT_FALSE(Read<WXmlNode>(L"BehaviourItems") == before);
    EXPECT_EQ(Read<WXmlNode>(L"BehaviourItems").GetXml(), beforeXml);
}

// Writing the text the object already has announces nothing and leaves the history empty. A
// different text adds one entry.
TEST_F(InternetTest, SettingTheAlternativeTextLogsOneUndoableChange) {
    Open();
    Select({"linked"});
    announced.clear();
    WriteProperty(*ds, L"AltComments", std::wstring(L"Page A"));
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(UndoDepth(), 0u);

    WriteProperty(*ds, L"AltComments", std::wstring(L"Second page"));
    EXPECT_EQ(announced.back(), L"AltComments");
    ASSERT_EQ(UndoDepth(), 1u);
    // Rereads the text from the object, so the check covers the stored value and not just what was
    // written to the property.
    Update();
    EXPECT_EQ(Text(L"AltComments"), L"Second page");
    // Only the text was flagged: the target frame is untouched.
    WPropTargetFrameInfo frame;
    OBAGetPropTargetFrameInfo(editor.FindObject("linked"), frame, editor.ActiveDocument(), 0);
    EXPECT_EQ(frame.targetFrame, L"_blank");
    EXPECT_EQ(editor.Undo(), std::wstring(L"Change Alternative Text"));
    Update();
    EXPECT_EQ(Text(L"AltComments"), L"Page A");
}

// Without a document the written name is held by the data source and announced, with no object to
// change. With one, the write goes to the selected object as a single undoable step.
TEST_F(InternetTest, SettingTheAnchorNameWithAndWithoutADocument) {
    WriteProperty(*ds, L"AnchorName", std::wstring(L"intro"));
    EXPECT_EQ(Text(L"AnchorName"), L"intro");
    EXPECT_EQ(announced, Names{L"AnchorName"});

    Open();
    Select({"marked"});
    WriteProperty(*ds, L"AnchorName", std::wstring(L"there"));
    ASSERT_EQ(UndoDepth(), 1u);
    EXPECT_EQ(editor.Undo(), std::wstring(L"Change Bookmark Name"));
    Update();
    EXPECT_EQ(Text(L"AnchorName"), L"here");
}

// In the pick tool, exactly one edited object is needed, and HTML paragraph text is refused while
// artistic text passes even when flagged as HTML. The text tool turns this round: HTML paragraph
// text is accepted, artistic text and shapes are not.
TEST_F(InternetTest, WhenTheAnchorNameCanBeEdited) {
    velor::Document& document = Open();
    struct Case {
        const char* what;
        std::vector<std::string> selection;
        const char* tool;
        std::optional<std::int32_t> editCount;
        int enabled;
    };
    const Case cases[] = {
        {"one shape", {"plain"}, "pick", std::nullopt, 1},
        {"edit count 2", {"plain", "linked"}, "pick", std::nullopt, 0},
        {"edit count stated 0", {"plain"}, "pick", 0, 0},
        {"HTML text outside the text tool", {"html"}, "pick", std::nullopt, 0},
        {"HTML artistic text outside the text tool", {"artistic"}, "pick", std::nullopt, 1},
        {"HTML paragraph text in the text tool", {"html"}, "text", std::nullopt, 1},
        {"HTML artistic text in the text tool", {"artistic"}, "text", std::nullopt, 0},
        {"a shape in the text tool", {"plain"}, "text", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        editor.SetActiveTool(c.tool);
        editor.Select(c.selection);
        // Overrides the count after the selection is made and before the update reads it. Without
        // a value, the count that results from the selection stands, such as 2 for two objects.
        if (c.editCount)
            document.State().Statements().editCount = c.editCount;
        Update();
        EXPECT_EQ(Int(L"AnchorNameEnabled"), c.enabled) << c.what;
    }
    // In the text tool with no first edited object, and one edited object, it stays enabled.
    editor.Select(std::vector<std::string>{"plain"});
    document.State().Statements().editCount = 1;
    document.State().Statements().firstEdited = nullptr;
    Update();
    EXPECT_EQ(Int(L"AnchorNameEnabled"), 1);
}

// In the pick tool three conditions must hold together: a URL, a text link state of 0 and the
// ability to take a behaviour. Each failing case breaks one of them. In the text tool a state of 1
// is accepted and the missing ability does not matter, but an empty URL still gives 0.
TEST_F(InternetTest, WhenTheSelectionCountsAsAnInternetObject) {
    velor::Document& document = Open();
    struct Case {
        const char* what;
        const char* object;
        const char* tool;
        std::int32_t textLinkState;
        bool capable;
        int expected;
    };
    const Case cases[] = {
        {"a linked shape", "linked", "pick", 0, true, 1},
        {"empty current URL", "plain", "pick", 0, true, 0},
        {"a text link", "linked", "pick", 1, true, 0},
        {"cannot take a behaviour", "linked", "pick", 0, false, 0},
        {"text tool: query A as it is", "linked", "text", 1, false, 1},
        {"text tool, empty URL", "plain", "text", 1, true, 0},
    };
    for (const Case& c : cases) {
        editor.SetActiveTool(c.tool);
        editor.Select(std::vector<std::string>{c.object});
        // Set after the selection and before the update, so that the update sees these values.
        document.State().Statements().textLinkState = c.textLinkState;
        document.State().Statements().canHaveInternetBehaviour = c.capable;
        Update();
        EXPECT_EQ(Int(L"IsInternetObject"), c.expected) << c.what;
    }
}

TEST_F(InternetTest, BehaviourPropertiesAreBuiltFreshAtEveryRead) {
    const WXmlNode first = Read<WXmlNode>(L"BehaviorPropertiesContent");
    const WXmlNode second = Read<WXmlNode>(L"BehaviorPropertiesContent");
    // The two nodes differ in identity while their XML is equal, so a reader cannot rely on
    // comparing nodes to detect a change here.
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.GetXml(), second.GetXml());
    EXPECT_EQ(first.GetXml(),
              L"<placeholderData><itemData guid=\"c8b2e704-9b17-47b9-a9e0-97cd84e2bec8\"/>"
              L"<itemData guid=\"3ede731c-8bd0-4dcc-a2a3-6dce332b28df\"/>"
              L"<itemData guid=\"3601b493-22b8-49de-812f-eb24c73ee58b\"/></placeholderData>");
    ds->SetBehaviour(L"bookmark");
    EXPECT_EQ(Read<WXmlNode>(L"BehaviorPropertiesContent").GetXml(),
              L"<placeholderData><itemData guid=\"1f4e62e6-a745-4217-8584-379662500176\"/>"
              L"</placeholderData>");
    // Behaviour names are matched with regard to case. This spelling is accepted by the setter but
    // matches neither behaviour, so the content has no items.
    ds->SetBehaviour(L"Bookmark");
    EXPECT_EQ(Read<WXmlNode>(L"BehaviorPropertiesContent").GetChildCount(), 0u);
    // The first answer is still whole.
    EXPECT_EQ(first.GetChildCount(), 3u);
}

// The row's guid attribute is what ends up in the preference: choosing the row with guid "1"
// stores 1 and switches the behaviour to "bookmark". The triple is announced first, then
// CurrentBehaviour by itself.
TEST_F(InternetTest, ChoosingARowChangesAndRemembersTheBehaviour) {
    Open();
    const auto rows = Read<WXmlNode>(L"BehaviourItems").GetChildren();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].GetXml(), L"<itemData type=\"statusText\" guid=\"1\" text=\"Bookmark\" "
                                L"colId=\"1\" icon=\"1\"/>");
    EXPECT_EQ(Read<WXmlNode>(L"CurrentBehaviour"), rows[0]);
    announced.clear();
    WriteProperty(*ds, L"CurrentBehaviour", rows[1]);
    EXPECT_EQ(app.Prefs().GetLastBehaviorUsed(), 1);
    EXPECT_EQ(Text(L"Behaviour"), L"bookmark");
    EXPECT_EQ(announced, (Names{kTriple, L"CurrentBehaviour"}));

    // The current row again: nothing.
    announced.clear();
    WriteProperty(*ds, L"CurrentBehaviour", Read<WXmlNode>(L"CurrentBehaviour"));
    EXPECT_TRUE(announced.empty());
}

// Numbers outside the two rows, here 5 and -1, leave the behaviour and the preference as they were
// and announce nothing.
TEST_F(InternetTest, ANodeOfNoRowNumberBecomesCurrentAndChangesNothing) {
    Open();
    const WXmlNode linkRow = Read<WXmlNode>(L"CurrentBehaviour");
    for (const wchar_t* xml : {L"<itemData guid=\"5\"/>", L"<itemData guid=\"-1\"/>"}) {
        WXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(xml));
        announced.clear();
        WriteProperty(*ds, L"CurrentBehaviour", doc.GetRootNode());
        EXPECT_TRUE(announced.empty()) << xml;
        EXPECT_EQ(Text(L"Behaviour"), L"link");
        EXPECT_EQ(app.Prefs().GetLastBehaviorUsed(), 0);
    }
    // The odd node had become current: the link row is a change again.
    WriteProperty(*ds, L"CurrentBehaviour", linkRow);
    // The triple is missing because the behaviour was "link" all along; just the current node
    // changed.
    EXPECT_EQ(announced, Names{L"CurrentBehaviour"});
}

// A use count of 2 means the list read here has one other holder, so it was not made for this
// reader alone. The keys are the values found in the rows' icon attribute.
TEST_F(InternetTest, RowImagesAreSharedAndDrawTheirIcons) {
    const auto images = Read<Framework::ImageList>(L"BehaviourImageList");
    EXPECT_EQ(images.UseCount(), 2);
    EXPECT_EQ(images->GetKeys(), (Names{L"0", L"1", L"2", L"3"}));
    // Image "0" has no mark: only its right half is painted; "2" paints both.
    velor::images::RasterContext unmarked(33, 16, 96);
    images->GetItem(L"0")->Dazo(&unmarked, unmarked.GetClipBox(), 0, 0);
    EXPECT_FALSE(unmarked.Raster().AnyPainted({0, 0, 17, 16}));
    EXPECT_TRUE(unmarked.Raster().AnyPainted({17, 0, 33, 16}));
    velor::images::RasterContext marked(33, 16, 96);
    images->GetItem(L"2")->Dazo(&marked, marked.GetClipBox(), 0, 0);
    EXPECT_TRUE(marked.Raster().AnyPainted({0, 0, 16, 16}));
    EXPECT_FALSE(marked.Raster().AnyPainted({16, 0, 17, 16}));
    // The right halves of "0" and "2" are the same link icon.
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 17; x < 33; ++x)
            ASSERT_EQ(unmarked.Raster().At(x, y), marked.Raster().At(x, y)) << x << "," << y;
}

// Registration can be attempted before the links panel exists and repeated later, when it takes
// effect.
TEST_F(InternetTest, AFrameTargetChangeUpdatesFromTheActiveDocument) {
    ds->RegisterListeners(); // the links panel is not there yet: nothing to watch
    WLinksAndAnchorsDS* links = velor::links::AddLinksAndAnchors(*context);
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(velor::links::AddLinksAndAnchors(*context), links);
    ds->RegisterListeners();
    ds->RegisterListeners(); // registers nothing more

    Open();
    // Selects through the editor directly, without the fixture's Update, so the values read below
    // can come only from the update that the frame target change sets off.
    editor.Select(std::vector<std::string>{"both"});
    announced.clear();
    WriteProperty(*links, L"InternetFrameTargetEnabled", std::int32_t{0});
    // A second registration would show here as the four names appearing twice. The triple is
    // absent because the behaviour remains "link".
    EXPECT_EQ(announced,
              (Names{L"AltComments", L"AnchorName", L"IsInternetObject", L"AnchorNameEnabled"}));
    EXPECT_EQ(Text(L"AnchorName"), L"top");
    // The same value is no change; without a document the change does nothing.
    announced.clear();
    WriteProperty(*links, L"InternetFrameTargetEnabled", std::int32_t{0});
    EXPECT_TRUE(announced.empty());
    editor.Close();
    // Goes from 0 to 1, so it is a real change; the list stays empty because the document has been
    // closed.
    WriteProperty(*links, L"InternetFrameTargetEnabled", std::int32_t{1});
    EXPECT_TRUE(announced.empty());
}

// The command makes no request until the docker with this id is marked open, and then makes
// exactly one, addressed to that id.
TEST_F(InternetTest, ChoosingTheBehaviourAsksTheItemWhenItIsThere) {
    const WCmnUI_Guid item(std::wstring_view(L"9577e488-e6fe-40fe-9ecb-cf2931c50087"));
    RunCommand(*ds, L"OnBehaviourSelected");
    EXPECT_TRUE(ui.Requests().empty());
    ui.SetDockerOpen(item, true);
    RunCommand(*ds, L"OnBehaviourSelected");
    // Fatal on purpose, as the checks after it index the first request.
    ASSERT_EQ(ui.Requests().size(), 1u);
    EXPECT_EQ(ui.Requests()[0].docker, item);
    EXPECT_EQ(ui.Requests()[0].value, 2);
    EXPECT_FALSE(ui.Requests()[0].flag);
}

} // namespace

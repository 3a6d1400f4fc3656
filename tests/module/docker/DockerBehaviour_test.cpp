/*
 * Runs a real docker data source against a real editor and checks what a user would see after a
 * selection, a tool change, a unit change, a style event or a restart. The tests change the editor
 * or raise an application event, then read the docker's properties through the binding layer. Some
 * also compare the recorded announcements, which show how much was recomputed and in what order.
 * Those tests clear the records just before the event under test, so that announcements from the
 * setup do not count.
 */
#include "DockerFixture.h"

#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionList.h"
#include "host/prefs/CAppPrefManager.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/styles/PropertyKey.h"
#include "host/tools/StateMachine.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>

namespace docker_test {
namespace {

using Names = std::vector<std::wstring>;

const std::wstring Outline = L"406b0f07-6651-2db8-4b15-50a128853852";
const std::wstring Fill = L"0fc6d5d0-e499-2aab-40e8-3f133b10d675";
const std::wstring Transparency = L"11a2f082-88bc-9b8b-4844-8df12d74f7fc";
const std::wstring Effects = L"59e78ecd-2ef5-4b4d-b593-0c9f7324ada3";
const std::wstring Halo = L"1c0932fb-cd18-2d8f-41ef-b723f1b53d34";
const std::wstring Character = L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85";
const std::wstring Paragraph = L"7272c7e5-ddaa-03a4-4903-4be44fdc3764";
const std::wstring Frame = L"4abf02f7-168c-4f07-a8a0-96292c0d6f8f";
// The single panel left when the selection consists of locked objects.
const std::wstring Summary = L"082cbabd-c559-97ac-4f18-690d99ef7c2a";

/// The docker with the summary beside it in its data context, both recorded; the display texts
/// loaded so the summary's geometry reads as a user sees it.
struct DockerBehaviour : DockerFixture {
    // Set by OpenDockerWithSummary; the tests that call just OpenDocker leave it null and must not
    // use SummaryText.
    IDataSource* summary = nullptr;
    ListenerConnection summaryConnection;
    std::vector<std::wstring> summaryAnnounced;
    // The process id keeps test processes running at the same time from sharing one preference
    // file.
    std::filesystem::path prefsFile = std::filesystem::temp_directory_path() /
                                      ("docker-behaviour-" + std::to_string(::getpid()) + ".json");

    // The base comes first because it sets up the application and the editor. A file left behind
    // by an earlier process with the same id is removed, so that the stored preference starts out
    // absent.
    void SetUp() override {
        DockerFixture::SetUp();
        ASSERT_NE(
            IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
            nullptr);
        std::filesystem::remove(prefsFile);
    }
    // The summary's listener goes first, since the base destroys the data context. The store is
    // detached before its file is removed, so that it is no longer attached to a file that is
    // gone.
    void TearDown() override {
        summaryConnection.Disconnect();
        CAppPrefManager::GetInstance().DetachStore();
        std::filesystem::remove(prefsFile);
        DockerFixture::TearDown();
    }

    // OpenDocker has to run first because it creates the context that the summary is made in. The
    // summary then records into a list of its own, which lets a test tell its announcements from
    // the docker's.
    void OpenDockerWithSummary() {
        OpenDocker();
        summary = context->CreateDataSource(L"GeneralPropertiesDS");
        ASSERT_NE(summary, nullptr);
        summaryConnection = dynamic_cast<IBroadcaster*>(summary)->AddChangeListener(
            [this](const std::wstring& names) { summaryAnnounced.push_back(names); });
    }
    std::wstring SummaryText(const wchar_t* property) const {
        return velor::binding::ReadProperty(*summary, property).Get<std::wstring>();
    }
    // Going by the rows below, the four counts are the objects not locked, all objects, those
    // locked or unknown, and those locked. An unlocked object of class 0 counts in the first
    // three, giving 1, 1, 1, 0.
    std::array<std::size_t, 4> Counts() const {
        ISelectionList* list = editor->ActiveDocument()->GetSelectionList();
        return {list->GetCount(0), list->GetCount(1), list->GetCount(2), list->GetCount(3)};
    }
    // Gives an empty string when there is no reading or just the default, so a test can tell a
    // value that was written from one that merely applies. Copying character by character is
    // enough for the digits expected here.
    std::string StoredCollapse() const {
        const auto reading = CAppPrefManager::GetInstance().GetPrefText(
            L"ObjectProperties/CollapsePropertySections");
        return reading && !reading->isDefault
                   ? std::string(reading->text.begin(), reading->text.end())
                   : "";
    }
};

// In these rows both states are 1 exactly where the third and fourth counts are equal and not
// zero. Selecting "l1" and "x" gives 2 and 1, hence neither state; an empty selection gives 0 and
// 0, hence neither as well.
TEST_F(DockerBehaviour, LockAndUnknownStatesFollowTheSelectionCounts) {
    OpenDocker();
    Open(Drawing(R"([{"id": "u1", "kind": "rectangle"},
                     {"id": "l1", "kind": "rectangle", "locked": true},
                     {"id": "l2", "kind": "ellipse", "locked": true},
                     {"id": "x", "kind": "rectangle", "class": 0},
                     {"id": "xl", "kind": "rectangle", "class": 0, "locked": true}])"));
    // Keeps the editor's counts beside the docker's answer, so the table shows which input leads
    // to which state.
    struct Case {
        std::vector<std::string> selection;
        std::array<std::size_t, 4> counts; // what the editor makes of it, checked first
        int locked;
        int unknown;
    };
    const Case cases[] = {
        {{"u1"}, {1, 1, 0, 0}, 0, 0},
        {{"l1"}, {0, 1, 1, 1}, 1, 1},
        // A locked object among unlocked ones: every locked-or-unknown object is locked.
        {{"l1", "u1"}, {1, 2, 1, 1}, 1, 1},
        {{"l1", "l2", "u1"}, {1, 3, 2, 2}, 1, 1},
        // An object of no known class beside a locked one: neither state.
        {{"l1", "x"}, {1, 2, 2, 1}, 0, 0},
        {{"l1", "u1", "x"}, {2, 3, 2, 1}, 0, 0},
        {{"x"}, {1, 1, 1, 0}, 0, 0},
        {{"xl", "l1"}, {0, 2, 2, 2}, 1, 1},
        {{}, {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selection));
        Select(c.selection);
        // Stops the test when the editor's counts are off, because the two states below would then
        // be judged on the wrong input.
        ASSERT_EQ(Counts(), c.counts);
        EXPECT_EQ(Int(L"ObjectLocked"), c.locked);
        EXPECT_EQ(Int(L"ObjectUnknown"), c.unknown);
    }
}

// The drawing is empty, so the active tool alone determines the type, the panels and the two
// abilities.
TEST_F(DockerBehaviour, EveryToolWithNothingSelectedGivesItsTypeAndPanels) {
    OpenDocker();
    Open(Drawing("[]"));
    struct Case {
        const char* tool;
        // Checked before the docker is read, to make sure that the tool change really took effect.
        const wchar_t* baseState; // the tool's, as the editor states it
        std::wstring type;
        Names panels;
        int fillable;
        int outlineable;
    };
    // The panels shared by the rectangle, ellipse and polygon tools. Pick, blend and contour do
    // without Effects, so their rows spell out their lists.
    const Names shape{Outline, Fill, Transparency, Effects, Halo};
    // Takes the list by value, so appending a tool's own panel leaves the shared one unchanged for
    // the next row.
    const auto with = [](Names panels, const std::wstring& more) {
        panels.push_back(more);
        return panels;
    };
    // Fillable goes together with the Fill panel: the dimension tool has neither. The panel order
    // is part of the expectation, with a tool's own panel last.
    const Case cases[] = {
        {"pick",
         L"5f85cc01-041c-11d4-b32e-00a0c9e8a837",
         L"",
         {Outline, Fill, Transparency, Halo},
         1,
         1},
        {"rectangle", L"1a105015-994f-44cc-b29c-2e23d6765870",
         L"aee3b534-df0d-81ac-4e52-c41dfed3a112",
         with(shape, L"aee3b534-df0d-81ac-4e52-c41dfed3a112"), 1, 1},
        {"rectangle3point", L"5f85ccc2-041c-11d4-b32e-00a0c9e8a837",
         L"aee3b534-df0d-81ac-4e52-c41dfed3a112",
         with(shape, L"aee3b534-df0d-81ac-4e52-c41dfed3a112"), 1, 1},
        {"ellipse", L"1810af9f-140f-4b22-945a-7087ba60ee91",
         L"1a941f4a-2add-69bd-47f2-56194480846d",
         with(shape, L"1a941f4a-2add-69bd-47f2-56194480846d"), 1, 1},
        {"ellipse3point", L"5f85ccc1-041c-11d4-b32e-00a0c9e8a837",
         L"1a941f4a-2add-69bd-47f2-56194480846d",
         with(shape, L"1a941f4a-2add-69bd-47f2-56194480846d"), 1, 1},
        {"polygon", L"8a8221f7-354d-4d88-be12-8e15c97e788a",
         L"b823d0f3-c820-3da2-46e3-a3ae48257526",
         with(shape, L"b823d0f3-c820-3da2-46e3-a3ae48257526"), 1, 1},
        // The table tool's own panel is also the table's object panel: shown once.
        {"table",
         L"8f3b40f1-ced9-4efa-9295-0d048c88db58",
         L"92097402-9fdb-9aac-4db6-c6defb61b009",
         {Outline, Fill, Transparency, Character, Paragraph,
          L"92097402-9fdb-9aac-4db6-c6defb61b009"},
         1,
         1},
        {"dimension",
         L"c2cbdd22-1528-11d4-b70f-009027575a11",
         L"5ece885b-3ef2-5cab-45f5-4ebffbce20ff",
         {Outline, Transparency, Character, L"5ece885b-3ef2-5cab-45f5-4ebffbce20ff"},
         0,
         1},
        {"text",
         L"5f85cce9-041c-11d4-b32e-00a0c9e8a837",
         L"",
         {Outline, Fill, Transparency, Effects, Halo, Character, Paragraph, Frame},
         1,
         1},
        // Tools without categories of their own show the plain shape panels and their own panel.
        {"blend",
         L"0b3c5e7a-4a51-4d0e-9a36-2f4ad8d7c101",
         L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38",
         {Outline, Fill, Transparency, Halo, L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38"},
         1,
         1},
        {"contour",
         L"0b3c5e7a-4a51-4d0e-9a36-2f4ad8d7c102",
         L"a81f4c6d-2e95-4b3a-8d07-5c9e1f2b6a74",
         {Outline, Fill, Transparency, Halo, L"a81f4c6d-2e95-4b3a-8d07-5c9e1f2b6a74"},
         1,
         1},
    };
    // Every tool the editor ships is in the table.
    ASSERT_EQ(editor->ToolNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        editor->SetActiveTool(c.tool);
        ASSERT_EQ(StateMachine::GetActiveBaseStateIdentifier(nullptr),
                  VlrUtils::Guid::Parse(c.baseState));
        EXPECT_EQ(Guid(L"SelectedObjectType"), c.type);
        EXPECT_EQ(Panels(), c.panels);
        EXPECT_EQ(Int(L"Fillable"), c.fillable);
        EXPECT_EQ(Int(L"Outlineable"), c.outlineable);
        // Not a column of the table, because it is the same for all tools when nothing is
        // selected, even for text, whose panels include Character.
        EXPECT_EQ(Guid(L"PreferredTab"), Outline);
        EXPECT_EQ(Int(L"ObjectLocked"), 0);
    }
}

// A change of units alters how lengths are written and not what is selected, so the docker itself
// has nothing to announce.
TEST_F(DockerBehaviour, UnitChangeEventsRedoOnlyTheSummaryGeometry) {
    OpenDockerWithSummary();
    struct Case {
        // Given the document because UpdateRulers passes it on; DocUnitChange ignores it. One
        // signature lets both share the loop.
        const char* event;
        std::function<void(IDazoDocComponent*)> raise;
    };
    const Case cases[] = {
        {"DocUnitChange",
         [](IDazoDocComponent*) {
             IAppEventBroadcaster::GetInstance().Raise(L"DocUnitChange", 0u, 0u, 1.0);
         }},
        {"UpdateRulers",
         [](IDazoDocComponent* document) {
             IAppEventBroadcaster::GetInstance().Raise(L"UpdateRulers", document, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Open(Drawing(R"([{"id": "box", "kind": "rectangle", "bounds": [0, 0, 50.8, 25.4]}])",
                     R"(["box"])", R"(, "document": {"rulerUnits": "mm"})"));
        // The box is 50.8 by 25.4 mm with a corner at 0, 0, so its centre is at 25.4, 12.7. At
        // 25.4 mm to the inch it later reads 2.00 by 1.00 with the centre at 1.00, 0.50.
        EXPECT_EQ(SummaryText(L"SelectionDimension"), L"50.80 mm × 25.40 mm");
        EXPECT_EQ(SummaryText(L"SelectionCenter"), L"25.40, 12.70 mm");
        EXPECT_EQ(SummaryText(L"RotationCenter"), L"25.40, 12.70 mm");

        velor::Document* document = editor->ActiveDocument();
        // Changes the preference on the document directly. The records are cleared after this
        // step, so what is compared below stems from the event and not from opening the drawing or
        // setting the units.
        document->Prefs().SetRulerUnits(UNIT_CODE::Inches, UNIT_CODE::Inches);
        announced.clear();
        summaryAnnounced.clear();
        c.raise(document);
        EXPECT_EQ(SummaryText(L"SelectionDimension"), L"2.00 in × 1.00 in");
        EXPECT_EQ(SummaryText(L"SelectionCenter"), L"1.00, 0.50 in");
        EXPECT_EQ(SummaryText(L"RotationCenter"), L"1.00, 0.50 in");
        // The two locking properties are announced along with the three geometry texts, in this
        // order.
        EXPECT_EQ(summaryAnnounced,
                  (Names{L"SelectionDimension", L"SelectionCenter", L"RotationCenter",
                         L"EnableObjectLocking", L"EnableObjectUnlocking"}));
        EXPECT_TRUE(announced.empty());
        // The next row opens its own drawing, which starts in millimetres again.
        editor->Close();
    }
}

TEST_F(DockerBehaviour, CollapseModeIsStoredAndReadByTheNextDocker) {
    // Attached before the docker is made, so that even the first reading comes from this store,
    // which is still empty.
    CAppPrefManager::GetInstance().AttachStore(prefsFile);
    OpenDocker();
    ASSERT_EQ(Int(L"CollapseMode"), 1); // the preference's default
    struct Case {
        int written;
        std::string stored;
        int readNext;
    };
    // A written 2 is stored as "1", so a value other than 0 counts as on. The last row writes 1,
    // which is also the default, and still expects it to be stored explicitly, since
    // StoredCollapse would return an empty string for a default.
    const Case cases[] = {{0, "0", 0}, {2, "1", 1}, {0, "0", 0}, {1, "1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        velor::binding::WriteProperty(*docker, L"CollapseMode", c.written);
        EXPECT_EQ(StoredCollapse(), c.stored);
        // The next run of the editor: the store read back from its file, a docker of its own.
        CAppPrefManager::GetInstance().DetachStore();
        // Attaching again makes the value come from the file, so the check fails if the write
        // never got beyond memory.
        CAppPrefManager::GetInstance().AttachStore(prefsFile);
        // Replaces the context and points the fixture at the new docker; the reading below
        // therefore cannot come from the one that was written to.
        OpenDocker();
        EXPECT_EQ(Int(L"CollapseMode"), c.readNext);
    }
}

// Shows that a style event makes the docker look at the selection again, by letting the selection
// change without the docker hearing of it.
TEST_F(DockerBehaviour, StyleEventsRunAFullUpdate) {
    OpenDockerWithSummary();
    Open(Drawing(R"([{"id": "e", "kind": "ellipse"},
                     {"id": "l", "kind": "rectangle", "locked": true}])"));
    struct Case {
        const char* event;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"StylePropertiesChange",
         [] {
             IAppEventBroadcaster::GetInstance().Raise(
                 L"StylePropertiesChange", Styles::PropertyKey(L"fill"), std::wstring(L"Color"));
         }},
        {"StyleSheetChange",
         [] {
             IAppEventBroadcaster::GetInstance().Raise(L"StyleSheetChange",
                                                       std::wstring(L"Default"));
         }},
    };
    auto& events = IAppEventBroadcaster::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Starts each row from an unlocked ellipse with the docker up to date, so that the later
        // change to locked has something to differ from.
        Select({"e"});
        ASSERT_EQ(Int(L"ObjectLocked"), 0);
        // Kept for the comparison at the end: the text must differ once the summary has been
        // updated for the rectangle.
        const std::wstring ellipseType = SummaryText(L"TypeDescription");
        // The selection changes behind the docker's back; only the style event tells it.
        events.Hold(L"SelectionChange");
        // With SelectionChange held, the docker still shows the ellipse at this point.
        Select({"l"});
        // Drops what selecting the ellipse announced, leaving the style event's own announcements.
        announced.clear();
        c.raise();
        EXPECT_EQ(Int(L"ObjectLocked"), 1);
        EXPECT_EQ(Panels(), Names{Summary});
        // A full update makes eight announcements in a fixed order. "ScrollTo,PreferredTab" is a
        // single one that names two properties, so a listener has to be ready for a list of names.
        EXPECT_EQ(announced, (Names{L"ObjectLocked", L"ObjectUnknown", L"SelectedObjectType",
                                    L"ScrollTo,PreferredTab", L"ObjectPropertyPanels",
                                    L"AutoScrollButtonBar", L"Fillable", L"Outlineable"}));
        // The docker's other sections are updated too.
        EXPECT_NE(SummaryText(L"TypeDescription"), ellipseType);
        // The next row selects the ellipse again and needs the docker to hear of it.
        events.Release(L"SelectionChange");
    }
}

} // namespace
} // namespace docker_test

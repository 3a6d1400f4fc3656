/*
 * Checks what the docker shows and announces as the selection, tool, document and styles change. A
 * test opens the docker and usually a drawing given as JSON, then acts through the editor or
 * raises a host event, and reads the docker's properties by name. Opening a drawing can announce
 * changes as well, so the recorded names are cleared before the step under test. The last test
 * looks at the other direction: what the docker hands to registered editors, and in which order.
 */
#include "DockerFixture.h"

#include "component/ObjectPropertiesComponent.h"
#include "host/document/ISelectionList.h"
#include "platform/document/Node.h"

namespace docker_test {
namespace {

using Names = std::vector<std::wstring>;

// Outline serves both as a panel id and as a preferred tab, Summary as a panel id, and Bitmap as a
// selected object type.
const std::wstring Outline = L"406b0f07-6651-2db8-4b15-50a128853852";
const std::wstring Summary = L"082cbabd-c559-97ac-4f18-690d99ef7c2a";
const std::wstring Bitmap = L"a464e529-2c74-c791-49a9-b0e7cdf1ba1c";

TEST_F(DockerFixture, FullUpdateAnnouncesInOrderAndOnlyWhatChanged) {
    OpenDocker();
    Open(Drawing(
        R"([{"id": "a", "kind": "ellipse"}, {"id": "b", "kind": "ellipse"}, {"id": "l", "kind": "ellipse", "locked": true}])"));
    announced.clear();
    Select({"a"});
    // The whole list is compared, so order and absence both count: the lock states are not named
    // because they did not change. ScrollTo and PreferredTab arrive together as one
    // comma-separated string.
    EXPECT_EQ(announced,
              (Names{L"SelectedObjectType", L"ScrollTo,PreferredTab", L"ObjectPropertyPanels",
                     L"AutoScrollButtonBar", L"Fillable", L"Outlineable"}));
    // A second object of the same kind changes nothing the docker shows.
    announced.clear();
    Select({"a", "b"});
    EXPECT_TRUE(announced.empty());
    // Locked-only: the lock states are announced first, then the rebuilt layout.
    announced.clear();
    Select({"l"});
    EXPECT_EQ(announced, (Names{L"ObjectLocked", L"ObjectUnknown", L"SelectedObjectType",
                                L"ScrollTo,PreferredTab", L"ObjectPropertyPanels",
                                L"AutoScrollButtonBar", L"Fillable", L"Outlineable"}));
}

TEST_F(DockerFixture, LockedOnlySelectionShowsOnlyTheSummary) {
    OpenDocker();
    Open(Drawing(R"([{"id": "l", "kind": "rectangle", "locked": true}])", R"(["l"])"));
    EXPECT_EQ(Int(L"ObjectLocked"), 1);
    EXPECT_EQ(Panels(), Names{Summary});
    // The selected object is a rectangle, but because it is locked the docker gives no type, no
    // tab and no fill.
    EXPECT_EQ(Guid(L"SelectedObjectType"), L"");
    EXPECT_EQ(Guid(L"PreferredTab"), L"");
    EXPECT_EQ(Int(L"Fillable"), 0);
}

TEST_F(DockerFixture, NothingSelectedWithAPlainToolShowsTheShapeCategories) {
    for (bool halo : {true, false}) {
        // Set before the docker and drawing are opened, so the panels are built with the feature
        // in the wanted state. With it on there are four panels, with it off three.
        velor::features::SetFeatureEnabled(L"HaloUI", halo);
        OpenDocker();
        Open(Drawing(R"([{"id": "a", "kind": "ellipse"}])", "[]",
                     R"(, "document": {"tool": "pick"})"));
        Names expected{Outline, L"0fc6d5d0-e499-2aab-40e8-3f133b10d675",
                       L"11a2f082-88bc-9b8b-4844-8df12d74f7fc"};
        if (halo)
            expected.push_back(L"1c0932fb-cd18-2d8f-41ef-b723f1b53d34");
        EXPECT_EQ(Panels(), expected) << halo;
        EXPECT_EQ(Int(L"Fillable"), 1);
        EXPECT_EQ(Int(L"Outlineable"), 1);
        // A tab is preferred although no object is selected, while the object type stays empty.
        EXPECT_EQ(Guid(L"PreferredTab"), Outline);
        EXPECT_EQ(Guid(L"SelectedObjectType"), L"");
        editor->Close();
    }
}

TEST_F(DockerFixture, ObjectTypeFollowsPrimaryModeAndKind) {
    OpenDocker();
    Open(Drawing(R"([{"id": "p1", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}},
                     {"id": "p2", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}},
                     {"id": "both", "kind": "polygon", "polygon": {"star": true, "complexStar": true}},
                     {"id": "complex", "kind": "polygon", "polygon": {"star": false, "complexStar": true}},
                     {"id": "plain", "kind": "polygon", "polygon": {"star": false, "complexStar": false}}])"));
    struct Case {
        std::vector<std::string> selection;
        std::wstring type;
    };
    // Two ordinary bitmaps together give no type, but one alone does. A polygon with both flags
    // gets a different type from one with only complexStar, so the star flag cannot be skipped
    // when complexStar is set.
    for (const Case& c : {Case{{"p1", "p2"}, L""}, Case{{"p1"}, Bitmap},
                          Case{{"both"}, L"e3870910-3c53-4e39-9707-549e8fa1a653"},
                          Case{{"complex"}, L"78ff9d88-5767-4faf-b4ea-f290940394d5"},
                          Case{{"plain"}, L"b823d0f3-c820-3da2-46e3-a3ae48257526"}}) {
        Select(c.selection);
        EXPECT_EQ(Guid(L"SelectedObjectType"), c.type)
            << c.selection.size() << " " << c.selection[0];
    }
}

TEST_F(DockerFixture, OnlyTheOneBitConversionReclassifiesOnABitmapChange) {
    OpenDocker();
    Open(Drawing(R"([{"id": "p1", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}},
                     {"id": "p2", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}}])",
                 R"(["p1", "p2"])"));
    EXPECT_EQ(Guid(L"SelectedObjectType"), L"");
    // The second bitmap becomes 1-bit behind the docker's back.
    auto& image = velor::Node::Of(editor->FindObject("p2")).Facts().bitmap->image.base;
    image.planes = 1;
    image.bitsPerPlane = 1;
    // The same event with another text must not trigger a new classification, so the type remains
    // empty although the bitmap data has already changed.
    IAppEventBroadcaster::GetInstance().Raise(L"BitmapPropertyChange", std::wstring(L"Resample"));
    EXPECT_EQ(Guid(L"SelectedObjectType"), L"");
    IAppEventBroadcaster::GetInstance().Raise(L"BitmapPropertyChange",
                                              std::wstring(L"Convert:ToFrom1Bit"));
    // With one bitmap now at 1 plane of 1 bit, the same pair of objects is classified as a bitmap
    // selection.
    EXPECT_EQ(Guid(L"SelectedObjectType"), Bitmap);
}

TEST_F(DockerFixture, ADocumentClosedSinceTheLastFullUpdateIsNotTouched) {
    OpenDocker();
    Open(Drawing(R"([{"id": "p", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}}])",
                 R"(["p"])"));
    // The host holds the event that would tell the docker of the close.
    auto& events = IAppEventBroadcaster::GetInstance();
    // While this event is held back, the docker has not heard of the close and may still remember
    // the old document.
    events.Hold(L"ActiveViewChange");
    editor->Close();
    announced.clear();
    // Both events arrive in that gap. Handling either through the remembered document would use
    // one that is already closed.
    events.Raise(L"BitmapPropertyChange", std::wstring(L"Convert:ToFrom1Bit"));
    events.Raise(L"DocUnitChange", 0u, 0u, 1.0);
    // Delivers the held event, after which the docker must show no type and no panels.
    events.Release(L"ActiveViewChange");
    EXPECT_EQ(Guid(L"SelectedObjectType"), L"");
    EXPECT_EQ(Panels(), Names{});
}

TEST_F(DockerFixture, DefaultStylesMatterOnlyWhileNothingIsSelected) {
    OpenDocker();
    Open(Drawing(R"([{"id": "a", "kind": "artisticText"}])", R"(["a"])"));
    announced.clear();
    editor->SetActiveTool("text"); // raises "BaseStateChange" with a selection: nothing happens
    Raise(L"StyleDefaultsChange");
    // One check covers both the tool change and the style event, since neither may announce
    // anything while an object is selected.
    EXPECT_TRUE(announced.empty());
    Select({});
    EXPECT_FALSE(announced.empty());
    EXPECT_EQ(Panels().size(), 8u); // the text tool uses all eight categories
}

TEST_F(DockerFixture, WithoutADocumentTheLockStateAndTabKeepTheirValues) {
    OpenDocker();
    Open(Drawing(
        R"([{"id": "l", "kind": "rectangle", "locked": true}, {"id": "t", "kind": "artisticText"}])",
        R"(["t"])"));
    editor->Close();
    EXPECT_EQ(Panels(), Names{});
    // The tab chosen for the text object survives the close, although the panels are emptied.
    EXPECT_EQ(Guid(L"PreferredTab"), L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85");
    Open(Drawing(R"([{"id": "l", "kind": "rectangle", "locked": true}])", R"(["l"])"));
    EXPECT_EQ(Int(L"ObjectLocked"), 1);
    editor->Close();
    EXPECT_EQ(Int(L"ObjectLocked"), 1);
    // Also a kept value: the locked selection had already set the tab to empty, and closing left
    // it so, just as it left ObjectLocked at 1.
    EXPECT_EQ(Guid(L"PreferredTab"), L"");
}

TEST_F(DockerFixture, ScrollToAnnouncesEveryWriteAndCollapseModeOnlyChanges) {
    OpenDocker();
    const WCmnUI_Guid key(L"1a941f4a-2add-69bd-47f2-56194480846d");
    velor::binding::WriteProperty(*docker, L"ScrollTo", key);
    // Writing the same key again must announce again, because ScrollTo works as a request: a
    // second scroll to the same panel would otherwise go unnoticed.
    velor::binding::WriteProperty(*docker, L"ScrollTo", key);
    EXPECT_EQ(announced, (Names{L"ScrollTo", L"ScrollTo"}));
    announced.clear();
    const int mode = Int(L"CollapseMode");
    // Writes back the value just read, which must stay silent. The check after it relies on the
    // starting mode not being 2.
    velor::binding::WriteProperty(*docker, L"CollapseMode", mode);
    EXPECT_TRUE(announced.empty());
    velor::binding::WriteProperty(*docker, L"CollapseMode", 2);
    EXPECT_EQ(Int(L"CollapseMode"), 2);
    EXPECT_EQ(announced, Names{L"CollapseMode"});
}

TEST_F(DockerFixture, ScrollingToTheObjectPanelNeedsBothArgumentsAndAnOpenDocker) {
    OpenDocker();
    Open(Drawing(R"([{"id": "e", "kind": "ellipse"}])", R"(["e"])"));
    announced.clear();
    auto& component = ObjectPropertiesComponent::Instance();
    // Refused because the first argument is false; the next call passes both as true but finds the
    // docker closed. Both still return true, so only the announcements and ScrollTo tell whether a
    // scroll took place.
    EXPECT_TRUE(component.ScrollToObjectSpecificProperties(false, true));
    EXPECT_TRUE(component.ScrollToObjectSpecificProperties(true, true)); // the docker is closed
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Guid(L"ScrollTo"), L"");
    // Marks the docker as open in the user interface, the one condition the previous call lacked.
    ui.SetDockerOpen(WCmnUI_Guid(L"102052d9-0a87-481a-af3b-00f1bce81f9f"), true);
    velor::binding::RunCommand(*docker, L"ScrollToObjectSpecificProperties");
    EXPECT_EQ(Guid(L"ScrollTo"), L"1a941f4a-2add-69bd-47f2-56194480846d");
    EXPECT_EQ(announced, (Names{L"ScrollTo", L"*"}));
}

// Records what the docker hands each editor, in one log shared by all.
class RecordingEditor final : public ObjectProperties::IPropertyEditor {
public:
    // The log is held by reference and must outlive the editor. The takes value is what
    // SetObjectStyles answers; false means that the editor refuses the objects.
    RecordingEditor(std::string name, std::int32_t order, bool takes, std::vector<std::string>& log)
        : name_(std::move(name)), order_(order), takes_(takes), log_(log) {}
    bool SetObjectStyles(IDazoDocComponent*, DataContext*,
                         std::span<WNodeHandle* const> objects) override {
        log_.push_back(name_ + " objects " + std::to_string(objects.size()));
        return takes_;
    }
    void SetTargetStyle(DataContext*, const std::vector<Styles::Style*>& styles, bool,
                        const std::vector<Styles::PropertyKey>&,
                        const std::set<std::vector<Styles::PropertyKey>>&) override {
        log_.push_back(name_ + " target " + std::to_string(styles.size()));
    }
    std::int32_t GetSortOrderValue() const override { return order_; }

private:
    std::string name_;
    std::int32_t order_;
    bool takes_;
    std::vector<std::string>& log_;
};

TEST_F(DockerFixture, AnEditorRefusingTheObjectsGetsTheDefaultsBeforeTheNextIsAsked) {
    // Editors, and what they write to, live for the process: the registry has no way to remove one.
    static std::vector<std::string> log;
    // The sort values put first ahead of second, and first is the one that refuses.
    static RecordingEditor first("first", -2000, false, log);
    static RecordingEditor second("second", -1000, true, log);
    ObjectPropertiesComponent::Instance().Register(&first);
    ObjectPropertiesComponent::Instance().Register(&second);
    OpenDocker();
    Open(Drawing(R"([{"id": "a", "kind": "ellipse"}, {"id": "b", "kind": "ellipse"}])"));
    // Opening the drawing may already have reached the editors, so only the entries made by the
    // next selection are kept.
    log.clear();
    Select({"a", "b"});
    // Stops the test before begin() + 3 could run past the end of a shorter log.
    ASSERT_GE(log.size(), 3u);
    // The first editor is offered both objects and refuses, receives one target style, and only
    // then is the second asked. Collecting all answers before handing out defaults would put
    // "second objects 2" ahead of "first target 1". Later entries are not compared.
    EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 3)),
              (std::vector<std::string>{"first objects 2", "first target 1", "second objects 2"}));
}

} // namespace
} // namespace docker_test

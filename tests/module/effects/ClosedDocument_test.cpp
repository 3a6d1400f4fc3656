// The effects section while the host holds the event that would tell the docker a drawing closed:
// every gesture on rows of the closed drawing's stack does nothing, also when another drawing has
// since been opened at the closed one's address.
#include "module/effects/EffectsFixture.h"

#include "effects/BitmapPropertyEdit.h"
#include "host/framework/IAppEventBroadcaster.h"

#include "host/geometry/CSize.h"

#include <gtest/gtest.h>

namespace {

using effects_test::EffectsFixture;
using Names = std::vector<std::wstring>;
using Place = velor::controls::ListControl::DropPlace;

/// A second drawing whose one object has a stack the docker's rows would write into.
constexpr const char* kOther = R"({
  "format": "velor-drawing",
  "objects": [{"id": "other", "kind": "rectangle", "bounds": [0, 0, 5, 5], "effects": [
    {"category": "X", "name": "Xray", "type": 47}, {"category": "Y", "name": "Yankee", "type": 38}]}]
})";

struct ClosedDocument : EffectsFixture {
    void SetUp() override {
        EffectsFixture::SetUp();
        Select({"glow"});
        SelectRows({0});
        IAppEventBroadcaster::GetInstance().Hold(L"ActiveViewChange");
    }
    void TearDown() override {
        IAppEventBroadcaster::GetInstance().Release(L"ActiveViewChange");
        EffectsFixture::TearDown();
    }
    /// Closes the drawing and opens kOther, trying a few times to have it land where the closed
    /// drawing was (the allocator usually hands the freed block straight back).
    velor::Document& ReopenAtTheSameAddress() {
        const void* closed = &Document();
        editor->Close();
        velor::Document* opened = &editor->OpenDrawingText(kOther, "other.json", ".");
        for (int tries = 0; tries < 8 && opened != closed; ++tries) {
            editor->Close();
            opened = &editor->OpenDrawingText(kOther, "other.json", ".");
        }
        sameAddress = opened == closed;
        RecordProperty("sameAddress", sameAddress ? "yes" : "no");
        return *opened;
    }
    bool sameAddress = false;
};

TEST_F(ClosedDocument, GesturesOnTheRowsOfAClosedDrawingDoNothing) {
    ASSERT_EQ(Captions().size(), 5U); // the docker has not been told
    editor->Close();
    auto list = List();
    // A drag that began elsewhere (no drawing is open here to start one) ends on these rows.
    auto drop = std::make_shared<Framework::DropData>();
    drop->item = list.Item(2);
    velor::binding::WriteProperty(*effects, L"OnDropPosition", CSize{1, 0});
    velor::binding::WriteProperty(*effects, L"OnDrop", drop);
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
    list.Click(1, L"visibility");
    list.DoubleClick(1);
    Run(L"OnDeleteEffect");
    EXPECT_EQ(Read(L"PropertyIcon").Get<int>(), 0);
    EXPECT_EQ(Read(L"PropertyTooltip").Get<std::wstring>(), L"StackedBitmapEffects");
    EXPECT_EQ(ds->GetTargetStyle(0), nullptr);
    EXPECT_EQ(ds->GetNumTargetStyles(), 0U);
    EXPECT_FALSE(ds->HasTargets());
}

TEST_F(ClosedDocument, ADrawingOpenedWhereTheClosedOneWasIsNotWrittenThrough) {
    velor::Document& other = ReopenAtTheSameAddress();
    const std::string before = other.Snapshot();
    auto list = List();
    list.Click(1, L"visibility");
    list.Drag({0}, 2, Place::Below, {});
    Run(L"OnDeleteEffect");
    EXPECT_EQ(other.Snapshot(), before) << (sameAddress ? "at" : "not at") << " the same address";
    EXPECT_EQ(other.History().Size(), 0U);

    IAppEventBroadcaster::GetInstance().Release(L"ActiveViewChange");
    Select({"other"});
    EXPECT_EQ(Captions(), (Names{L"Xray", L"Yankee"}));
    List().Click(0, L"visibility");
    EXPECT_EQ(other.History().Size(), 1U); // the open drawing's rows are live again
    IAppEventBroadcaster::GetInstance().Hold(L"ActiveViewChange");
}

TEST_F(ClosedDocument, AnEditorsTargetInAClosedDrawingIsGone) {
    DataContext styles({L"Styles"}, &framework, &ui);
    IDataSource* other = styles.CreateDataSource(L"EffectsPropertiesDS");
    ASSERT_NE(other, nullptr);
    BaseStylePropertiesDatasource* lent = bitmapPropertyEdit.GetStyleDataSource(&styles);
    lent->SetTargetStyle({ds->GetTargetStyle(0)}, true, {}, {});
    ASSERT_NE(lent->GetTargetStyle(0), nullptr);
    velor::Document& reopened = ReopenAtTheSameAddress();
    hostCalls.clear();
    EXPECT_EQ(lent->GetTargetStyle(0), nullptr);
    EXPECT_EQ(velor::binding::ReadProperty(*other, L"PropertyIcon").Get<int>(), 0);
    // With its style gone the editor's command acts as one with no target: on the selection.
    velor::binding::RunCommand(*other, L"OnGaussianBlur");
    EXPECT_EQ(hostCalls.front(), "effect 47 none");
    EXPECT_EQ(reopened.History().Size(), 0U); // nothing of the new drawing is selected
}

} // namespace

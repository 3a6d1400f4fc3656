#include "effects/BitmapPropertyEdit.h"
#include "effects/EffectCommands.h"
#include "module/effects/EffectsFixture.h"
#include "platform/utils/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using effects_test::EffectsFixture;
using Names = std::vector<std::wstring>;
constexpr std::uint64_t None = EffectRowModel::None;

TEST_F(EffectsFixture, RowHeightIgnoresWritesAndMinHeightIsFixed) {
    velor::binding::WriteProperty(*effects, L"RowHeight", 40);
    EXPECT_EQ(Read(L"RowHeight").Get<int>(), 26);
    EXPECT_EQ(Read(L"MinHeight").Get<int>(), 216);
}

TEST_F(EffectsFixture, ReadingTheListResetsTheListControl) {
    announced.clear();
    velor::binding::WriteProperty(*effects, L"VirtualCommand", std::wstring(L"anything"));
    EXPECT_EQ(announced, Names{L"VirtualCommand"});
    EXPECT_EQ(Read(L"VirtualCommand").Get<std::wstring>(), L"anything");
    announced.clear();
    EXPECT_TRUE(Read(L"EffectsList").Get<WXmlNode>().IsNull());
    EXPECT_EQ(announced, (Names{L"IsDeleteEffectEnabled", L"CurrentSelection", L"VirtualCommand"}));
    EXPECT_EQ(Read(L"VirtualCommand").Get<std::wstring>(), L"reset");
}

TEST_F(EffectsFixture, RowsFollowTheFirstSelectedObjectAndEveryRebuildIsAnnounced) {
    Select({"glow", "dry"});
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
    Select({"dry", "glow"});
    EXPECT_EQ(Captions(), (Names{L"Invert", L"Blur"}));

    announced.clear();
    ds->Update(nullptr, nullptr);
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(announced, (Names{L"EffectsList,PropertyIcon,ActiveIdentifier,PropertyTooltip",
                                L"RevertToParentEnable,ApplyToParentEnable"}));
}

TEST_F(EffectsFixture, MerelySelectingAnObjectChangesNothingInTheDocument) {
    const std::string before = Document().Snapshot();
    Select({"plain"});
    Select({});
    EXPECT_EQ(Document().History().Size(), 0U);
    velor::Document& doc = Document();
    doc.Select({});
    EXPECT_EQ(doc.Snapshot(), before);
}

TEST_F(EffectsFixture, AnItemCarriesTheRowsStateAndIsACopyOfItsOwn) {
    Select({"glow"});
    SelectRows({2});
    // Hide Charlie while it is selected: a row that is selected and hidden.
    List().Click(2, L"visibility");
    const WXmlNode item = List().Item(2);
    EXPECT_EQ(item.Attribute(L"@index").GetInt(-1), 2);
    const WXmlNode container = item.GetNode(WXPath(L"container"));
    EXPECT_EQ(container.Attribute(L"@type").GetString(), L"listItemComposite");
    EXPECT_TRUE(container.Attribute(L"@check").GetBool());
    const WXmlNode caption = item.GetNode(WXPath(L"container/itemData[@id='caption']"));
    EXPECT_EQ(caption.Attribute(L"@text").GetString(), L"Charlie");
    EXPECT_TRUE(caption.Attribute(L"@check").GetBool());
    const WXmlNode toggle = item.GetNode(WXPath(L"container/itemData[@id='visibility']"));
    EXPECT_TRUE(toggle.Attribute(L"@check").GetBool());
    EXPECT_FALSE(toggle.Attribute(L"@showOnHot").GetBool(true));
    EXPECT_EQ(container.GetChildCount(), 4U);

    // Two items of one row are independent, and neither changes the template.
    const WXmlNode other = List().Item(2);
    caption.Attribute(L"@text").SetString(L"changed");
    EXPECT_EQ(
        other.GetNode(WXPath(L"container/itemData[@id='caption']")).Attribute(L"@text").GetString(),
        L"Charlie");
    EXPECT_EQ(Captions()[2], L"Charlie");
    EXPECT_TRUE(List().Item(5).IsNull());
}

TEST_F(EffectsFixture, ADialoglessEffectHasNoSettingsButton) {
    Select({"dry"});
    const WXmlNode item = List().Item(0);
    EXPECT_TRUE(item.GetNode(WXPath(L"container/itemData[@id='settings']")).IsNull());
    EXPECT_EQ(item.GetNode(WXPath(L"container")).GetChildCount(), 3U);
    const WXmlNode toggle = item.GetNode(WXPath(L"container/itemData[@id='visibility']"));
    EXPECT_FALSE(toggle.Attribute(L"@check").GetBool(true));
    EXPECT_TRUE(toggle.Attribute(L"@showOnHot").GetBool());
    EXPECT_FALSE(List().Item(1).GetNode(WXPath(L"container/itemData[@id='settings']")).IsNull());
}

TEST_F(EffectsFixture, WritingCurrentSelectionSelectsARowNotYetSelected) {
    Select({"glow"});
    SelectRows({1, 3});
    velor::input::SetKeyDown(0x11, true);
    velor::binding::WriteProperty(*effects, L"CurrentSelection", List().Item(3));
    EXPECT_EQ(Selection(), (std::vector<std::uint64_t>{1, 3}));
    velor::input::SetKeyDown(0x11, false);
    velor::binding::WriteProperty(*effects, L"CurrentSelection", List().Item(4));
    EXPECT_EQ(Selection(), (std::vector<std::uint64_t>{4}));
    velor::binding::WriteProperty(*effects, L"CurrentSelection", WXmlNode());
    EXPECT_EQ(Selection(), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(Read(L"IsDeleteEffectEnabled").Get<int>(), 1);
}

TEST_F(EffectsFixture, TheRowMappingsAreDelegatesOfTheListControl) {
    Select({"glow"});
    const auto call = [this](const wchar_t* name, auto... args) {
        return Read(name).Get<VlrUtils::Delegate>()(args...).template Get<std::uint64_t>();
    };
    EXPECT_EQ(call(L"Count"), 5U);
    EXPECT_EQ(call(L"TreeShownRowToIndex", std::uint64_t{2}), 2U);
    EXPECT_EQ(call(L"TreeIndexToShownRow", std::uint64_t{4}), 4U);
    EXPECT_EQ(call(L"TreeIndexToNextShownIndex", None), 0U);
    EXPECT_EQ(call(L"TreeIndexToNextShownIndex", std::uint64_t{4}), None);
    NDEModel::EffectTreeKey key;
    key.style = std::make_unique<Styles::Style>(Styles::PropertyKey(L"D"));
    EXPECT_EQ(call(L"KeyToIndex", key), 3U);
}

// The list control keeps the delegates it read; once the data source is gone they do nothing.
TEST_F(EffectsFixture, DelegatesOutlivingTheirDataSourceAnswerNothing) {
    Select({"glow"});
    const auto count = Read(L"Count").Get<VlrUtils::Delegate>();
    const auto item = Read(L"IndexToItem").Get<VlrUtils::Delegate>();
    const auto next = Read(L"TreeIndexToNextShownIndex").Get<VlrUtils::Delegate>();
    const auto events = Read(L"NavItemEventHandler").Get<VlrUtils::Delegate>();
    EXPECT_EQ(count().Get<std::uint64_t>(), 5U);
    connection.Disconnect();
    framework.SetDataContext(nullptr);
    context.reset();
    EXPECT_EQ(count().Get<std::uint64_t>(), 0U);
    EXPECT_TRUE(item(std::uint64_t{0}).Get<WXmlNode>().IsNull());
    EXPECT_EQ(next(None).Get<std::uint64_t>(), None);
    EXPECT_NO_THROW(events(std::uint64_t{0}, static_cast<Framework::ListData::Event>(1),
                           Framework::ListData::Item{L"caption", L"caption"}));
}

TEST_F(EffectsFixture, EveryCommandOpensItsEffectInTheOrderRegistered) {
    Select({"glow"});
    struct Case {
        const wchar_t* command;
        int type;
    };
    for (const Case& c :
         {Case{L"OnEqualize", 40}, Case{L"OnAutoEqualize", 41}, Case{L"OnEmboss", 38},
          Case{L"OnThreeDRotate", 0}, Case{L"OnToneBalance", 142}}) {
        hostCalls.clear();
        Run(c.command);
        ASSERT_FALSE(hostCalls.empty()) << velor::ToUtf8(c.command);
        EXPECT_EQ(hostCalls.front(), "effect " + std::to_string(c.type) + " none");
    }
    const auto& commands = EffectCommands();
    EXPECT_EQ(std::wstring(commands.front().name), L"OnThreeDRotate");
    EXPECT_EQ(std::wstring(commands.back().name), L"OnEqualize");
    for (const EffectCommand& command : commands)
        EXPECT_NE(dynamic_cast<IReflectable*>(effects)->_FindDelegate(command.name), nullptr);
}

TEST_F(EffectsFixture, AnEffectCommandAddsARowThatUndoTakesAway) {
    Select({"glow"});
    Run(L"OnInvert");
    EXPECT_EQ(Captions().front(), L"Invert");
    EXPECT_EQ(Captions().size(), 6U);
    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
}

TEST_F(EffectsFixture, InEditorModeCommandsPassTheStyleBeingEdited) {
    Select({"glow"});
    DataContext styles({L"Styles"}, &framework, &ui);
    IDataSource* other = styles.CreateDataSource(L"EffectsPropertiesDS");
    ASSERT_NE(other, nullptr);
    BaseStylePropertiesDatasource* lent = bitmapPropertyEdit.GetStyleDataSource(&styles);
    ASSERT_EQ(lent, dynamic_cast<BaseStylePropertiesDatasource*>(other->GetDataSourceBase()));

    hostCalls.clear();
    velor::binding::RunCommand(*other, L"OnGaussianBlur");
    EXPECT_EQ(hostCalls.front(), "effect 47 none"); // no target yet
    lent->SetTargetStyle({ds->GetTargetStyle(0)}, true, {}, {});
    hostCalls.clear();
    velor::binding::RunCommand(*other, L"OnGaussianBlur");
    EXPECT_EQ(hostCalls.front(), "effect 47 style");
    hostCalls.clear();
    Run(L"OnGaussianBlur"); // the docker's own instance was not lent
    EXPECT_EQ(hostCalls.front(), "effect 47 none");

    DataContext bare({}, &framework, &ui);
    EXPECT_EQ(bitmapPropertyEdit.GetStyleDataSource(&bare), nullptr);
    EXPECT_EQ(bitmapPropertyEdit.GetEditorGuid(), L"e27b6663-be0f-4bc8-9f20-a431db486905");
    EXPECT_EQ(bitmapPropertyEdit.GetCategoryKey().Text(), L"StackedBitmapEffects");
}

// The first update of the process (here: opening the drawing) registers the editor once; it only
// runs once per process (ctest runs each test in a process of its own).
TEST_F(EffectsFixture, TheFirstUpdateAddsTheExtraDataSourceAndRegistersTheEditorOnce) {
    const auto& editors = ObjectPropertiesComponent::Instance().Editors();
    const auto registered = [&] {
        return std::count(editors.begin(), editors.end(), &bitmapPropertyEdit);
    };
    const auto joinings = [&] {
        return std::count_if(hostCalls.begin(), hostCalls.end(),
                             [](const std::string& c) { return c.starts_with("datasource"); });
    };
    if (joinings() == 0)
        GTEST_SKIP() << "an earlier test in this process ran the first update";
    EXPECT_EQ(registered(), 1);
    EXPECT_NE(std::find(hostCalls.begin(), hostCalls.end(),
                        "datasource EffectsPropertiesDS refused: the context holds one"),
              hostCalls.end());
    hostCalls.clear();
    Select({"glow"});
    Select({"dry"});
    ds->Update(nullptr, nullptr);
    EXPECT_EQ(registered(), 1);
    EXPECT_EQ(joinings(), 0);
}

struct WithoutRegistrarAtFirst : EffectsFixture {
    void SetUp() override {
        offerRegistrar = false;
        EffectsFixture::SetUp();
    }
};

TEST_F(WithoutRegistrarAtFirst, AFirstUpdateWithoutARegistrarIsNotRepeated) {
    const auto& editors = ObjectPropertiesComponent::Instance().Editors();
    if (std::count(editors.begin(), editors.end(), &bitmapPropertyEdit) != 0)
        GTEST_SKIP() << "an earlier test in this process ran the first update";
    OfferRegistrar();
    Select({"glow"});
    EXPECT_EQ(std::count(editors.begin(), editors.end(), &bitmapPropertyEdit), 0);
    EXPECT_EQ(Captions().size(), 5U);
}

} // namespace

/*
 * Checks what the effects section offers to a layout: its properties, the delegates a list control
 * calls, the item built for a row and the command for each effect. Most tests select an object,
 * which makes the data source rebuild its rows, then read a property or run a command and compare
 * the rows, the announcements or the recorded host calls. Two groups look at state beyond one
 * instance: a second data source lent out to a style editor, and the one-time registration at the
 * first update of the process. That registration makes the last two tests depend on what ran
 * before them.
 */
#include "effects/BitmapPropertyEdit.h"
#include "effects/EffectCommands.h"
#include "host/binding/DataSourceImpl.h"
#include "module/effects/EffectsFixture.h"
#include "platform/utils/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using effects_test::EffectsFixture;
using Names = std::vector<std::wstring>;
// Stands for "no row" in both directions: it starts a walk when passed in and ends one when
// returned.
constexpr std::uint64_t None = EffectRowModel::None;

TEST_F(EffectsFixture, RowHeightIgnoresWritesAndMinHeightIsFixed) {
    // The write is accepted without an error but leaves no trace; the height read back is still
    // 26, not 40.
    velor::binding::WriteProperty(*effects, L"RowHeight", 40);
    EXPECT_EQ(Read(L"RowHeight").Get<int>(), 26);
    EXPECT_EQ(Read(L"MinHeight").Get<int>(), 216);
}

TEST_F(EffectsFixture, ReadingTheListResetsTheListControl) {
    announced.clear();
    // Any text can be written and read back, which shows that the "reset" found further down comes
    // from reading the list.
    velor::binding::WriteProperty(*effects, L"VirtualCommand", std::wstring(L"anything"));
    EXPECT_EQ(announced, Names{L"VirtualCommand"});
    EXPECT_EQ(Read(L"VirtualCommand").Get<std::wstring>(), L"anything");
    announced.clear();
    // The value of this property is only a null node. What matters is the side effect of reading
    // it: three properties are announced, in this order, and VirtualCommand becomes "reset".
    EXPECT_TRUE(Read(L"EffectsList").Get<WXmlNode>().IsNull());
    EXPECT_EQ(announced, (Names{L"IsDeleteEffectEnabled", L"CurrentSelection", L"VirtualCommand"}));
    EXPECT_EQ(Read(L"VirtualCommand").Get<std::wstring>(), L"reset");
}

TEST_F(EffectsFixture, RowsFollowTheFirstSelectedObjectAndEveryRebuildIsAnnounced) {
    // Both selections hold the same two objects, and only their order differs. The first one named
    // supplies the rows.
    Select({"glow", "dry"});
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
    Select({"dry", "glow"});
    EXPECT_EQ(Captions(), (Names{L"Invert", L"Blur"}));

    announced.clear();
    // An update with nothing to show empties the list and still announces it. Two announcements
    // are made, the first joining four property names and the second two, so a listener has to
    // split them at the commas.
    ds->Update(nullptr, nullptr);
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(announced, (Names{L"EffectsList,PropertyIcon,ActiveIdentifier,PropertyTooltip",
                                L"RevertToParentEnable,ApplyToParentEnable"}));
}

TEST_F(EffectsFixture, MerelySelectingAnObjectChangesNothingInTheDocument) {
    // "plain" has no effects stack. Showing it must not create an empty one in the drawing, which
    // the snapshot would reveal even if no undo step had been recorded.
    const std::string before = Document().Snapshot();
    Select({"plain"});
    Select({});
    EXPECT_EQ(Document().History().Size(), 0U);
    velor::Document& doc = Document();
    // Here the selection is changed on the document itself instead of through the editor.
    doc.Select({});
    EXPECT_EQ(doc.Snapshot(), before);
}

TEST_F(EffectsFixture, AnItemCarriesTheRowsStateAndIsACopyOfItsOwn) {
    Select({"glow"});
    SelectRows({2});
    // Hide Charlie while it is selected: a row that is selected and hidden.
    List().Click(2, L"visibility");
    const WXmlNode item = List().Item(2);
    // The fallback of -1 makes a missing attribute fail the check instead of passing as some row
    // number.
    EXPECT_EQ(item.Attribute(L"@index").GetInt(-1), 2);
    const WXmlNode container = item.GetNode(WXPath(L"container"));
    EXPECT_EQ(container.Attribute(L"@type").GetString(), L"listItemComposite");
    // On the container and the caption the check mark stands for the selection.
    EXPECT_TRUE(container.Attribute(L"@check").GetBool());
    const WXmlNode caption = item.GetNode(WXPath(L"container/itemData[@id='caption']"));
    EXPECT_EQ(caption.Attribute(L"@text").GetString(), L"Charlie");
    EXPECT_TRUE(caption.Attribute(L"@check").GetBool());
    const WXmlNode toggle = item.GetNode(WXPath(L"container/itemData[@id='visibility']"));
    // On the visibility toggle the check mark means hidden, so it is set for Charlie. The button
    // of a hidden row is also shown without hovering; the fallback of true keeps a missing
    // attribute from passing.
    EXPECT_TRUE(toggle.Attribute(L"@check").GetBool());
    EXPECT_FALSE(toggle.Attribute(L"@showOnHot").GetBool(true));
    // Four children with the settings button among them; a row whose effect has no dialog has
    // three.
    EXPECT_EQ(container.GetChildCount(), 4U);

    // Two items of one row are independent, and neither changes the template.
    const WXmlNode other = List().Item(2);
    // Changes one item only. The second item, fetched earlier, and a newly built one must both
    // keep the old caption, or one row's text would leak into others.
    caption.Attribute(L"@text").SetString(L"changed");
    EXPECT_EQ(
        other.GetNode(WXPath(L"container/itemData[@id='caption']")).Attribute(L"@text").GetString(),
        L"Charlie");
    EXPECT_EQ(Captions()[2], L"Charlie");
    // Five rows end at index 4, so index 5 yields a null node rather than an error.
    EXPECT_TRUE(List().Item(5).IsNull());
}

TEST_F(EffectsFixture, ADialoglessEffectHasNoSettingsButton) {
    Select({"dry"});
    // Row 0 is Invert, type 139. Its settings entry is absent from the item altogether, not merely
    // disabled.
    const WXmlNode item = List().Item(0);
    EXPECT_TRUE(item.GetNode(WXPath(L"container/itemData[@id='settings']")).IsNull());
    EXPECT_EQ(item.GetNode(WXPath(L"container")).GetChildCount(), 3U);
    const WXmlNode toggle = item.GetNode(WXPath(L"container/itemData[@id='visibility']"));
    // A visible row is the reverse of a hidden one: the toggle is unchecked and appears only on
    // hover.
    EXPECT_FALSE(toggle.Attribute(L"@check").GetBool(true));
    EXPECT_TRUE(toggle.Attribute(L"@showOnHot").GetBool());
    // Blur is hidden but has a dialog, so visibility plays no part in whether the settings button
    // is there.
    EXPECT_FALSE(List().Item(1).GetNode(WXPath(L"container/itemData[@id='settings']")).IsNull());
}

TEST_F(EffectsFixture, WritingCurrentSelectionSelectsARowNotYetSelected) {
    Select({"glow"});
    SelectRows({1, 3});
    // With Ctrl down, selecting row 3 again would toggle it off. Writing the property leaves a row
    // that is already selected alone, so the list control can report its current row without
    // undoing the click.
    velor::input::SetKeyDown(0x11, true);
    velor::binding::WriteProperty(*effects, L"CurrentSelection", List().Item(3));
    EXPECT_EQ(Selection(), (std::vector<std::uint64_t>{1, 3}));
    velor::input::SetKeyDown(0x11, false);
    // Row 4 is not selected yet and Ctrl is up, so the write acts like a plain click and replaces
    // rows 1 and 3.
    velor::binding::WriteProperty(*effects, L"CurrentSelection", List().Item(4));
    EXPECT_EQ(Selection(), (std::vector<std::uint64_t>{4}));
    // A null node names no row and must not clear the selection.
    velor::binding::WriteProperty(*effects, L"CurrentSelection", WXmlNode());
    EXPECT_EQ(Selection(), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(Read(L"IsDeleteEffectEnabled").Get<int>(), 1);
}

TEST_F(EffectsFixture, TheRowMappingsAreDelegatesOfTheListControl) {
    Select({"glow"});
    // Reads the delegate anew for each call. The argument types are deduced, so callers spell out
    // std::uint64_t; a bare 2 would arrive as an int.
    const auto call = [this](const wchar_t* name, auto... args) {
        return Read(name).Get<VlrUtils::Delegate>()(args...).template Get<std::uint64_t>();
    };
    EXPECT_EQ(call(L"Count"), 5U);
    EXPECT_EQ(call(L"TreeShownRowToIndex", std::uint64_t{2}), 2U);
    EXPECT_EQ(call(L"TreeIndexToShownRow", std::uint64_t{4}), 4U);
    // None leads to the first row, and the last row, 4, leads back to None.
    EXPECT_EQ(call(L"TreeIndexToNextShownIndex", None), 0U);
    EXPECT_EQ(call(L"TreeIndexToNextShownIndex", std::uint64_t{4}), None);
    NDEModel::EffectTreeKey key;
    // Category D alone is enough to find row 3; the key is given no name or z-index.
    key.style = std::make_unique<Styles::Style>(Styles::PropertyKey(L"D"));
    EXPECT_EQ(call(L"KeyToIndex", key), 3U);
}

// The list control keeps the delegates it read; once the data source is gone they do nothing.
TEST_F(EffectsFixture, DelegatesOutlivingTheirDataSourceAnswerNothing) {
    Select({"glow"});
    // These copies are taken while the data source is alive and are the only things used after it
    // is gone.
    const auto count = Read(L"Count").Get<VlrUtils::Delegate>();
    const auto item = Read(L"IndexToItem").Get<VlrUtils::Delegate>();
    const auto next = Read(L"TreeIndexToNextShownIndex").Get<VlrUtils::Delegate>();
    const auto events = Read(L"NavItemEventHandler").Get<VlrUtils::Delegate>();
    EXPECT_EQ(count().Get<std::uint64_t>(), 5U);
    // The same order as in TearDown, which runs over these steps again later. From the reset on,
    // effects and ds point to a destroyed object and must not be touched.
    connection.Disconnect();
    framework.SetDataContext(nullptr);
    context.reset();
    // Each delegate still answers with the type its caller expects, only with an empty value: no
    // rows, a null item, no next row. While the data source lived, the last of these would have
    // been row 0.
    EXPECT_EQ(count().Get<std::uint64_t>(), 0U);
    EXPECT_TRUE(item(std::uint64_t{0}).Get<WXmlNode>().IsNull());
    EXPECT_EQ(next(None).Get<std::uint64_t>(), None);
    // An event has no result to check, so the test only requires that a late one is harmless.
    EXPECT_NO_THROW(events(std::uint64_t{0}, static_cast<Framework::ListData::Event>(1),
                           Framework::ListData::Item{L"caption", L"caption"}));
}

TEST_F(EffectsFixture, EveryCommandOpensItsEffectInTheOrderRegistered) {
    Select({"glow"});
    struct Case {
        const wchar_t* command;
        int type;
    };
    // A sample that includes the first and the last command registered. "glow" gains an effect
    // with each run, which does not matter here because only the type passed to the host is
    // compared.
    for (const Case& c :
         {Case{L"OnEqualize", 40}, Case{L"OnAutoEqualize", 41}, Case{L"OnEmboss", 38},
          Case{L"OnThreeDRotate", 0}, Case{L"OnToneBalance", 142}}) {
        hostCalls.clear();
        Run(c.command);
        ASSERT_FALSE(hostCalls.empty()) << velor::ToUtf8(c.command);
        // The word after the type tells whether a style was handed over; "none" means the command
        // acts on the selection.
        EXPECT_EQ(hostCalls.front(), "effect " + std::to_string(c.type) + " none");
    }
    const auto& commands = EffectCommands();
    EXPECT_EQ(std::wstring(commands.front().name), L"OnThreeDRotate");
    EXPECT_EQ(std::wstring(commands.back().name), L"OnEqualize");
    // A table entry without a delegate of the same name could never be reached from a layout.
    for (const EffectCommand& command : commands)
        EXPECT_NE(dynamic_cast<IReflectable*>(effects)->_FindDelegate(command.name), nullptr);
}

// The whole command table, as layouts name the commands and the effects library numbers the
// effects: each command is registered after "WantKey" in this order, and running it opens its own
// effect type, which the platform applies at once as the one effect on an object without any.
TEST_F(EffectsFixture, EachOfTheCommandsOpensAndAppliesItsOwnEffectType) {
    struct Command {
        const wchar_t* name;
        int type;
    };
    // The order counts as much as the pairs. Types ascend from 0 to 142 with gaps, for example at
    // 4 and 24, so a position in the table is not a type. OnEqualize, type 40, stands at the very
    // end instead of between 38 and 41.
    static constexpr Command kTable[] = {{L"OnThreeDRotate", 0},
                                         {L"OnThreeDStereoNoise", 1},
                                         {L"OnAdaptiveUnsharp", 2},
                                         {L"OnAddNoise", 3},
                                         {L"OnBandPass", 5},
                                         {L"OnBCI", 6},
                                         {L"OnBevelFactory", 7},
                                         {L"OnBitPlanes", 8},
                                         {L"OnBlocks", 9},
                                         {L"OnBokehBlur", 10},
                                         {L"OnBrickWall", 11},
                                         {L"OnBubbles", 12},
                                         {L"OnBumpMap", 13},
                                         {L"OnCameraRaw", 14},
                                         {L"OnCanvas", 15},
                                         {L"OnChannelMixer", 16},
                                         {L"OnCharcoal", 17},
                                         {L"OnCobbleStone", 18},
                                         {L"OnColorBalance", 19},
                                         {L"OnColorHue", 20},
                                         {L"OnColorize", 21},
                                         {L"OnColorTone", 22},
                                         {L"OnConteCrayon", 23},
                                         {L"OnCrayon", 25},
                                         {L"OnCrystallize", 26},
                                         {L"OnCubist", 27},
                                         {L"OnCylinder", 28},
                                         {L"OnDabble", 29},
                                         {L"OnDeInterlace", 30},
                                         {L"OnDiffuse", 31},
                                         {L"OnDirectionalSharpen", 32},
                                         {L"OnDirectionalSmooth", 33},
                                         {L"OnDisplace", 34},
                                         {L"OnDustScratch", 35},
                                         {L"OnEdgeDetect", 36},
                                         {L"OnElephantSkin", 37},
                                         {L"OnEmboss", 38},
                                         {L"OnAutoEqualize", 41},
                                         {L"OnEtching", 42},
                                         {L"OnFabric", 43},
                                         {L"OnFindEdges", 44},
                                         {L"OnFrame", 45},
                                         {L"OnGamma", 46},
                                         {L"OnGaussianBlur", 47},
                                         {L"OnGlassBlock", 48},
                                         {L"OnGlass", 49},
                                         {L"OnGrayscale", 51},
                                         {L"OnHalftone", 52},
                                         {L"OnHighPass", 53},
                                         {L"OnHistogramEqualize", 54},
                                         {L"OnHueSaturationLightness", 55},
                                         {L"OnImpressionist", 56},
                                         {L"OnJaggyDespeckle", 57},
                                         {L"OnLensCorrect", 59},
                                         {L"OnLensFlare", 60},
                                         {L"OnLighting", 61},
                                         {L"OnLocalEqualize", 62},
                                         {L"OnLowPass", 63},
                                         {L"OnMaximum", 64},
                                         {L"OnMedian", 65},
                                         {L"OnMeshWarp", 66},
                                         {L"OnMinimum", 67},
                                         {L"OnMosaic", 68},
                                         {L"OnMotionBlur", 69},
                                         {L"OnMulti", 70},
                                         {L"OnOffset", 71},
                                         {L"OnPageCurl", 72},
                                         {L"OnPaletteKnife", 73},
                                         {L"OnPhotoLab", 75},
                                         {L"OnPastels", 76},
                                         {L"OnPenInk", 77},
                                         {L"OnPhotoFilter", 79},
                                         {L"OnPinchPunch", 80},
                                         {L"OnPixelate", 81},
                                         {L"OnPlasterWall", 82},
                                         {L"OnPlastic", 83},
                                         {L"OnPointillist", 84},
                                         {L"OnPosterize", 85},
                                         {L"OnPsychedelic", 86},
                                         {L"OnRadialBlur", 87},
                                         {L"OnReliefSculpture", 88},
                                         {L"OnRemoveMoire", 89},
                                         {L"OnRemoveNoise", 90},
                                         {L"OnReplaceColors", 91},
                                         {L"OnRipple", 92},
                                         {L"OnSampleTargetBalance", 93},
                                         {L"OnScatter", 94},
                                         {L"OnScraperBoard", 95},
                                         {L"OnScreenDoor", 96},
                                         {L"OnSelectiveClr", 97},
                                         {L"OnSepia", 98},
                                         {L"OnSharpen", 99},
                                         {L"OnShear", 100},
                                         {L"OnSketchPad", 101},
                                         {L"OnSmartBlur", 102},
                                         {L"OnSMH", 103},
                                         {L"OnSmokedGlass", 104},
                                         {L"OnSmooth", 105},
                                         {L"OnSoften", 106},
                                         {L"OnSolarize", 107},
                                         {L"OnSphere", 108},
                                         {L"OnSpotFilter", 109},
                                         {L"OnStainedGlass", 110},
                                         {L"OnStone", 111},
                                         {L"OnStraightenImage", 112},
                                         {L"OnSwirl", 113},
                                         {L"OnTheBoss", 114},
                                         {L"OnThreshold", 115},
                                         {L"OnTile", 116},
                                         {L"OnTimeMachine", 117},
                                         {L"OnToneCurve", 118},
                                         {L"OnTraceContour", 119},
                                         {L"OnTintTemp", 120},
                                         {L"OnTuneBlur", 121},
                                         {L"OnTuneNoise", 122},
                                         {L"OnTuneSharpness", 123},
                                         {L"OnUnderpainting", 124},
                                         {L"OnUnsharpMask", 125},
                                         {L"OnUserDefined", 126},
                                         {L"OnVibrance", 127},
                                         {L"OnVignette", 128},
                                         {L"OnVortex", 129},
                                         {L"OnWatercolor", 130},
                                         {L"OnWaterMarker", 131},
                                         {L"OnWavePaper", 132},
                                         {L"OnWetPaint", 134},
                                         {L"OnWhirlpool", 135},
                                         {L"OnWind", 136},
                                         {L"OnZigzag", 137},
                                         {L"OnZoom", 138},
                                         {L"OnInvert", 139},
                                         {L"OnDesaturate", 140},
                                         {L"OnPhotoFrame", 141},
                                         {L"OnToneBalance", 142},
                                         {L"OnEqualize", 40}};
    // Stops the build when a command is added or removed without this table being brought in line.
    static_assert(std::size(kTable) == EffectCommandCount);

    const auto names = dynamic_cast<const DataSourceImpl*>(effects)->CommandNames();
    // The effect commands are the tail of the list, directly behind "WantKey". Names registered
    // before it are ignored.
    const auto wantKey = std::find(names.begin(), names.end(), L"WantKey");
    ASSERT_NE(wantKey, names.end());
    // The -1 leaves out "WantKey" itself. This check is fatal on purpose: the loop below indexes
    // past wantKey and would run off the end of a shorter list.
    ASSERT_EQ(static_cast<std::size_t>(names.end() - wantKey - 1), std::size(kTable));
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        EXPECT_EQ(wantKey[1 + static_cast<std::ptrdiff_t>(i)], kTable[i].name) << i;

    // Starting from an object without effects lets the loop expect exactly one row after each
    // command.
    Select({"plain"});
    for (const Command& command : kTable) {
        SCOPED_TRACE(velor::ToUtf8(command.name));
        hostCalls.clear();
        Run(command.name);
        ASSERT_FALSE(hostCalls.empty());
        EXPECT_EQ(hostCalls.front(), "effect " + std::to_string(command.type) + " none");
        // Refers to the model's own rows, so it is used only before the undo below rebuilds them.
        const auto& rows = ds->Model().Rows();
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(static_cast<int>(rows.front().key.effectType), command.type);
        // Brings the object back to no effects for the next command. Both checks are fatal because
        // a row left behind would make the following commands fail for the wrong reason.
        ASSERT_TRUE(editor->Undo());
        ASSERT_TRUE(ds->Model().Rows().empty());
    }
}

TEST_F(EffectsFixture, AnEffectCommandAddsARowThatUndoTakesAway) {
    Select({"glow"});
    Run(L"OnInvert");
    // A new effect enters above the existing ones, so it is found at the front and the old rows
    // move down by one.
    EXPECT_EQ(Captions().front(), L"Invert");
    EXPECT_EQ(Captions().size(), 6U);
    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(Captions(), (Names{L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}));
}

TEST_F(EffectsFixture, InEditorModeCommandsPassTheStyleBeingEdited) {
    Select({"glow"});
    // A second context tagged "Styles" with an effects data source of its own. Being local, it is
    // destroyed before the fixture's managers it was given.
    DataContext styles({L"Styles"}, &framework, &ui);
    IDataSource* other = styles.CreateDataSource(L"EffectsPropertiesDS");
    ASSERT_NE(other, nullptr);
    BaseStylePropertiesDatasource* lent = bitmapPropertyEdit.GetStyleDataSource(&styles);
    // The editor lends out the very object the context holds, not a new one, so a target set
    // through lent is seen by commands run on other.
    ASSERT_EQ(lent, dynamic_cast<BaseStylePropertiesDatasource*>(other->GetDataSourceBase()));

    hostCalls.clear();
    velor::binding::RunCommand(*other, L"OnGaussianBlur");
    // Being lent is not enough: until a target style is set, the command falls back to the
    // selection.
    EXPECT_EQ(hostCalls.front(), "effect 47 none"); // no target yet
    // The docker's current target serves as the style being edited, and from here on the host is
    // given a style.
    lent->SetTargetStyle({ds->GetTargetStyle(0)}, true, {}, {});
    hostCalls.clear();
    velor::binding::RunCommand(*other, L"OnGaussianBlur");
    EXPECT_EQ(hostCalls.front(), "effect 47 style");
    hostCalls.clear();
    Run(L"OnGaussianBlur"); // the docker's own instance was not lent
    // The target belongs to the lent instance only; the docker's commands keep acting on the
    // selection.
    EXPECT_EQ(hostCalls.front(), "effect 47 none");

    DataContext bare({}, &framework, &ui);
    // A context that holds no effects data source has nothing to lend, which shows as null and not
    // as a newly created source.
    EXPECT_EQ(bitmapPropertyEdit.GetStyleDataSource(&bare), nullptr);
    EXPECT_EQ(bitmapPropertyEdit.GetEditorGuid(), L"e27b6663-be0f-4bc8-9f20-a431db486905");
    EXPECT_EQ(bitmapPropertyEdit.GetCategoryKey().Text(), L"StackedBitmapEffects");
}

// The first update of the process (here: opening the drawing) registers the editor once; it only
// runs once per process (ctest runs each test in a process of its own).
TEST_F(EffectsFixture, TheFirstUpdateAddsTheExtraDataSourceAndRegistersTheEditorOnce) {
    const auto& editors = ObjectPropertiesComponent::Instance().Editors();
    // Counts instead of searching, so that a second registration of the same editor would show up.
    const auto registered = [&] {
        return std::count(editors.begin(), editors.end(), &bitmapPropertyEdit);
    };
    // Each attempt to add the extra data source leaves a host call beginning with "datasource",
    // refused or not.
    const auto joinings = [&] {
        return std::count_if(hostCalls.begin(), hostCalls.end(),
                             [](const std::string& c) { return c.starts_with("datasource"); });
    };
    // The fixture's SetUp has already opened the drawing, so its log holds the attempt if this
    // process had its first update just now. An empty count means that update belonged to an
    // earlier test.
    if (joinings() == 0)
        GTEST_SKIP() << "an earlier test in this process ran the first update";
    EXPECT_EQ(registered(), 1);
    // SetUp created this data source itself before the drawing opened, so the context turns the
    // extra one down.
    EXPECT_NE(std::find(hostCalls.begin(), hostCalls.end(),
                        "datasource EffectsPropertiesDS refused: the context holds one"),
              hostCalls.end());
    // With the log emptied, any further attempt during the next three updates would be counted.
    hostCalls.clear();
    Select({"glow"});
    Select({"dry"});
    ds->Update(nullptr, nullptr);
    EXPECT_EQ(registered(), 1);
    EXPECT_EQ(joinings(), 0);
}

// Opens the drawing, and so runs the first update, while no registrar is on offer. The flag is set
// ahead of the base SetUp because that call does both.
struct WithoutRegistrarAtFirst : EffectsFixture {
    void SetUp() override {
        offerRegistrar = false;
        EffectsFixture::SetUp();
    }
};

TEST_F(WithoutRegistrarAtFirst, AFirstUpdateWithoutARegistrarIsNotRepeated) {
    const auto& editors = ObjectPropertiesComponent::Instance().Editors();
    // An editor that is already registered shows that the first update ran in an earlier test with
    // a registrar present, so the case cannot be produced here.
    if (std::count(editors.begin(), editors.end(), &bitmapPropertyEdit) != 0)
        GTEST_SKIP() << "an earlier test in this process ran the first update";
    // The offer comes after the first update has passed. Later updates do not try again, so the
    // count stays 0, yet the rows still follow the selection as usual.
    OfferRegistrar();
    Select({"glow"});
    EXPECT_EQ(std::count(editors.begin(), editors.end(), &bitmapPropertyEdit), 0);
    EXPECT_EQ(Captions().size(), 5U);
}

} // namespace

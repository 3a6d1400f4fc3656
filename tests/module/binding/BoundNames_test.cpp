/*
 * Checks the names that data sources announce to their listeners: the exact text of the joined
 * constants, the search for a binding in an expression, and whether each source has registered the
 * names listed for it. The last part builds a data context around an application, a framework
 * manager and a user interface manager, asks it for a source by name and calls UpdateListeners on
 * that source. With the announcement check switched on for the whole program, an unregistered name
 * surfaces there as an AnnouncementError, which the tests either rule out or expect.
 */
#include "bitmap/BitmapNames.h"
#include "component/BoundNames.h"
#include "component/DataSourceNames.h"
#include "docker/DockerNames.h"
#include "effects/EffectsNames.h"
#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/framework/DataContext.h"
#include "internet/InternetNames.h"
#include "platform/binding/AnnouncementCheck.h"
#include "platform/document/Application.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/framework/UserInterfaceManager.h"
#include "preferences/PreferenceNames.h"
#include "summary/SummaryNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using velor::binding::AnnouncementError;

// Every test of this program runs with the check on, whatever the build type: an announcement of
// a name its data source never registered fails the test that makes it.
class AnnouncementCheckOn : public ::testing::Environment {
public:
    void SetUp() override { velor::binding::SetAnnouncementCheck(true); }
};
// The variable exists for its initialiser, which registers the environment before main starts the
// tests; googletest then owns the object and deletes it, so nothing here may.
[[maybe_unused]] auto* const checkOn =
    ::testing::AddGlobalTestEnvironment(new AnnouncementCheckOn());

// Guards the tests below that expect no exception: with the check off they could pass without
// having verified a single name.
TEST(BoundNames, CheckIsOnForTheModuleTests) {
    EXPECT_TRUE(velor::binding::AnnouncementCheckEnabled());
}

// The expected texts are written out rather than built from the single constants, so a change of
// spelling, order or comma in a constant shows up here. Note that "Behaviour" and
// "BehaviorPropertiesContent" are spelt differently within one announcement, and both spellings
// count.
TEST(BoundNames, JoinedAnnouncementsAreTheHostsExactTexts) {
    EXPECT_EQ(std::wstring(EffectsNames::RowsAndStyleState),
              L"EffectsList,PropertyIcon,ActiveIdentifier,PropertyTooltip");
    EXPECT_EQ(std::wstring(EffectsNames::ParentActions),
              L"RevertToParentEnable,ApplyToParentEnable");
    EXPECT_EQ(std::wstring(EffectsNames::StyleState),
              L"PropertyIcon,ActiveIdentifier,PropertyTooltip");
    EXPECT_EQ(std::wstring(DockerNames::ScrollAndTab), L"ScrollTo,PreferredTab");
    EXPECT_EQ(std::wstring(InternetNames::BehaviourChanged),
              L"Behaviour,BehaviorPropertiesContent,CurrentBehaviour");
    EXPECT_EQ(std::wstring(BoundNames::All), L"*");
}

// Join takes its names as template arguments, so this one is a constant with static storage and
// not an ordinary local of the test.
inline constexpr std::wstring_view kAlone = L"Alone";
// The edge case of the joining: with one name there must be no comma before or after it.
TEST(BoundNames, JoinOfOneNameIsTheName) {
    EXPECT_EQ(std::wstring(BoundNames::Join<kAlone>), L"Alone");
}

// The accepted cases cover a path ended by a semicolon, a path ended by a bracket, and a binding
// nested in another expression. In the *If case the first binding is A with X, so the search has
// to go on to the second one to find DS with Mode. The refused cases show that both names must
// match in full.
TEST(BoundNames, BindsFindsThePathOfTheDataSourceOnly) {
    using BoundNames::Binds;
    constexpr std::wstring_view two = L"*Bind(DataSource=DS;Path=Mode;BindType=TwoWay))";
    EXPECT_TRUE(Binds(two, L"DS", L"Mode"));
    EXPECT_TRUE(Binds(L"*Not(*Bind(DataSource=DS;Path=Mode))", L"DS", L"Mode"));
    EXPECT_TRUE(Binds(L"*If(*Bind(DataSource=A;Path=X),*Bind(DataSource=DS;Path=Mode),'n')", L"DS",
                      L"Mode"));
    EXPECT_FALSE(Binds(two, L"DS", L"Mod"));     // a prefix of the path
    EXPECT_FALSE(Binds(two, L"DS", L"Modes"));   // more than the path
    EXPECT_FALSE(Binds(two, L"D", L"Mode"));     // a prefix of the data source
    EXPECT_FALSE(Binds(two, L"Other", L"Mode")); // another data source
    EXPECT_FALSE(Binds(L"*Bind(DataSource=DS;Path=Mode", L"DS", L"Mode")); // never closed
}

// The module's data sources as the docker's data context makes them, through their factories.
struct ModuleDataSources : ::testing::Test {
    velor::Application app;
    velor::FrameworkManager framework;
    velor::UserInterfaceManager ui;
    std::unique_ptr<DataContext> context;

    // The order follows the pointers: the application becomes current and gets its framework, the
    // framework gets the user interface manager, and only then is the context built from both
    // managers and handed to the framework.
    void SetUp() override {
        velor::Application::SetCurrent(&app);
        app.SetFrameworkManager(&framework);
        framework.SetUserInterfaceMgr(&ui);
        context = std::make_unique<DataContext>(std::vector<std::wstring>{}, &framework, &ui);
        framework.SetDataContext(context.get());
    }
    // Undoes the set-up from the inside out. The framework lets go of the context before it is
    // destroyed, and the current application is cleared while app still exists, so neither is left
    // pointing at a dead object.
    void TearDown() override {
        framework.SetDataContext(nullptr);
        context.reset();
        velor::Application::SetCurrent(nullptr);
    }

    // Null means either that the context made no source of that name or that the source is not an
    // IBroadcaster; callers assert on the result before they use it.
    IBroadcaster* Make(std::wstring_view name) {
        IDataSource* source = context->CreateDataSource(std::wstring(name));
        return source ? dynamic_cast<IBroadcaster*>(source) : nullptr;
    }
};

// Both members are views that own no text, so they may only refer to constants or literals. An
// entry in names can be a single name or a comma-separated list of them.
struct Announcements {
    std::wstring_view dataSource;
    std::vector<std::wstring_view> names;
};

// Joined constants stand in the table beside single ones: ScrollAndTab, for instance, sends
// "ScrollTo,PreferredTab" in one call, and both names must be registered.
TEST_F(ModuleDataSources, EveryNameConstantIsRegisteredByItsDataSource) {
    using namespace std::string_view_literals;
    // The table is kept by hand, so a new name constant is covered only once it is added under the
    // source that announces it.
    const std::vector<Announcements> all = {
        {DataSourceNames::ObjectProperties,
         {DockerNames::ObjectContext, DockerNames::PropertyWidgetImages,
          DockerNames::ColorResourceList, DockerNames::ColorImages, DockerNames::ObjectLocked,
          DockerNames::ObjectUnknown, DockerNames::SelectedObjectType,
          DockerNames::MoreColorResourcesListContent, DockerNames::AutoScrollButtonBar,
          DockerNames::ObjectPropertyPanels, DockerNames::ScrollTo, DockerNames::CollapseMode,
          DockerNames::Fillable, DockerNames::Outlineable, DockerNames::PreferredTab,
          DockerNames::ScrollToObjectSpecificProperties, DockerNames::ScrollAndTab}},
        {DataSourceNames::GeneralProperties,
         {SummaryNames::SelectionDescription, SummaryNames::LayerDescription,
          SummaryNames::TypeDescription, SummaryNames::SelectionDimension,
          SummaryNames::SelectionCenter, SummaryNames::RotationCenter, SummaryNames::WordCount,
          SummaryNames::ShowWordCount, SummaryNames::OLEType, SummaryNames::OLELocation,
          SummaryNames::EnableObjectLocking, SummaryNames::EnableObjectUnlocking}},
        {DataSourceNames::BitmapProperties,
         {BitmapNames::Size, BitmapNames::ColorMode, BitmapNames::Resolution,
          BitmapNames::ExternalSource, BitmapNames::SourceLink, BitmapNames::OnOpenSourceLink}},
        {DataSourceNames::InternetProperties,
         {InternetNames::Behaviour, InternetNames::AltComments, InternetNames::AltCommentsCue,
          InternetNames::IsInternetObject, InternetNames::AnchorName,
          InternetNames::AnchorNameEmpty, InternetNames::AnchorNameEnabled,
          InternetNames::BehaviorPropertiesContent, InternetNames::CurrentBehaviour,
          InternetNames::BehaviourItems, InternetNames::OnBehaviourSelected,
          InternetNames::BehaviourEnable, InternetNames::BehaviourImageList,
          InternetNames::BehaviourChanged}},
        {DataSourceNames::EffectsProperties,
         {EffectsNames::RowHeight,
          EffectsNames::MinHeight,
          EffectsNames::Count,
          EffectsNames::EffectsList,
          EffectsNames::KeyToIndex,
          EffectsNames::IndexToItem,
          EffectsNames::TreeShownRowToIndex,
          EffectsNames::TreeIndexToShownRow,
          EffectsNames::TreeIndexToNextShownIndex,
          EffectsNames::VirtualCommand,
          EffectsNames::NavItemEventHandler,
          EffectsNames::OnBeginDrag,
          EffectsNames::OnDragEnter,
          EffectsNames::OnDragOver,
          EffectsNames::OnDragLeave,
          EffectsNames::OnDrop,
          EffectsNames::OnDropPosition,
          EffectsNames::OnDeleteEffect,
          EffectsNames::IsDeleteEffectEnabled,
          EffectsNames::CurrentSelection,
          EffectsNames::OnCreateStyle,
          EffectsNames::OnKey,
          EffectsNames::WantKey,
          EffectsNames::PropertyIcon,
          EffectsNames::ActiveIdentifier,
          EffectsNames::PropertyTooltip,
          EffectsNames::RevertToParentEnable,
          EffectsNames::ApplyToParentEnable,
          EffectsNames::StyleState,
          EffectsNames::RowsAndStyleState,
          EffectsNames::ParentActions}},
        {L"DockerPreferencesDS"sv, {PreferenceNames::WidgetVisibility}},
    };
    // A source that cannot be made ends the test at once, since there is nothing to call; a
    // refused name is only recorded, so one run reports every bad name of that source.
    for (const Announcements& source : all) {
        IBroadcaster* made = Make(source.dataSource);
        ASSERT_NE(made, nullptr) << std::wstring(source.dataSource);
        for (const std::wstring_view names : source.names)
            EXPECT_NO_THROW(made->UpdateListeners(std::wstring(names)))
                << std::wstring(source.dataSource) << ": " << std::wstring(names);
        // The star stands in no row of the table, yet each source has to accept it.
        EXPECT_NO_THROW(made->UpdateListeners(std::wstring(BoundNames::All)));
    }
}

// ScrollTo is a registered name, so the first half of the text passes and the error must come from
// the second. This shows that a list is checked name by name.
TEST_F(ModuleDataSources, AMisspeltAnnouncementOfTheDockerIsCaught) {
    IBroadcaster* docker = Make(DataSourceNames::ObjectProperties);
    ASSERT_NE(docker, nullptr);
    try {
        docker->UpdateListeners(L"ScrollTo,PreferedTab");
        FAIL() << "the misspelt announcement passed";
    } catch (const AnnouncementError& error) {
        // The message has to give the data source, the single name at fault and the whole
        // announcement, which is what someone needs to find the call.
        EXPECT_STREQ(error.what(), "ObjectPropertiesDS announces \"PreferedTab\" (in "
                                   "\"ScrollTo,PreferedTab\"), a name it has not registered");
    }
}

// Registration belongs to one data source. ScrollTo is accepted from the ObjectProperties source
// in the table above, but the same text must throw when the effects source announces it.
TEST_F(ModuleDataSources, TheEffectsSectionAnnouncesItsHostBasesNamesButNoOthers) {
    IBroadcaster* effects = Make(DataSourceNames::EffectsProperties);
    ASSERT_NE(effects, nullptr);
    EXPECT_NO_THROW(effects->UpdateListeners(std::wstring(EffectsNames::StyleState)));
    // The docker's names are not the effects section's.
    EXPECT_THROW(effects->UpdateListeners(std::wstring(DockerNames::ScrollTo)), AnnouncementError);
}

} // namespace

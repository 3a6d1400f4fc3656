/*
 * Exercises the switchable check that makes UpdateListeners throw AnnouncementError when a data
 * source announces a name it has not registered. A global environment turns the check on before
 * the tests run, the fixture puts a SpeakerDS into a DataContext and records in heard what its
 * listener receives, and Failure turns a throw into text that can be compared. The setting
 * outlives each test, so a test that switches it off relies on TearDown to switch it back on. Two
 * further data sources cover names announced during construction and names that come from a host
 * base class.
 */
#include "host/binding/DataSource.h"
#include "host/framework/DataContext.h"
#include "host/styles/BaseStylePropertiesDatasource.h"
#include "platform/binding/AnnouncementCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using velor::binding::AnnouncementCheckEnabled;
using velor::binding::AnnouncementError;
using velor::binding::SetAnnouncementCheck;

// Every test of this program runs with the check on, whatever the build type.
class AnnouncementCheckOn : public ::testing::Environment {
public:
    void SetUp() override { SetAnnouncementCheck(true); }
};
// GoogleTest owns an environment handed to it, so nothing here deletes it. Initialising a variable
// at namespace scope is what makes the call happen before the tests start.
[[maybe_unused]] auto* const checkOn =
    ::testing::AddGlobalTestEnvironment(new AnnouncementCheckOn());

// Registers one of each kind of name: a writable and a read-only property, a command, and a
// delegate without a type. Says anything it is asked to.
class SpeakerDS : public DataSource<SpeakerDS> {
public:
    void FillDataSourceMap() {
        // Besides Volume itself this brings a delegate named get_Volume, which
        // GetterAndSetterNamesAreNotTheProperty relies on.
        AddProperty(L"Volume", this, &SpeakerDS::GetVolume, &SpeakerDS::SetVolume);
        AddReadOnlyProperty(L"Label", this, &SpeakerDS::GetLabel);
        AddCommand(L"OnMute", this, &SpeakerDS::OnMute);
        _AddDelegate(L"Handler", VlrUtils::Delegate::Of<void()>([] {}));
    }
    int GetVolume() const { return volume; }
    void SetVolume(const int& value) {
        // Stored before the announcement, so when the check throws, the new volume stays and just
        // the announcement is lost.
        volume = value;
        // The misspelling the check is there for.
        UpdateListeners(L"Volumme");
    }
    std::wstring GetLabel() const { return L"speaker"; }
    void OnMute() {}

    int volume = 0;
};

// Announces while it is being made, before its names are registered.
class EagerDS : public DataSource<EagerDS> {
public:
    EagerDS() {
        // Caught here because an exception leaving the constructor would end the object's
        // creation, and the test needs the finished object to read the text from.
        try {
            UpdateListeners(L"State");
        } catch (const AnnouncementError& error) {
            failure = error.what();
        }
    }
    void FillDataSourceMap() { AddReadOnlyProperty(L"State", this, &EagerDS::GetState); }
    int GetState() const { return 0; }

    std::string failure;
};

// A style data source: its host base registers five names in its own post-construction.
class StyleSectionDS : public DataSource<StyleSectionDS>, public BaseStylePropertiesDatasource {
public:
    void FillDataSourceMap() { AddReadOnlyProperty(L"Rows", this, &StyleSectionDS::GetRows); }
    // Each base has its own step, so both are called by qualified name. Without the second call
    // the host's names would be missing and announcing them would throw.
    void PostConstruct() override {
        VlrUtils::PostConstructible::PostConstruct();
        BaseStylePropertiesDatasource::PostConstruct();
    }
    Styles::PropertyKey GetCategoryKey() const override { return Styles::PropertyKey(L"Fill"); }
    Styles::IModifyStyleOverrides* CreateModifyStyleOverrides() override { return nullptr; }
    int GetRows() const { return 0; }
};

struct AnnouncementCheck : ::testing::Test {
    DataContext context{{L"Test"}, nullptr, nullptr};
    SpeakerDS* speaker = nullptr;
    std::vector<std::wstring> heard;
    // Declared last and so destroyed first, before heard, which the listener writes to.
    ListenerConnection connection;

    void SetUp() override {
        speaker = SpeakerDS::CreateDataSourceInstance(context.GetDataSourceProvider());
        ASSERT_TRUE(context.AddDataSource(speaker));
        connection = speaker->AddChangeListener(
            [this](const std::wstring& names) { heard.push_back(names); });
    }
    // Runs even when a test stopped at a failed assertion, so a switched-off check cannot leak
    // into the next test.
    void TearDown() override { SetAnnouncementCheck(true); }

    // What the check says of the announcement; empty when it passes.
    std::string Failure(const std::wstring& names) {
        try {
            speaker->UpdateListeners(names);
        } catch (const AnnouncementError& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(AnnouncementCheck, IsOnForThisProgram) {
    EXPECT_TRUE(AnnouncementCheckEnabled());
}

TEST_F(AnnouncementCheck, MisspeltAnnouncementIsCaughtAndReachesNoListener) {
    try {
        speaker->SetVolume(3);
        // Reached only when nothing was thrown. FAIL leaves the test at once, since the message is
        // compared in the handler.
        FAIL() << "the misspelt announcement passed";
    } catch (const AnnouncementError& error) {
        EXPECT_STREQ(error.what(), "SpeakerDS announces \"Volumme\", a name it has not registered");
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnnouncementCheck, EveryKindOfRegisteredNamePasses) {
    for (const wchar_t* names : {L"Volume", L"Label", L"OnMute", L"Handler", L"*",
                                 L"Volume,Label,OnMute,Handler", L"Label,Label"})
        EXPECT_EQ(Failure(names), "") << names;
    // Seven announcements give seven entries: a list arrives as one text, and the repeated Label
    // is not reduced to one.
    EXPECT_EQ(heard, (std::vector<std::wstring>{L"Volume", L"Label", L"OnMute", L"Handler", L"*",
                                                L"Volume,Label,OnMute,Handler", L"Label,Label"}));
}

TEST_F(AnnouncementCheck, NameConstantsAreAnnouncedAsTheyAre) {
    constexpr std::wstring_view volume = L"Volume";
    // The start of a registered name, so comparing only the leading characters would let it pass.
    constexpr std::wstring_view misspelt = L"Volum";
    speaker->UpdateListeners(volume);
    EXPECT_THROW(speaker->UpdateListeners(misspelt), AnnouncementError);
    EXPECT_EQ(heard, std::vector<std::wstring>{L"Volume"});
}

TEST_F(AnnouncementCheck, OneUnknownNameInAListFailsTheWholeAnnouncement) {
    // For a list the message quotes both the unknown name and the whole list; a lone name is
    // reported without the part in brackets.
    EXPECT_EQ(Failure(L"Volume,Lable,OnMute"),
              "SpeakerDS announces \"Lable\" (in \"Volume,Lable,OnMute\"), a name it has not "
              "registered");
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnnouncementCheck, ListsAreCommaJoinedWithoutBlanksOrGaps) {
    // The blank counts as part of the name, so the second entry does not match Label.
    EXPECT_NE(Failure(L"Volume, Label"), "");
    // An empty entry fails wherever it stands: between commas, after the last one, or as the whole
    // announcement.
    EXPECT_NE(Failure(L"Volume,,Label"), "");
    EXPECT_NE(Failure(L"Volume,"), "");
    EXPECT_NE(Failure(L""), "");
    // "All" is "*" alone; inside a list it is a name like any other.
    EXPECT_NE(Failure(L"Volume,*"), "");
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnnouncementCheck, GetterAndSetterNamesAreNotTheProperty) {
    // "get_Volume" is a delegate of its own and passes; the bare misspelling does not.
    EXPECT_EQ(Failure(L"get_Volume"), "");
    // Names are case-sensitive: Volume is registered, volume is not.
    EXPECT_NE(Failure(L"volume"), "");
}

TEST_F(AnnouncementCheck, SwitchedOffEveryAnnouncementGoesThroughAsMade) {
    SetAnnouncementCheck(false);
    EXPECT_FALSE(AnnouncementCheckEnabled());
    // No throw this time, so Volumme is the first entry heard. The text with a blank after its
    // comma follows it unchanged.
    speaker->SetVolume(4);
    EXPECT_EQ(Failure(L"Anything, at all"), "");
    EXPECT_EQ(heard, (std::vector<std::wstring>{L"Volumme", L"Anything, at all"}));
}

TEST_F(AnnouncementCheck, AnnouncingBeforeRegistrationIsCaught) {
    EagerDS* eager = EagerDS::CreateDataSourceInstance(context.GetDataSourceProvider());
    ASSERT_TRUE(context.AddDataSource(eager));
    // The constructor ran before FillDataSourceMap, so State was unknown then. The same
    // announcement passes once creation is complete.
    EXPECT_EQ(eager->failure, "EagerDS announces \"State\", a name it has not registered");
    EXPECT_NO_THROW(eager->UpdateListeners(L"State"));
}

TEST_F(AnnouncementCheck, NamesOfAHostBaseClassCount) {
    StyleSectionDS* section =
        StyleSectionDS::CreateDataSourceInstance(context.GetDataSourceProvider());
    ASSERT_TRUE(context.AddDataSource(section));
    // Rows comes from the class itself; the other three names here and the two in the next
    // announcement are the host base's five.
    EXPECT_NO_THROW(
        section->UpdateListeners(L"Rows,PropertyIcon,ActiveIdentifier,PropertyTooltip"));
    EXPECT_NO_THROW(section->UpdateListeners(L"RevertToParentEnable,ApplyToParentEnable"));
    EXPECT_THROW(section->UpdateListeners(L"PropertyIcons"), AnnouncementError);
}

TEST(AnnouncementCheckSetting, VariableDecidesElseTheBuildType) {
#ifdef NDEBUG
    // The build type matters only when the variable is null or empty: the check is then off with
    // NDEBUG and on without it. "0" turns it off and "1" or "yes" turns it on in either build.
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    EXPECT_FALSE(velor::binding::InitialAnnouncementCheck("0"));
    EXPECT_TRUE(velor::binding::InitialAnnouncementCheck("1"));
    EXPECT_TRUE(velor::binding::InitialAnnouncementCheck("yes"));
    EXPECT_EQ(velor::binding::InitialAnnouncementCheck(""), debugBuild);
    EXPECT_EQ(velor::binding::InitialAnnouncementCheck(nullptr), debugBuild);
}

} // namespace

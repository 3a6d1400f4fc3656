/*
 * Checks when the WidgetVisibility property of a DockerPreferencesDS follows the stored
 * preference, when its answer is fixed, and when a write is announced. Preferences makes a source
 * in a context of its own and records the announcements, while the preference store and the
 * feature switches are shared by the process. The DockerPreferences fixture therefore resets both
 * around a test, and a test that needs persistence attaches the store itself.
 */
#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/framework/DataContext.h"
#include "host/prefs/CAppPrefManager.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/features/FeatureSwitches.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using velor::binding::ReadProperty;
using velor::binding::WriteProperty;

// A DockerPreferencesDS made through its registered factory in a context of the given categories,
// with its announcements recorded.
struct Preferences {
    explicit Preferences(std::vector<std::wstring> categories)
        : context(std::move(categories), nullptr, nullptr) {
        source = context.CreateDataSource(L"DockerPreferencesDS");
        connection = dynamic_cast<IBroadcaster*>(source)->AddChangeListener(
            [this](const std::wstring& names) { announced.push_back(names); });
    }
    int Read() const { return ReadProperty(*source, L"WidgetVisibility").Get<int>(); }
    void Write(int value) { WriteProperty(*source, L"WidgetVisibility", value); }

    DataContext context;
    IDataSource* source = nullptr;
    ListenerConnection connection;
    std::vector<std::wstring> announced;
};

struct DockerPreferences : ::testing::Test {
    // The process id in the name keeps test processes running at the same time from sharing a
    // store.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("docker-prefs-" + std::to_string(::getpid()) + ".json");
    void SetUp() override {
        std::filesystem::remove(file);
        velor::features::ResetFeatures();
    }
    void TearDown() override {
        // The store is let go before its file is removed.
        CAppPrefManager::GetInstance().DetachStore();
        velor::features::ResetFeatures();
        std::filesystem::remove(file);
    }
    std::string StoredText() {
        const auto reading =
            CAppPrefManager::GetInstance().GetPrefText(L"ObjectProperties/WidgetVisibility");
        // A missing reading and a mere default both give the empty text, so "" means that nothing
        // was stored under this key.
        return reading && !reading->isDefault
                   ? std::string(reading->text.begin(), reading->text.end())
                   : "";
    }
};

TEST_F(DockerPreferences, FixedAnswerInStyleAndModalEditorContexts) {
    CAppPrefManager::GetInstance().AttachStore(file);
    Preferences docker({});
    // Storing 0 first makes the fixed 1 of a Styles context differ from the preference, so a
    // source that read the store would be noticed.
    docker.Write(0);
    struct Case {
        std::vector<std::wstring> categories;
        int reads;
    };
    // With both categories present Styles decides: the answer is 1, not 0.
    for (const Case& c : {Case{{L"Styles"}, 1}, Case{{L"ModalPropertyEditor"}, 0},
                          Case{{L"ModalPropertyEditor", L"Styles"}, 1}}) {
        Preferences fixed(c.categories);
        EXPECT_EQ(fixed.Read(), c.reads);
        // Writes the opposite of the fixed answer, which must change neither the reading, nor the
        // stored 0, nor the announcements.
        fixed.Write(1 - c.reads);
        EXPECT_EQ(fixed.Read(), c.reads);
        EXPECT_TRUE(fixed.announced.empty());
    }
    EXPECT_EQ(docker.Read(), 0);
    EXPECT_EQ(StoredText(), "0");
}

TEST_F(DockerPreferences, WritesThePersistedPreferenceAndAnnouncesOnlyChanges) {
    CAppPrefManager::GetInstance().AttachStore(file);
    Preferences docker({});
    EXPECT_EQ(docker.Read(), 1); // the default
    docker.Write(5);             // same as 1: nothing
    EXPECT_TRUE(docker.announced.empty());
    docker.Write(0);
    EXPECT_EQ(docker.Read(), 0);
    EXPECT_EQ(docker.announced, std::vector<std::wstring>{L"WidgetVisibility"});
    EXPECT_EQ(StoredText(), "0");

    // A later run of the editor reads what this one stored.
    CAppPrefManager::GetInstance().DetachStore();
    // The same source falls back to the default at once, so it holds no copy of the 0 it read
    // before.
    EXPECT_EQ(docker.Read(), 1);
    CAppPrefManager::GetInstance().AttachStore(file);
    EXPECT_EQ(Preferences({}).Read(), 0);
}

TEST_F(DockerPreferences, FeatureOffReadsHiddenAndStoresNothing) {
    CAppPrefManager::GetInstance().AttachStore(file);
    velor::features::SetFeatureEnabled(L"Styles::Widgets", false);
    Preferences docker({});
    EXPECT_EQ(docker.Read(), 0);
    docker.Write(1);
    // The write is announced although the reading stays 0, so a listener has to read the value
    // again and not assume it changed.
    EXPECT_EQ(docker.announced, std::vector<std::wstring>{L"WidgetVisibility"});
    EXPECT_EQ(docker.Read(), 0);
    EXPECT_EQ(StoredText(), "");
}

TEST_F(DockerPreferences, WithoutAStoreReadsTheDefaultAndStillAnnounces) {
    Preferences docker({});
    EXPECT_EQ(docker.Read(), 1);
    docker.Write(0);
    EXPECT_EQ(docker.announced, std::vector<std::wstring>{L"WidgetVisibility"});
    // With no store the written 0 has nowhere to stay, and the next read gives the default 1
    // again.
    EXPECT_EQ(docker.Read(), 1);
}

TEST_F(DockerPreferences, RegisteredNameIsOneBuffer) {
    Preferences a({});
    Preferences b({L"Styles"});
    EXPECT_EQ(a.source->GetDataSourceName(), L"DockerPreferencesDS");
    // Compares addresses, not characters: sources in different contexts must return a reference to
    // the same string.
    EXPECT_EQ(&a.source->GetDataSourceName(), &b.source->GetDataSourceName());
}

} // namespace

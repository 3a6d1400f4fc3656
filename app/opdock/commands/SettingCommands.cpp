// Session commands for the host's settings: feature switches and persisted preferences.
#include "app/opdock/commands/Settings.h"
#include "app/opdock/session/FixedWords.h"
#include "app/opdock/session/Session.h"

#include "host/prefs/CAppPrefManager.h"
#include "host/prefs/PrefExceptions.h"
#include "platform/features/FeatureSwitches.h"
#include "platform/utils/Text.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace opdock {

// A variable that is set but empty counts as unset: with XDG_CONFIG_HOME="" and HOME=/home/u the
// result is /home/u/.config/opdock/prefs.json. With neither usable, the path lies under the
// system's temporary directory. The function only builds the path and creates nothing.
std::string DefaultPreferencesPath() {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return (base / "opdock" / "prefs.json").string();
}

namespace {

// Shared by the check, its error message and the completion, so that the three agree.
const std::vector<std::string> kSwitchStates = {"on", "off"};

} // namespace

void Session::DefineSettingCommands() {
    Define(
        "feature", 2, 2, "feature NAME on|off",
        [](const Words& w) {
            // Needed because the call below only compares with "on": without this test a word such
            // as "yes" would switch the feature off.
            if (!IsOneOf(w[2], kSwitchStates))
                throw NotOneOf("feature", w[2], kSwitchStates);
            velor::features::SetFeatureEnabled(velor::FromUtf8(w[1]), w[2] == "on");
        },
        "switches a host feature on or off");
    CompleteWith("feature", [](const Words& before) {
        std::vector<std::string> words;
        // Size 1 is the command alone, so the feature's name comes next; size 2 means the name is
        // there and the state is wanted.
        if (before.size() == 1)
            for (const auto& feature : velor::features::kKnownFeatures)
                words.push_back(velor::ToUtf8(feature.GetName()));
        else if (before.size() == 2)
            words = kSwitchStates;
        return words;
    });

    // A name without a prefix is one of the component's own ("WidgetVisibility").
    Define(
        "pref", 1, 2, "pref NAME [VALUE]",
        [this](const Words& w) {
            std::wstring key = velor::FromUtf8(w[1]);
            // "WidgetVisibility" becomes "ObjectProperties/WidgetVisibility", while a name that
            // already holds a slash is used as given.
            if (key.find(L'/') == std::wstring::npos)
                key = L"ObjectProperties/" + key;
            auto& manager = CAppPrefManager::GetInstance();
            // Comes before both branches, so reading needs an attached store as much as writing
            // does.
            if (!manager.HasStore())
                throw CommandError("no preference store is attached");
            if (w.size() == 3) {
                // As for a write through a data source: the value holds for the run, a failed save
                // is a warning.
                try {
                    // Only a SaveError is turned into a warning; any other exception leaves the
                    // command as a failure.
                    manager.SetPrefText(key, velor::FromUtf8(w[2]));
                } catch (const VlrPref::SaveError& failure) {
                    Warn(failure.what());
                }
                return;
            }
            const auto reading = manager.GetPrefText(key);
            // The message names the full key, so the user sees the prefix that was added.
            if (!reading)
                throw CommandError("no preference " + velor::ToUtf8(key));
            out_ << velor::ToUtf8(key) << " = " << Quote(velor::ToUtf8(reading->text))
                 << (reading->isDefault ? " (default)" : "") << '\n';
        },
        "reads or writes a persisted preference");
}

} // namespace opdock

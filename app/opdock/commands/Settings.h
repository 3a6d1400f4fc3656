#pragma once

#include <string>

namespace opdock {

/// $XDG_CONFIG_HOME/opdock/prefs.json, or ~/.config/opdock/prefs.json without it.
std::string DefaultPreferencesPath();

} // namespace opdock

#pragma once

#include "host/prefs/CAppPrefObject.h"

/// Whether the docker collapses its property sections; made among the module's load-time objects.
extern CAppPrefObject<bool> CollapsePropertySectionsPref;

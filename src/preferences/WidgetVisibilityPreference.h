#pragma once

#include "host/features/FeatureSet.h"
#include "host/prefs/CAppPrefObject.h"

/// Whether the docker's style widgets are shown: a persisted preference that only counts while its
/// feature is on.
struct WidgetVisibilityPreference {
    CAppPrefObject<bool> preference{L"WidgetVisibility"};
    FeatureManagement::WFeature feature = FeatureManagement::Features::Styles::Widgets;
    bool valueWhileOff = false;

    bool FeatureEnabled() const { return FeatureManagement::FeatureSet().IsEnabled(feature); }
    bool Read() const { return FeatureEnabled() ? preference.Get() : valueWhileOff; }
};

/// The one instance, made among the module's load-time objects.
extern WidgetVisibilityPreference WidgetVisibilityPref;

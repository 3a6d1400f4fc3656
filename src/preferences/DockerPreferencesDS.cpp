/*
 * Answers the widget visibility from the host category where that fixes it, and from the shared
 * preference otherwise. PostConstruct settles the category; the getter and setter both go by it
 * afterwards.
 */
#include "preferences/DockerPreferencesDS.h"

#include "host/framework/DataContext.h"
#include "preferences/PreferenceNames.h"
#include "preferences/WidgetVisibilityPreference.h"

DockerPreferencesDS::~DockerPreferencesDS() = default;

void DockerPreferencesDS::FillDataSourceMap() {
    AddProperty(PreferenceNames::WidgetVisibility, this, &DockerPreferencesDS::GetWidgetVisibility,
                &DockerPreferencesDS::SetWidgetVisibility);
}

void DockerPreferencesDS::PostConstruct() {
    VlrUtils::PostConstructible::PostConstruct();
    const DataContext* context = GetDataContext();
    if (!context)
        return;
    // "Styles" wins if the context has both categories. With neither, the default category stays
    // and the preference decides.
    if (context->HasCategory(L"Styles"))
        hostCategory_ = HostCategory::StylesCategory;
    else if (context->HasCategory(L"ModalPropertyEditor"))
        hostCategory_ = HostCategory::ModalEditorCategory;
}

int DockerPreferencesDS::GetWidgetVisibility() const {
    switch (hostCategory_) {
    case HostCategory::StylesCategory:
        return 1;
    case HostCategory::ModalEditorCategory:
        return 0;
    case HostCategory::DefaultCategory:
        break;
    }
    return WidgetVisibilityPref.Read() ? 1 : 0;
}

void DockerPreferencesDS::SetWidgetVisibility(const int& value) {
    // Where the category fixes the value, a write is dropped without an announcement.
    if (hostCategory_ != HostCategory::DefaultCategory)
        return;
    const bool wanted = value != 0;
    if (wanted == WidgetVisibilityPref.Read())
        return;
    // The preference object writes only with a store attached and a reading that differs.
    if (WidgetVisibilityPref.FeatureEnabled())
        WidgetVisibilityPref.preference.Set(wanted);
    // Also reached while the feature is off: nothing was stored then, and a listener reading again
    // gets valueWhileOff.
    UpdateListeners(PreferenceNames::WidgetVisibility);
}

// Every object the module makes at load, in the order the host must see them. ELF orders static
// construction only within one translation unit, so they all live here; dlclose destroys them in
// reverse, withdrawing the last-registered factory first.
#include "bitmap/BitmapPropertiesDS.h"
#include "component/DataSourceFactory.h"
#include "docker/CollapsePropertySectionsPref.h"
#include "docker/ObjectPropertiesDS.h"
#include "effects/BitmapPropertyEdit.h"
#include "effects/EffectsPropertiesDS.h"
#include "internet/InternetPropertiesDS.h"
#include "preferences/DockerPreferencesDS.h"
#include "preferences/WidgetVisibilityPreference.h"
#include "summary/GeneralPropertiesDS.h"

// The data sources of the docker's panels, then the docker's preferences.
static DataSourceFactory<BitmapPropertiesDS> bitmapPropertiesFactory(L"frame");
static DataSourceFactory<GeneralPropertiesDS> generalPropertiesFactory(L"frame");
static DataSourceFactory<InternetPropertiesDS> internetPropertiesFactory(L"frame");
static DataSourceFactory<DockerPreferencesDS>
    dockerPreferencesFactory(L"frame, DockerPreferencesDS");

// Registers itself with the preference manager.
WidgetVisibilityPreference WidgetVisibilityPref;

// The docker's own preference, then the docker.
CAppPrefObject<bool> CollapsePropertySectionsPref(L"CollapsePropertySections");
static DataSourceFactory<ObjectPropertiesDS> objectPropertiesFactory(L"frame");

// The effects section last, then its property editor, which lives as long as the module.
static DataSourceFactory<EffectsPropertiesDS> effectsPropertiesFactory(L"frame");
BitmapPropertyEdit bitmapPropertyEdit;

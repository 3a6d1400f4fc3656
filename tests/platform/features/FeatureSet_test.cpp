/*
 * Checks that known features start enabled, can be switched by name, and that unknown names are
 * refused. Switches are made through free functions and read through fresh FeatureSet objects, so
 * the state is shared between them and has to be reset after each test.
 */
#include "host/features/FeatureSet.h"
#include "platform/features/FeatureSwitches.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

namespace Features = FeatureManagement::Features;
using FeatureManagement::FeatureSet;

class FeatureSetTest : public testing::Test {
protected:
    // Without the reset, a feature switched off in one test would still be off in the next one run
    // in the same process.
    void TearDown() override { velor::features::ResetFeatures(); }
};

TEST_F(FeatureSetTest, KnownFeaturesStartOnAndSwitchByName) {
    EXPECT_EQ(Features::Styles::Widgets.GetName(), L"Styles::Widgets");
    for (const auto& feature : velor::features::kKnownFeatures)
        EXPECT_TRUE(FeatureSet().IsEnabled(feature));

    velor::features::SetFeatureEnabled(L"Styles::Widgets", false);
    EXPECT_FALSE(FeatureSet().IsEnabled(Features::Styles::Widgets));
    // Asking by text and asking by the feature object must agree.
    EXPECT_FALSE(FeatureSet().IsEnabled(L"Styles::Widgets"));
    EXPECT_TRUE(FeatureSet().IsEnabled(Features::HaloUI));
    EXPECT_TRUE(FeatureSet().IsEnabled(Features::Guidelines::Docker));

    // The fully qualified name works as well as the short one that GetName returns.
    velor::features::SetFeatureEnabled(L"FeatureManagement::Features::HaloUI", false);
    EXPECT_FALSE(FeatureSet().IsEnabled(Features::HaloUI));
    velor::features::SetFeatureEnabled(L"Styles::Widgets", true);
    EXPECT_TRUE(FeatureSet().IsEnabled(Features::Styles::Widgets));
}

TEST_F(FeatureSetTest, UnknownNamesAreAnErrorToSwitchAndNeverEnabled) {
    // Names must match exactly: a missing scope, other letter case or a trailing space each make a
    // name unknown. Reading such a name gives false, while switching it throws.
    for (const wchar_t* name : {L"", L"Widgets", L"styles::widgets", L"Styles::Widgets "}) {
        EXPECT_THROW(velor::features::SetFeatureEnabled(name, false), std::invalid_argument);
        EXPECT_FALSE(FeatureSet().IsEnabled(name));
    }
    try {
        velor::features::SetFeatureEnabled(L"Halo", false);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message has to mention known names, so that a mistyped one can be corrected from the
        // error alone.
        EXPECT_NE(std::string(e.what()).find("Guidelines::Docker"), std::string::npos);
    }
    EXPECT_FALSE(FeatureSet().IsEnabled(FeatureManagement::WFeature(L"Halo")));
}

} // namespace

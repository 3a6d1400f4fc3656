#pragma once

#include "host/features/FeatureSet.h"

#include <array>
#include <string_view>

namespace velor::features {

/// The features the editor knows, by name.
inline constexpr std::array<FeatureManagement::WFeature, 3> kKnownFeatures{
    FeatureManagement::Features::HaloUI, FeatureManagement::Features::Styles::Widgets,
    FeatureManagement::Features::Guidelines::Docker};

/// Switches a feature by its name ("Styles::Widgets"; the qualified
/// "FeatureManagement::Features::Styles::Widgets" is accepted too). A name the editor does not know
/// throws std::invalid_argument listing the known ones.
void SetFeatureEnabled(std::wstring_view name, bool enabled);

/// Switches every known feature on again, as at start-up.
void ResetFeatures();

} // namespace velor::features

#pragma once

#include "host/styles/Style.h"
#include "host/utils/Any.h"
#include "platform/svg/SvgElement.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velor::svg {

/// One number of an effect's settings that its SVG form renders: a property of the effect's
/// style. A setting whose range is one value (min == max) is one the form cannot render: the
/// effect has its SVG form only while the setting keeps that value.
struct SvgEffectSetting {
    std::wstring_view name;
    /// What the effect does when its style has no such property.
    double defaultValue;
    double min;
    double max;

    bool Fixed() const { return min == max; }
};

/// An effect that SVG can render exactly: one filter primitive whose attributes follow the
/// effect's settings. The table is small on purpose: an effect SVG cannot render as the editor
/// does has no form here, and a filter saved from it renders it as nothing.
struct SvgEffectForm {
    std::int32_t type;
    /// The local name in the SVG namespace of the primitive it writes.
    std::string_view primitive;
    std::span<const SvgEffectSetting> settings;
    /// Whether the form renders as the effect only with color-interpolation-filters sRGB (it
    /// computes with colour values); the writer always says sRGB.
    bool colourSensitive;
    /// The primitive for the settings' values (in the order of settings, each in its range).
    SvgElement (*write)(std::span<const double> values);
    /// The settings' values a primitive renders; nullopt when it is not exactly this form (another
    /// primitive, an attribute or a child it does not take, a value outside a setting's range).
    /// It may read more than it writes (Invert as a colour matrix).
    std::optional<std::vector<double>> (*read)(const SvgElement& primitive);
};

/// Every effect with an SVG form, by ascending type.
std::span<const SvgEffectForm> SvgEffectForms();
/// Null for an effect with no SVG form.
const SvgEffectForm* FindSvgEffectForm(std::int32_t type);

struct SvgFormMatch {
    const SvgEffectForm* form;
    std::vector<double> values;
};
/// The form a primitive is, with its settings' values; nullopt when it is none.
std::optional<SvgFormMatch> MatchSvgEffectForm(const SvgElement& primitive);

/// The values of the form's settings in an effect's style (the default for one it does not set);
/// nullopt when one is not a number, or is outside the setting's range.
std::optional<std::vector<double>> SettingValues(const SvgEffectForm& form,
                                                 const Styles::Style& effect);

/// A setting's value as a style property: an int when it is a whole number an int holds, else a
/// double.
VlrUtils::Any SettingProperty(double value);

} // namespace velor::svg

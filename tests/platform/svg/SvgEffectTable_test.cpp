/*
 * Checks the table that pairs catalog effects with SVG filter primitives, mainly by round trip. A
 * form writes a primitive from a list of setting values, and the matcher must find the same form
 * and the same values from that primitive alone. Values travel as doubles in the order of the
 * form's settings. The other tests cover the steps on either side: taking values out of a style,
 * with defaults and range checks, and turning a read value back into a style property.
 */
#include "platform/effects/EffectCatalog.h"
#include "platform/svg/SvgEffectTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using velor::svg::FindSvgEffectForm;
using velor::svg::MatchSvgEffectForm;
using velor::svg::SettingProperty;
using velor::svg::SettingValues;
using velor::svg::SvgEffectForm;
using velor::svg::SvgEffectForms;
using velor::svg::SvgEffectSetting;

namespace {

std::vector<double> Defaults(const SvgEffectForm& form) {
    std::vector<double> values;
    for (const SvgEffectSetting& s : form.settings)
        values.push_back(s.defaultValue);
    return values;
}

TEST(SvgEffectTable, EachFormIsAnEffectOfTheCatalogOnce) {
    int previous = -1;
    for (const SvgEffectForm& form : SvgEffectForms()) {
        // Starting from -1, strictly rising types mean that none is negative and none occurs
        // twice.
        EXPECT_GT(form.type, previous);
        previous = form.type;
        EXPECT_NE(velor::fx::FindEffect(static_cast<VlrFX::EffectType>(form.type)), nullptr);
        // Compares addresses, so the lookup has to return the table's own entry and not a copy of
        // it.
        EXPECT_EQ(FindSvgEffectForm(form.type), &form);
        for (const SvgEffectSetting& s : form.settings) {
            EXPECT_LE(s.min, s.defaultValue);
            EXPECT_LE(s.defaultValue, s.max);
        }
    }
    EXPECT_EQ(FindSvgEffectForm(38), nullptr); // Emboss: no SVG form
}

TEST(SvgEffectTable, WhatAFormWritesItReadsAndNoOtherFormDoes) {
    for (const SvgEffectForm& form : SvgEffectForms()) {
        SCOPED_TRACE(form.type);
        // The defaults, each end of each setting's range, and a value inside it.
        std::vector<std::vector<double>> cases = {Defaults(form)};
        // One setting moves at a time while the others stay at their defaults, so a form with n
        // settings gives 3n + 1 cases. A range of 0 to 10 would be tried at 0, 10 and 3.7.
        for (std::size_t i = 0; i < form.settings.size(); ++i) {
            const SvgEffectSetting& s = form.settings[i];
            for (const double v : {s.min, s.max, s.min + (s.max - s.min) * 0.37}) {
                std::vector<double> values = Defaults(form);
                values[i] = v;
                cases.push_back(values);
            }
        }
        for (const std::vector<double>& values : cases) {
            const velor::svg::SvgElement primitive = form.write(values);
            EXPECT_EQ(primitive.name, form.primitive);
            const auto match = MatchSvgEffectForm(primitive);
            // match is dereferenced below, so a miss has to end the test here.
            ASSERT_TRUE(match);
            EXPECT_EQ(match->form, &form);
            ASSERT_EQ(match->values.size(), values.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_NEAR(match->values[i], values[i], 1e-6) << i;
        }
    }
}

TEST(SvgEffectTable, SettingsAreNumbersInTheirRange) {
    const SvgEffectForm& blur = *FindSvgEffectForm(47);
    Styles::Style effect(Styles::PropertyKey(L"GaussianBlur"));
    // With no Radius set, the form's default of 3 is used.
    EXPECT_EQ(SettingValues(blur, effect), std::vector<double>{3});
    struct Case {
        const char* what;
        VlrUtils::Any radius;
        std::optional<std::vector<double>> values;
    };
    for (const Case& c : {
             Case{"int", 5, std::vector<double>{5}},
             Case{"double", 0.5, std::vector<double>{0.5}},
             Case{"unsigned", 7u, std::vector<double>{7}},
             Case{"float", 1.5f, std::vector<double>{1.5}},
             Case{"int64", std::int64_t{9}, std::vector<double>{9}},
             Case{"the least", 0.001, std::vector<double>{0.001}},
             Case{"zero", 0, std::nullopt},
             Case{"negative", -2, std::nullopt},
             Case{"past the most", 10001, std::nullopt},
             Case{"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
             Case{"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
             Case{"text", std::wstring(L"3"), std::nullopt},
             Case{"bool", true, std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        // The same style is reused, so each radius replaces the one before it. A value that is
        // present but refused gives nullopt, not the default.
        effect.SetProperty(Styles::PropertyKey(L"Radius"), c.radius);
        EXPECT_EQ(SettingValues(blur, effect), c.values);
    }

    // A setting SVG cannot render keeps the form only at its one value.
    const SvgEffectForm& hsl = *FindSvgEffectForm(55);
    Styles::Style colour(Styles::PropertyKey(L"HueSaturationLightness"));
    colour.SetProperty(Styles::PropertyKey(L"Hue"), 45);
    colour.SetProperty(Styles::PropertyKey(L"Lightness"), 0);
    // Saturation is not set, so it comes out as its default of 0 and the list still has an entry
    // for each of the three settings.
    EXPECT_EQ(SettingValues(hsl, colour), (std::vector<double>{45, 0, 0}));
    colour.SetProperty(Styles::PropertyKey(L"Saturation"), 10);
    EXPECT_EQ(SettingValues(hsl, colour), std::nullopt);
}

TEST(SvgEffectTable, ReadSettingsAreWholeNumbersWhenTheyCanBe) {
    EXPECT_EQ(SettingProperty(3).Get<int>(), 3);
    EXPECT_EQ(SettingProperty(-100).Get<int>(), -100);
    EXPECT_EQ(SettingProperty(2.5).Get<double>(), 2.5);
    // 1e10 is whole but too large for a 32-bit int, so it stays a double.
    EXPECT_EQ(SettingProperty(1e10).Get<double>(), 1e10);
}

} // namespace

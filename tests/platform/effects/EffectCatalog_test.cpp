/*
 * Checks the table of effects against itself and against a few fixed entries. The first test walks
 * the whole catalog and looks each entry up again by type number and by category, the second pins
 * names, and the third pins which effects are dialogless and how numbered keys are read for that
 * question.
 */
#include "host/effects/EffectDialogs.h"
#include "platform/effects/EffectCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using velor::fx::EffectCatalog;
using velor::fx::EffectInfo;
using velor::fx::FindEffect;

namespace {

TEST(EffectCatalog, EveryTypeOnceAndFoundBothWays) {
    // Numbers inside the range that no effect has. The range 0 to 142 holds 143 numbers, and
    // without these 6 there remain the 137 expected below.
    const std::set<int> unused = {4, 24, 50, 58, 74, 133};
    std::set<int> types;
    std::set<std::wstring_view> categories;
    for (const EffectInfo& e : EffectCatalog()) {
        EXPECT_FALSE(unused.contains(e.type)) << e.type;
        // The insert reports false for a value already present, so a type or category listed twice
        // fails here.
        EXPECT_TRUE(types.insert(e.type).second) << e.type;
        EXPECT_TRUE(categories.insert(e.category).second);
        EXPECT_FALSE(e.displayName.empty());
        // Addresses are compared, so both lookups must return the catalog's own entry rather than
        // an equal copy, and the catalog must stay in place between calls.
        EXPECT_EQ(FindEffect(static_cast<VlrFX::EffectType>(e.type)), &e);
        EXPECT_EQ(FindEffect(e.category), &e);
    }
    // 135 effects with commands, and the two of the upper class.
    EXPECT_EQ(types.size(), 137u);
    EXPECT_EQ(*types.begin(), 0);
    EXPECT_EQ(*types.rbegin(), 142);
    // One number on either side of the range and two from the gaps inside it must give null.
    for (int type : {-1, 4, 133, 143})
        EXPECT_EQ(FindEffect(static_cast<VlrFX::EffectType>(type)), nullptr) << type;
    // The lookup wants the exact category, so a longer text that merely contains one finds
    // nothing.
    EXPECT_EQ(FindEffect(L"OnGaussianBlur"), nullptr);
    EXPECT_EQ(FindEffect(L""), nullptr);
}

TEST(EffectCatalog, NamesOfKnownTypes) {
    struct Case {
        int type;
        std::wstring_view category;
        std::wstring_view name;
    };
    for (const Case& c :
         {Case{0, L"ThreeDRotate", L"3D Rotate"}, Case{6, L"BCI", L"Brightness/Contrast/Intensity"},
          Case{38, L"Emboss", L"Emboss"}, Case{40, L"Equalize", L"Equalize"},
          Case{41, L"AutoEqualize", L"Auto Equalize"}, Case{47, L"GaussianBlur", L"Gaussian Blur"},
          Case{97, L"SelectiveClr", L"Selective Color"},
          Case{142, L"ToneBalance", L"Tone Balance"}}) {
        const EffectInfo* e = FindEffect(static_cast<VlrFX::EffectType>(c.type));
        // Has to stop the test on null, because the next lines read through the pointer.
        ASSERT_NE(e, nullptr) << c.type;
        EXPECT_EQ(e->category, c.category);
        EXPECT_EQ(e->displayName, c.name);
    }
}

TEST(EffectCatalog, DialoglessEffects) {
    std::set<int> dialogless;
    for (const EffectInfo& e : EffectCatalog())
        if (e.dialogless)
            dialogless.insert(e.type);
    EXPECT_EQ(dialogless, (std::set<int>{40, 41, 54, 139, 140}));

    // Later instances of an effect carry a number; anything else is no known effect.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"Invert", true},
        {L"Invert2", true},
        {L"Desaturate17", true},
        {L"Equalize", true},
        {L"GaussianBlur", false},
        {L"GaussianBlur2", false},
        {L"Invert1", false},
        {L"Invert02", false},
        {L"Inverted", false},
        {L"2", false},
        {L"", false},
        {L"HistogramEqualize", true},
    };
    // A number counts from 2 and has no leading zero, so Invert2 passes while Invert1 and Invert02
    // fail. A number alone names no effect, and numbering does not change the answer for its base:
    // GaussianBlur2 fails just as GaussianBlur does.
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(VlrFX::IsEffectDialogless(Styles::PropertyKey(key)), expected) << key;
}

} // namespace

#pragma once

#include "host/styles/Style.h"

#include <memory>
#include <string>
#include <vector>

namespace effects_test {

struct Effect {
    std::wstring category;
    int type = 47;
    int zIndex = 0;
    bool visible = true;
    bool deleted = false;
};

/// An effects stack as the drawing model keeps one: each effect a substyle with its type, its
/// stacking data beside it.
inline std::unique_ptr<Styles::Style> MakeStack(const std::vector<Effect>& effects) {
    auto stack = std::make_unique<Styles::Style>(Styles::PropertyKey(L"StackedBitmapEffects"));
    for (const Effect& e : effects) {
        auto style = std::make_unique<Styles::Style>(Styles::PropertyKey(e.category),
                                                     L"Name of " + e.category);
        style->SetProperty(Styles::PropertyKey(L"EffectType"), e.type);
        stack->SetSubstyle(Styles::PropertyKey(e.category), std::move(style));
        stack->SetProperty(Styles::PropertyKey(e.category + L"_Z_Index"), e.zIndex);
        stack->SetProperty(Styles::PropertyKey(e.category + L"_Visible"), e.visible);
        if (e.deleted)
            stack->SetProperty(Styles::PropertyKey(e.category + L"_Deleted"), true);
    }
    return stack;
}

/// Five effects A to E, listed in that order (A highest).
inline std::unique_ptr<Styles::Style> FiveEffects() {
    return MakeStack({{L"A", 47, 4}, {L"B", 38, 3}, {L"C", 98, 2}, {L"D", 139, 1}, {L"E", 61, 0}});
}

} // namespace effects_test

/*
 * Reads an effect stack directly into the rows the list should show. An effect's own style holds
 * its type, while its order, visibility and deleted mark are properties of the stack, named by the
 * effect's key plus a suffix: "Blur" would have "Blur_Z_Index", "Blur_Visible" and "Blur_Deleted".
 */
#include "dockermodel/ListedEffects.h"

#include "platform/effects/EffectCatalog.h"
#include "platform/utils/Text.h"

#include <algorithm>

namespace dockermodel {
namespace {

// A property of another type counts as missing, so the callers' defaults cover both cases.
template <class T> std::optional<T> Side(const Styles::Style& stack, const std::wstring& key) {
    const VlrUtils::Any* value = stack.GetProperty(Styles::PropertyKey(key));
    if (!value || !value->Is<T>())
        return std::nullopt;
    return value->Get<T>();
}

} // namespace

std::optional<std::int32_t> ZIndexOf(const Styles::Style& stack, const std::wstring& key) {
    return Side<int>(stack, key + L"_Z_Index");
}

std::optional<bool> VisibleOf(const Styles::Style& stack, const std::wstring& key) {
    return Side<bool>(stack, key + L"_Visible");
}

std::vector<ListedEffect> ListedEffects(const Styles::Style* stack) {
    std::vector<ListedEffect> listed;
    if (!stack)
        return listed;
    for (const auto& [key, effect] : stack->Substyles()) {
        const std::wstring category(key.Text());
        if (effect->IsEmpty() || category.empty() || category == L"EnvelopeEffect" ||
            category == L"PerspectiveEffect" ||
            Side<bool>(*stack, category + L"_Deleted").value_or(false))
            continue;
        ListedEffect e;
        e.category = category;
        e.caption = velor::ToUtf8(effect->GetCategoryUIName());
        const VlrUtils::Any* type = effect->GetProperty(Styles::PropertyKey(L"EffectType"));
        e.type = type && type->Is<int>() ? type->Get<int>() : 0;
        e.zIndex = ZIndexOf(*stack, category).value_or(0);
        e.visible = VisibleOf(*stack, category).value_or(true);
        e.upperClass = e.type == 39 || e.type == 78;
        const velor::fx::EffectInfo* known = velor::fx::FindEffectOfStackKey(category);
        // An effect the catalog does not know counts as having settings.
        e.settings = !(known && known->dialogless);
        listed.push_back(std::move(e));
    }
    // Above is false both ways for equal rank, so the stable sort leaves such effects in the order
    // they were read.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ListedEffect& a, const ListedEffect& b) { return a.Above(b); });
    return listed;
}

} // namespace dockermodel

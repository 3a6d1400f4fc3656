#include "host/effects/EffectDialogs.h"

#include "host/styles/StyleCategories.h"
#include "platform/document/Application.h"
#include "platform/document/Document.h"
#include "platform/effects/AddEffect.h"
#include "platform/effects/EffectCatalog.h"
#include "platform/styles/CategoryBits.h"
#include "platform/trace/HostCallTrace.h"

#include <string>
#include <vector>

namespace VlrFX {
namespace {

IDazoDocComponent* ActiveDocument() {
    velor::Application* app = velor::Application::Current();
    return app ? app->GetActiveDocument() : nullptr;
}

/// The document a style belongs to: its top style's owner object's; the active document for a
/// style of no object (a default style, or one made in code).
IDazoDocComponent* DocumentOf(const Styles::Style* style) {
    while (style->GetContainer())
        style = style->GetContainer();
    if (WNodeHandle* owner = style->GetOwnerNode())
        return &velor::Node::Of(owner).GetDocument();
    return ActiveDocument();
}

/// The stacks of the selected objects that take effects, made where they are missing.
std::vector<Styles::Style*> SelectedStacks(velor::Document& doc) {
    const Styles::PropertyKey effects = velor::CategoryKey(velor::Category::Effects);
    std::vector<Styles::Style*> stacks;
    for (WNodeHandle* node : GetActiveNodesForStyleAction(&doc, doc.Selection().GetObjects())) {
        if (!IsStyleCategoryApplicable(&doc, node, effects, false))
            continue;
        if (Styles::Style* style = GetObjectStyle(&doc, node, true))
            stacks.push_back(style->GetSubstyle(effects, true));
    }
    return stacks;
}

} // namespace

void InvokeEffectDialog(DataContext*, EffectType type, Styles::Style* style) {
    velor::trace::ReportHostCall("effect " + std::to_string(static_cast<std::int32_t>(type)) +
                                 (style ? " style" : " none"));
    // No dialogs here: a known effect goes on at once with its default settings.
    const velor::fx::EffectInfo* effect = velor::fx::FindEffect(type);
    if (!effect)
        return;
    if (style) {
        velor::fx::AddEffect(DocumentOf(style), std::span(&style, 1), *effect);
        return;
    }
    auto* doc = dynamic_cast<velor::Document*>(ActiveDocument());
    if (!doc)
        return;
    const std::vector<Styles::Style*> stacks = SelectedStacks(*doc);
    velor::fx::AddEffect(doc, stacks, *effect);
}

bool IsEffectDialogless(const Styles::PropertyKey& category) {
    const velor::fx::EffectInfo* effect = velor::fx::FindEffectOfStackKey(category.Text());
    return effect && effect->dialogless;
}

VlrUtils::Any GetEffectProperty(Styles::Style* stack, const Styles::PropertyKey& category,
                                bool& fromParent) {
    // The sandbox's styles have no parents: fromParent stays as the caller set it.
    (void)fromParent;
    if (!stack || category.IsEmpty())
        return {};
    Styles::Style* effect = stack->GetSubstyle(category, false);
    if (!effect || effect->IsEmpty())
        return {};
    return VlrUtils::Any(effect);
}

} // namespace VlrFX

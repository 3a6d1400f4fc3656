/*
 * Passes editor registrations on to the component while keeping a list of its own, used to trace
 * them and to find an editor by category.
 */
#include "app/opdock/HostRegistrar.h"

#include "host/component/BasePropertyEditor.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Text.h"

#include <algorithm>

namespace opdock {

void HostRegistrar::Register(ObjectProperties::IPropertyEditor* editor) {
    // Forwarded first and without conditions, so the component itself decides about null and
    // repeated editors; only the list and the trace below skip them.
    component_.Register(editor);
    if (!editor || std::find(editors_.begin(), editors_.end(), editor) != editors_.end())
        return;
    editors_.push_back(editor);
    std::string line = "editor registered";
    // Only editors with this base can tell their identifier and category; others are traced by
    // sort value alone.
    if (auto* base = dynamic_cast<BasePropertyEditor*>(editor))
        line += ' ' + velor::ToUtf8(base->GetEditorGuid()) + " (" +
                velor::ToUtf8(base->GetCategoryKey().Text()) + ')';
    line += " sort " + std::to_string(editor->GetSortOrderValue());
    velor::trace::ReportHostCall(line);
}

BasePropertyEditor* HostRegistrar::EditorOf(const wchar_t* category) const {
    // With several editors for one category, the one registered first wins.
    for (ObjectProperties::IPropertyEditor* editor : editors_)
        if (auto* base = dynamic_cast<BasePropertyEditor*>(editor))
            if (base->GetCategoryKey().Text() == category)
                return base;
    return nullptr;
}

} // namespace opdock

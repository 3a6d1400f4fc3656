/*
 * Counts the styles that have an outline substyle, either looking them up from objects or taking
 * them from a ready list; both ways restart the count, so it reflects the last call that was
 * accepted.
 */
#include "OutlineEditor.h"

#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"

namespace outline_editor {

bool OutlineEditor::SetObjectStyles(IDazoDocComponent* document, DataContext*,
                                    std::span<WNodeHandle* const> objects) {
    if (!document || objects.empty())
        return false;
    // All objects are checked before the count is touched, so a refusal leaves the earlier count
    // standing.
    for (WNodeHandle* object : objects)
        if (!IsStyleCategoryApplicable(document, object, OutlineStyleCategoryName, true))
            return false;
    // The panel reads the outlines the objects have; it makes none by looking.
    outlines_ = 0;
    for (WNodeHandle* object : objects)
        if (const Styles::Style* style = GetObjectStyle(document, object, false))
            if (style->FindSubstyle(OutlineStyleCategoryName))
                ++outlines_;
    return true;
}

void OutlineEditor::SetTargetStyle(DataContext*, const std::vector<Styles::Style*>& styles, bool,
                                   const std::vector<Styles::PropertyKey>&,
                                   const std::set<std::vector<Styles::PropertyKey>>&) {
    outlines_ = 0;
    // Null entries are skipped, and an empty list gives 0.
    for (const Styles::Style* style : styles)
        if (style && style->FindSubstyle(OutlineStyleCategoryName))
            ++outlines_;
}

} // namespace outline_editor

/*
 * Points the context's style data source at the substyles of one category, the one GetCategoryKey
 * answers. Both entry points do nothing outside a style-editing context or without a style data
 * source. One starts from document objects and reports whether there was anything to edit; the
 * other starts from styles already at hand.
 */
#include "host/component/BasePropertyEditor.h"

#include "host/framework/DataContext.h"
#include "host/styles/BaseStylePropertiesDatasource.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"

namespace {

/// The editor works in style-editing contexts only; the docker shows its own section.
constexpr std::wstring_view StyleEditingCategory = L"Styles";

// A null context counts as not style editing, so callers need no test of their own.
bool IsStyleEditing(const DataContext* context) {
    return context && context->HasCategory(StyleEditingCategory);
}

} // namespace

bool BasePropertyEditor::SetObjectStyles(IDazoDocComponent* document, DataContext* context,
                                         std::span<WNodeHandle* const> objects) {
    if (!document || !IsStyleEditing(context))
        return false;
    BaseStylePropertiesDatasource* source = GetStyleDataSource(context);
    if (!source)
        return false;
    const Styles::PropertyKey category = GetCategoryKey();
    std::vector<Styles::Style*> styles;
    styles.reserve(objects.size());
    // Objects that yield no style are skipped, so the list may be shorter than objects: three
    // objects, one without a style, give two substyles.
    for (WNodeHandle* object : objects)
        if (Styles::Style* style = GetObjectStyle(document, object, true))
            styles.push_back(style->GetSubstyle(category, true));
    // With no style found, the source keeps its present target and the caller gets false.
    if (styles.empty())
        return false;
    source->SetTargetStyle(styles, true, Styles::MakePath(category), {});
    return true;
}

// The last two parameters are unnamed because they are ignored: the source gets the path of this
// editor's own category and an empty set instead.
void BasePropertyEditor::SetTargetStyle(DataContext* context,
                                        const std::vector<Styles::Style*>& styles, bool update,
                                        const std::vector<Styles::PropertyKey>&,
                                        const std::set<std::vector<Styles::PropertyKey>>&) {
    if (!IsStyleEditing(context))
        return;
    BaseStylePropertiesDatasource* source = GetStyleDataSource(context);
    if (!source)
        return;
    const Styles::PropertyKey category = GetCategoryKey();
    std::vector<Styles::Style*> targets;
    for (Styles::Style* style : styles)
        if (style)
            targets.push_back(style->GetSubstyle(category, true));
    // Unlike SetObjectStyles, an empty list is passed on too, so a call with no usable style still
    // reaches the source.
    source->SetTargetStyle(targets, update, Styles::MakePath(category), {});
}

/*
 * Looks up the effects data source of a context for style editing, giving null when the context,
 * the source or the expected type is absent.
 */
#include "effects/BitmapPropertyEdit.h"

#include "component/DataSourceNames.h"
#include "effects/EffectKeys.h"
#include "effects/EffectsPropertiesDS.h"
#include "host/framework/DataContext.h"

Styles::PropertyKey BitmapPropertyEdit::GetCategoryKey() const {
    return EffectKeys::StackedBitmapEffects();
}

std::wstring BitmapPropertyEdit::GetEditorGuid() const {
    return L"e27b6663-be0f-4bc8-9f20-a431db486905";
}

BaseStylePropertiesDatasource* BitmapPropertyEdit::GetStyleDataSource(DataContext* context) {
    IDataSource* source =
        context ? context->GetDataSource(DataSourceNames::EffectsProperties) : nullptr;
    auto* effects =
        source ? dynamic_cast<EffectsPropertiesDS*>(source->GetDataSourceBase()) : nullptr;
    if (!effects)
        return nullptr;
    // The mode is set on each successful lookup, before the pointer is returned, so the caller
    // receives the source already switched.
    effects->SetEditorMode();
    return effects;
}

#pragma once

#include "host/component/BasePropertyEditor.h"

/// The component's property editor for the stacked bitmap effects: it lends a context's effects
/// data source to the host's style editing, switching it to editor mode so that its effect
/// commands act on the style being edited.
class BitmapPropertyEdit final : public BasePropertyEditor {
public:
    Styles::PropertyKey GetCategoryKey() const override;
    std::wstring GetEditorGuid() const override;
    /// The context's effects data source, now in editor mode; null when the context has none.
    BaseStylePropertiesDatasource* GetStyleDataSource(DataContext* context) override;
};

/// The one instance, made at load (see LoadTimeObjects.cpp) and registered by the docker's first
/// update.
extern BitmapPropertyEdit bitmapPropertyEdit;

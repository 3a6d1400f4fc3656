#pragma once

#include "host/component/IPropertyEditor.h"
#include "host/styles/PropertyKey.h"

#include <cstdint>
#include <string>

class BaseStylePropertiesDatasource;

/// The host's base of a property editor that lends a style-editing data source to the host's
/// style editing. In a data context of the category "Styles" it points that context's data source
/// at the styles it is handed; elsewhere (the docker's own context) it takes nothing.
class BasePropertyEditor : public ObjectProperties::IPropertyEditor {
public:
    static constexpr std::int32_t DefaultSortOrderValue = 100;

    bool SetObjectStyles(IDazoDocComponent* document, DataContext* context,
                         std::span<WNodeHandle* const> objects) override;
    void SetTargetStyle(DataContext* context, const std::vector<Styles::Style*>& styles,
                        bool update, const std::vector<Styles::PropertyKey>& keys,
                        const std::set<std::vector<Styles::PropertyKey>>& keySets) override;
    virtual Styles::PropertyKey GetCategoryKey() const = 0;
    virtual std::wstring GetEditorGuid() const = 0;
    std::int32_t GetSortOrderValue() const override { return DefaultSortOrderValue; }
    /// The editor's data source in the context, or null when the context holds none.
    virtual BaseStylePropertiesDatasource* GetStyleDataSource(DataContext* context) = 0;

protected:
    BasePropertyEditor() = default;
    ~BasePropertyEditor() = default;
};

#pragma once

#include "host/component/IPropertyEditor.h"

#include <cstddef>
#include <cstdint>

namespace outline_editor {

/// A property panel for outlines: the docker hands it the styles of the selection on every
/// update. It takes objects only when each of them can carry an outline; for others the docker
/// hands it the document's default styles instead.
class OutlineEditor final : public ObjectProperties::IPropertyEditor {
public:
    static constexpr std::int32_t SortOrderValue = 500;

    bool SetObjectStyles(IDazoDocComponent* document, DataContext* context,
                         std::span<WNodeHandle* const> objects) override;
    void SetTargetStyle(DataContext* context, const std::vector<Styles::Style*>& styles,
                        bool update, const std::vector<Styles::PropertyKey>& keys,
                        const std::set<std::vector<Styles::PropertyKey>>& keySets) override;
    std::int32_t GetSortOrderValue() const override { return SortOrderValue; }

    /// How many of the styles it was last handed have an outline: what its panel shows.
    std::size_t Outlines() const { return outlines_; }

private:
    std::size_t outlines_ = 0;
};

} // namespace outline_editor

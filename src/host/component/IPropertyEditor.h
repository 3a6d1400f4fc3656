#pragma once

#include "host/styles/PropertyKey.h"

#include <cstdint>
#include <set>
#include <span>
#include <vector>

class DataContext;
class IDazoDocComponent;
class WNodeHandle;
namespace Styles {
class Style;
} // namespace Styles

namespace ObjectProperties {

/// A property panel of another module that the object-properties docker points at the styles of
/// the selection on every update.
class IPropertyEditor {
public:
    /// Takes the styles of these objects; answers false when the editor does not take them.
    virtual bool SetObjectStyles(IDazoDocComponent* document, DataContext* context,
                                 std::span<WNodeHandle* const> objects) = 0;
    virtual void SetTargetStyle(DataContext* context, const std::vector<Styles::Style*>& styles,
                                bool update, const std::vector<Styles::PropertyKey>& keys,
                                const std::set<std::vector<Styles::PropertyKey>>& keySets) = 0;
    /// Editors are kept in ascending order of this value.
    virtual std::int32_t GetSortOrderValue() const = 0;

protected:
    ~IPropertyEditor() = default;
};

} // namespace ObjectProperties

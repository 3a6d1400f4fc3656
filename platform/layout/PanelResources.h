#pragma once

#include <span>
#include <string_view>

namespace velor::layout {

/// A property a panel shows: the data source and bound property it reads, and its label.
struct BoundField {
    std::wstring_view label;
    std::wstring_view dataSource;
    std::wstring_view property;
};

/// What the host's layout resources hold for one panel or button reference.
struct PanelResource {
    std::wstring_view reference;
    std::wstring_view title;
    std::span<const BoundField> fields;
};

/// The resource of a panel or button reference; null for a reference the host does not know.
const PanelResource* FindPanelResource(std::wstring_view reference);

} // namespace velor::layout

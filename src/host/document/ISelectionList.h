#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class WNodeHandle;

/// The selected objects of a document.
///
/// Counts per category: 0 the selected objects that are not locked, 1 all selected objects,
/// 2 those that are locked or of no known class (class code 0), 3 those that are locked. A drawing
/// may also state the counts outright.
class ISelectionList {
public:
    virtual ~ISelectionList() = default;

    virtual std::size_t GetCount(int category) const = 0;
    /// The object at index in selection order, or null past the end.
    virtual WNodeHandle* GetObjectAt(std::size_t index) const = 0;
    /// All selected objects in selection order; valid until the selection changes.
    virtual std::span<WNodeHandle* const> GetObjects() const = 0;
    /// The same objects as a list of their own, made with the selection: it stays as it is when
    /// the selection changes, so a caller may hold it through calls that reselect. Never null.
    virtual std::shared_ptr<const std::vector<WNodeHandle*>> ShareObjects() const = 0;
};

#pragma once

#include "effects/EffectRow.h"

#include <cstdint>
#include <vector>

namespace Styles {
class Style;
} // namespace Styles

/// The rows of the effects list and their selection: how they follow the effects stack, how the
/// list control walks them, and how clicks select them.
///
/// Row indices and shown rows are unsigned 64-bit; None (all bits set) stands for no row.
class EffectRowModel {
public:
    static constexpr std::uint64_t None = ~std::uint64_t{0};
    /// The drop position that puts a drop before the row under the pointer.
    static constexpr std::uint32_t DropBefore = 3;

    /// Lays the rows out afresh from the stack (null: no rows): the upper-class effects first,
    /// then the others, each by z-index from the highest; deleted effects, effects without a
    /// style and the envelope and perspective categories are left out. A row stays selected when
    /// an effect of the same category was selected, and the selection keeps the order in which
    /// the surviving rows were selected.
    void Rebuild(const Styles::Style* stack);

    const std::vector<EffectRow>& Rows() const { return rows_; }
    std::vector<EffectRow>& Rows() { return rows_; }
    std::uint64_t RowCount() const { return rows_.size(); }
    bool IsRow(std::uint64_t index) const { return index < rows_.size(); }

    // The list control's walk over the shown rows.
    std::uint64_t NextShownRow(std::uint64_t index) const;
    std::uint64_t ShownCount() const;
    std::uint64_t ShownRowToIndex(std::uint64_t shownRow) const;
    std::uint64_t IndexToShownRow(std::uint64_t index) const;
    /// The row of the key's effect, matched by category name; None when no row has it.
    std::uint64_t KeyToIndex(const NDEModel::EffectTreeKey& key) const;

    /// The selected row indices in selection order.
    const std::vector<std::uint64_t>& Selection() const { return selection_; }
    bool IsSelected(std::uint64_t index) const;
    /// A click on a row: Ctrl adds or removes it; Shift (without Ctrl) selects the range from the
    /// first selected row to it; otherwise it alone is selected.
    void SelectRow(std::uint64_t index, bool ctrl, bool shift);

    /// Moves the selected rows, in ascending row order, as one block to the drop row target:
    /// before it when dropPosition is DropBefore, after it otherwise (unless nothing selected lies
    /// above it, or it is selected itself). Answers false, changing nothing, when target is no row
    /// or nothing is selected.
    bool MoveSelectedRows(std::uint64_t target, std::uint32_t dropPosition);
    /// Gives every row its position as rowIndex and the tree fields of a rebuild, and makes the
    /// selection the selected rows in ascending order.
    void Renumber();

private:
    std::vector<EffectRow> rows_;
    std::vector<std::uint64_t> selection_;
};

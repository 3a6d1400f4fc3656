/*
 * Keeps the effects of a style stack as rows, topmost effect first, together with the selection
 * and the arithmetic between row indexes and shown places. Rebuild reads the stack, carries the
 * selection over by category and has Renumber refresh the numbers. The selection is held twice, as
 * a flag in each row and as the index list selection_, whose order is the order of selecting;
 * Rebuild and SelectRow keep the two in step. Lookups that find nothing return None.
 */
#include "effects/EffectRowModel.h"

#include "effects/EffectKeys.h"
#include "host/effects/OrderedBitmapEffect.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

void EffectRowModel::Rebuild(const Styles::Style* stack) {
    // Whether each category was selected before, and in which place of the selection, to carry
    // the selection over by category.
    std::unordered_map<Styles::PropertyKey, bool> selectedBefore;
    // Both maps must be filled before rows_ is replaced, because selection_ holds indexes into the
    // old rows. When a category occurs twice, try_emplace keeps the flag of its first row.
    for (const EffectRow& row : rows_)
        if (row.key.style)
            selectedBefore.try_emplace(row.key.CategoryName(), row.selected);
    std::unordered_map<Styles::PropertyKey, std::size_t> placeBefore;
    for (std::uint64_t index : selection_)
        if (IsRow(index) && rows_[index].selected)
            placeBefore.try_emplace(rows_[index].key.CategoryName(), placeBefore.size());

    std::vector<EffectRow> rows;
    if (stack) {
        VlrFX::EffectsQueue queue = VlrFX::MakeEffectsQueue(stack);
        // The queue gives the lowest effect first; the list shows the highest first.
        std::vector<EffectRow> ascending;
        while (!queue.empty()) {
            // The key is made before pop, since the entry that top refers to is gone afterwards.
            NDEModel::EffectTreeKey key(queue.top());
            queue.pop();
            // Entries without a style, marked as deleted or of an unlisted category get no row.
            // The row's saved flag is looked up before the key is moved into it.
            if (!key.style || key.deleted || !EffectKeys::IsListedCategory(key.CategoryName()))
                continue;
            EffectRow row;
            if (auto before = selectedBefore.find(key.CategoryName());
                before != selectedBefore.end())
                row.selected = before->second;
            row.key = std::move(key);
            ascending.push_back(std::move(row));
        }
        rows.assign(std::make_move_iterator(ascending.rbegin()),
                    std::make_move_iterator(ascending.rend()));
    }
    // A null stack leaves no rows, and with them the remembered selection goes too: a later
    // rebuild has nothing to carry over.
    rows_ = std::move(rows);
    Renumber();

    // Renumber listed the selected rows in row order; those that were selected before go first,
    // in the order they were selected, then any others (a category listed twice).
    std::vector<std::pair<std::size_t, std::uint64_t>> ordered;
    ordered.reserve(selection_.size());
    for (std::uint64_t index : selection_) {
        // If Y (row 1) was selected before X (row 0), Y has place 0 and X place 1. Renumber lists
        // them as 0, 1; sorting the pairs (1, 0) and (0, 1) by place restores 1, 0.
        auto place = placeBefore.find(rows_[index].key.CategoryName());
        ordered.emplace_back(place != placeBefore.end() ? place->second : placeBefore.size(),
                             index);
        if (place != placeBefore.end())
            placeBefore.erase(place); // a second row of the category comes after the others
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        selection_[i] = ordered[i].second;
}

void EffectRowModel::Renumber() {
    const std::uint64_t count = rows_.size();
    // The list is derived anew from the row flags, so the flags must be right before this runs,
    // and the order of selecting is lost unless the caller restores it.
    selection_.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
        EffectRow& row = rows_[i];
        row.rowIndex = i;
        // Each row is the parent of the next, so its subtree reaches to the end: three rows get
        // the counts 3, 2 and 1.
        row.subtreeCount = count - i;
        row.parentDistance = 1;
        row.expanded = true;
        if (row.selected)
            selection_.push_back(i);
    }
}

std::uint64_t EffectRowModel::NextShownRow(std::uint64_t index) const {
    const std::uint64_t count = rows_.size();
    // Passing None starts a walk at the first row, and getting None back ends it; the loops below
    // depend on both.
    if (index == None)
        return count == 0 ? None : 0;
    if (index >= count)
        return None;
    const EffectRow& row = rows_[index];
    if (row.subtreeCount >= 2 && row.expanded)
        return index + 1;
    // A collapsed subtree (or a leaf) is skipped as a whole.
    const std::uint64_t next = index + std::max<std::uint64_t>(row.subtreeCount, 1);
    return next < count ? next : None;
}

std::uint64_t EffectRowModel::ShownCount() const {
    std::uint64_t shown = 0;
    for (std::uint64_t i = NextShownRow(None); i != None; i = NextShownRow(i))
        ++shown;
    return shown;
}

std::uint64_t EffectRowModel::ShownRowToIndex(std::uint64_t shownRow) const {
    std::uint64_t place = 0;
    for (std::uint64_t i = NextShownRow(None); i != None; i = NextShownRow(i), ++place)
        if (place == shownRow)
            return i;
    return None;
}

std::uint64_t EffectRowModel::IndexToShownRow(std::uint64_t index) const {
    std::uint64_t place = 0;
    for (std::uint64_t i = NextShownRow(None); i != None; i = NextShownRow(i), ++place) {
        if (i == index)
            return place;
        // The walk visits indexes in rising order, so once it has passed the index, that row lies
        // in a collapsed subtree and has no shown place.
        if (i > index)
            return None;
    }
    return None;
}

// Keys are matched by category name alone, so a key built from another style object still finds
// its row. The first match wins, and an empty category matches nothing.
std::uint64_t EffectRowModel::KeyToIndex(const NDEModel::EffectTreeKey& key) const {
    const Styles::PropertyKey category = key.CategoryName();
    if (category.IsEmpty())
        return None;
    for (std::uint64_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key.CategoryName() == category)
            return i;
    return None;
}

bool EffectRowModel::IsSelected(std::uint64_t index) const {
    return std::find(selection_.begin(), selection_.end(), index) != selection_.end();
}

void EffectRowModel::SelectRow(std::uint64_t index, bool ctrl, bool shift) {
    if (!IsRow(index))
        return;
    // The flags of the old selection are cleared first and set again from the new list at the end,
    // so each branch in between only has to change selection_.
    for (std::uint64_t selected : selection_)
        if (IsRow(selected))
            rows_[selected].selected = false;
    const std::uint64_t clicked = rows_[index].rowIndex;
    if (ctrl) {
        auto found = std::find(selection_.begin(), selection_.end(), clicked);
        if (found != selection_.end())
            selection_.erase(found);
        else
            selection_.push_back(clicked);
    } else if (shift && !selection_.empty()) {
        // The range runs from the first entry of the selection to the clicked row, whichever is
        // higher: anchor 4 and a click on 2 select 2, 3 and 4. With an empty selection, shift acts
        // as a plain click.
        const std::uint64_t anchor = selection_.front();
        const std::uint64_t low = std::min(anchor, clicked), high = std::max(anchor, clicked);
        selection_.clear();
        for (std::uint64_t i = low; i <= high && i < rows_.size(); ++i)
            selection_.push_back(rows_[i].rowIndex);
    } else {
        selection_.assign(1, clicked);
    }
    for (std::uint64_t selected : selection_)
        if (IsRow(selected))
            rows_[selected].selected = true;
}

bool EffectRowModel::MoveSelectedRows(std::uint64_t target, std::uint32_t dropPosition) {
    if (!IsRow(target) || selection_.empty())
        return false;
    std::vector<std::uint64_t> moving;
    for (std::uint64_t index : selection_)
        if (IsRow(index))
            moving.push_back(index);
    // The binary searches below need a sorted list, so the order of selecting is dropped here and
    // the moved rows keep their order in the list.
    std::sort(moving.begin(), moving.end());
    moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
    if (moving.empty())
        return false;

    // Counts the moving rows that lie above the target. They are taken out before the insertion,
    // so the target's index shrinks by that number.
    const auto above = static_cast<std::uint64_t>(
        std::lower_bound(moving.begin(), moving.end(), target) - moving.begin());
    const bool targetMoves = std::binary_search(moving.begin(), moving.end(), target);
    // Rows that all come from below the target are inserted before it whatever dropPosition says,
    // as is the block when the target itself moves.
    const bool before = dropPosition == DropBefore || above == 0 || targetMoves;
    // With rows A B C D E, moving B (1) after D (3) gives 3 - 1 + 1 = 3; the rest is A C D E, and
    // the result A C D B E.
    const std::uint64_t place = target - above + (before ? 0 : 1);

    std::vector<EffectRow> block, rest;
    // Splits the rows into those that move and those that stay, both in their old order, so a
    // scattered selection arrives as one block.
    for (std::uint64_t i = 0; i < rows_.size(); ++i)
        (std::binary_search(moving.begin(), moving.end(), i) ? block : rest)
            .push_back(std::move(rows_[i]));
    rest.insert(rest.begin() +
                    static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(place, rest.size())),
                std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    rows_ = std::move(rest);
    return true;
}

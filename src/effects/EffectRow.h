#pragma once

#include "host/effects/EffectTreeKey.h"

#include <cstdint>

/// One row of the effects list. The rows form a tree stored in display order; every row is the
/// expanded parent of the row below it, so every row is shown.
struct EffectRow {
    NDEModel::EffectTreeKey key;
    bool selected = false;
    std::uint64_t rowIndex = 0;
    /// Rows in its subtree, itself included.
    std::uint64_t subtreeCount = 1;
    /// How many rows above it its parent lies.
    std::uint64_t parentDistance = 1;
    bool expanded = true;
};

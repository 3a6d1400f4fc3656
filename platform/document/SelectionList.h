#pragma once

#include "host/document/ISelectionList.h"
#include "host/geometry/CRect.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velor {

class Node;

/// The selection of a document, with the facts derived from it once per change.
class SelectionList final : public ISelectionList {
public:
    std::size_t GetCount(int category) const override;
    WNodeHandle* GetObjectAt(std::size_t index) const override;
    std::span<WNodeHandle* const> GetObjects() const override { return nodes_; }

    /// Makes these the selected objects and derives the counts and the edit facts.
    void Set(std::vector<WNodeHandle*> nodes);
    /// Counts stated by the drawing instead of derived ones; nullopt goes back to deriving.
    void StateCounts(std::optional<std::array<std::size_t, 4>> counts) { stated_ = counts; }
    std::optional<std::array<std::size_t, 4>> StatedCounts() const { return stated_; }

    std::size_t DerivedCount(int category) const;
    /// The first selected object that is not locked, or null.
    Node* FirstEditable() const { return firstEditable_; }
    /// Every selected object that is not locked is a class-1 object other than a guideline.
    bool AllEditableTakeBehaviours() const { return allTakeBehaviours_; }

    /// The three texts of the selection description, made at most once per selection.
    std::optional<std::array<std::wstring, 3>>& DescriptionCache() const { return descriptions_; }
    /// The selection's bounding box, made at most once per selection (objects do not move
    /// while they stay selected in this editor).
    std::optional<CRect>& BoxCache() const { return box_; }

private:
    std::vector<WNodeHandle*> nodes_;
    mutable std::optional<std::array<std::wstring, 3>> descriptions_;
    mutable std::optional<CRect> box_;
    std::array<std::size_t, 4> counts_{};
    std::optional<std::array<std::size_t, 4>> stated_;
    Node* firstEditable_ = nullptr;
    bool allTakeBehaviours_ = false;
};

} // namespace velor

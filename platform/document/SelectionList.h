#pragma once

#include "host/document/ISelectionList.h"
#include "host/geometry/CRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velor {

class Document;
class Node;

/// What the selection's consumers ask of a selection, found in one pass over the objects when the
/// selection is set (in parallel for large selections), so that no reader walks the objects again.
struct SelectionTotals {
    /// One kind of object of the selection, for the selection's type text.
    struct Kind {
        std::uint32_t classCode = 0;
        std::uint32_t typeCode = 0;
        bool star = false;
        bool complexStar = false;
        std::size_t count = 0;
        /// Where in the selection the kind first appears.
        std::size_t first = 0;
    };

    std::array<std::size_t, 4> counts{};
    Node* firstEditable = nullptr;
    bool allTakeBehaviours = false;
    /// The union of the objects' bounds (each normalised); nullopt for no objects.
    std::optional<CRect> box;
    /// How many layers hold selected objects, and the layer when there is one.
    std::size_t layers = 0;
    std::int32_t onlyLayer = 0;
    /// The kinds in the order they first appear.
    std::vector<Kind> kinds;
    /// No group, no locked object and no object twice: a style action acts on exactly these.
    bool plain = true;
};

/// The selection of a document, with the facts derived from it once per change.
class SelectionList final : public ISelectionList {
public:
    std::size_t GetCount(int category) const override;
    WNodeHandle* GetObjectAt(std::size_t index) const override;
    std::span<WNodeHandle* const> GetObjects() const override { return *nodes_; }
    std::shared_ptr<const std::vector<WNodeHandle*>> ShareObjects() const override {
        return nodes_;
    }

    /// Makes these the selected objects and derives their totals, in one pass. layerCount: the
    /// document's layers, to which layer indices are clamped. Answers false, changing nothing,
    /// when an object is null or not owner's.
    bool Set(std::vector<WNodeHandle*> nodes, std::size_t layerCount, const Document* owner);
    /// Counts stated by the drawing instead of derived ones; nullopt goes back to deriving.
    void StateCounts(std::optional<std::array<std::size_t, 4>> counts) { stated_ = counts; }
    std::optional<std::array<std::size_t, 4>> StatedCounts() const { return stated_; }

    std::size_t DerivedCount(int category) const;
    /// The first selected object that is not locked, or null.
    Node* FirstEditable() const { return totals_.firstEditable; }
    /// Every selected object that is not locked is a class-1 object other than a guideline.
    bool AllEditableTakeBehaviours() const { return totals_.allTakeBehaviours; }
    const SelectionTotals& Totals() const { return totals_; }
    /// Whether nodes are exactly the selected objects, in order.
    bool IsExactly(std::span<WNodeHandle* const> nodes) const;

    /// The three texts of the selection description, made at most once per selection.
    std::optional<std::array<std::wstring, 3>>& DescriptionCache() const { return descriptions_; }
    /// The objects a style action on the selection acts on, made at most once per selection.
    std::shared_ptr<const std::vector<WNodeHandle*>>& StyleActionCache() const {
        return styleAction_;
    }

private:
    std::shared_ptr<const std::vector<WNodeHandle*>> nodes_ =
        std::make_shared<const std::vector<WNodeHandle*>>();
    SelectionTotals totals_;
    mutable std::optional<std::array<std::wstring, 3>> descriptions_;
    mutable std::shared_ptr<const std::vector<WNodeHandle*>> styleAction_;
    std::optional<std::array<std::size_t, 4>> stated_;
};

} // namespace velor

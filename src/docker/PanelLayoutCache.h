#pragma once

#include "docker/PanelLayout.h"
#include "docker/SelectionClassification.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class WXmlDoc;

/// The layouts made for the classifications seen lately: a selection that goes back to a
/// classification seen before (clicking between two objects) takes its layout as it was made,
/// with nothing built, allocated or looked up in the resources. Fragments are never changed once
/// made, so handing out the same one again is handing out an equal one.
class PanelLayoutCache {
public:
    explicit PanelLayoutCache(std::size_t capacity = 16) : capacity_(capacity) {}

    /// The layout of the classification, made by doc (BuildPanelLayout) unless kept; the layout
    /// used longest ago makes room for a new one.
    const PanelLayout& For(const WXmlDoc& doc, const SelectionClassification& classification);

    std::size_t Size() const { return entries_.size(); }

private:
    /// What BuildPanelLayout reads of a classification.
    struct Key {
        ClassificationFlags flags;
        WCmnUI_Guid objectType;
        std::optional<ToolPanel> toolPanel;
    };
    static bool Matches(const Key& key, const SelectionClassification& classification);
    static ClassificationFlags LayoutFlags(const ClassificationFlags& flags);

    struct Entry {
        Key key;
        PanelLayout layout;
        std::uint64_t used = 0;
    };
    std::size_t capacity_;
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

/*
 * Finds a kept layout by a linear search over its keys, or builds and stores one. Searching and
 * storing both pass the flags through LayoutFlags, so a change in fillable or outlineable alone
 * still finds the kept layout. The returned reference points into entries_: use it before the next
 * call, which may regrow the vector or overwrite the entry.
 */
#include "docker/PanelLayoutCache.h"

#include <algorithm>

ClassificationFlags PanelLayoutCache::LayoutFlags(const ClassificationFlags& flags) {
    // Fillable and outlineable are announced beside the layout, not part of it.
    ClassificationFlags layoutFlags = flags;
    layoutFlags.fillable = layoutFlags.outlineable = false;
    return layoutFlags;
}

bool PanelLayoutCache::Matches(const Key& key, const SelectionClassification& classification) {
    return key.flags == LayoutFlags(classification.flags) &&
           key.objectType == classification.objectType && key.toolPanel == classification.toolPanel;
}

const PanelLayout& PanelLayoutCache::For(const WXmlDoc& doc,
                                         const SelectionClassification& classification) {
    ++clock_;
    for (Entry& entry : entries_)
        if (Matches(entry.key, classification)) {
            entry.used = clock_;
            return entry.layout;
        }
    Key key{LayoutFlags(classification.flags), classification.objectType, classification.toolPanel};
    PanelLayout layout = BuildPanelLayout(doc, classification);
    if (entries_.size() < capacity_) {
        entries_.push_back(Entry{std::move(key), std::move(layout), clock_});
        return entries_.back().layout;
    }
    // With room for two: A is stamped 1, B 2, A again 3, so C at 4 replaces B.
    Entry& oldest =
        *std::min_element(entries_.begin(), entries_.end(),
                          [](const Entry& a, const Entry& b) { return a.used < b.used; });
    oldest = Entry{std::move(key), std::move(layout), clock_};
    return oldest.layout;
}

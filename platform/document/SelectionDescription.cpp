/*
 * Puts the current selection into words: how many objects, on which layers and of what kinds.
 * Describe builds the three texts together from the selection's totals and keeps them in the
 * selection's description cache, and the DSM functions each return a copy of one. While the cache
 * is filled, further calls do no counting or sorting.
 */
#include "host/document/SelectionDescription.h"

#include "platform/document/Document.h"
#include "platform/document/ObjectKinds.h"
#include "platform/utils/Counted.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using velor::Node;

std::wstring TypeText(const velor::SelectionList& selection) {
    const auto nodes = selection.GetObjects();
    if (nodes.empty())
        return {};
    // A single selected group is described by its direct members; groups nested in it count as one
    // object each.
    if (nodes.size() == 1 && Node::Of(nodes[0]).IsGroup()) {
        const Node& group = Node::Of(nodes[0]);
        return L"Group of " + velor::Counted(group.Members().size(), std::wstring_view(L"Object"));
    }
    // Kinds by number, the most common first; equal numbers in the order first seen.
    std::vector<velor::SelectionTotals::Kind> kinds = selection.Totals().kinds;
    if (nodes.size() == 1) {
        const auto& k = kinds.front();
        return velor::KindName(k.classCode, k.typeCode, k.star, k.complexStar, false);
    }
    // Sorts the local copy, so the totals keep their first-seen order.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    std::wstring text;
    // With 4 rectangles, 2 curves, 2 ellipses and 1 bitmap, the first three kinds are listed and
    // the bitmap is left to the closing count as 1 other kind. That count is of kinds, not of
    // objects.
    const std::size_t shown = std::min<std::size_t>(kinds.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& k = kinds[i];
        if (i)
            text += L", ";
        text += std::to_wstring(k.count) + L" " +
                velor::KindName(k.classCode, k.typeCode, k.star, k.complexStar, k.count != 1);
    }
    if (kinds.size() > shown)
        text += L" and " + velor::Counted(kinds.size() - shown, std::wstring_view(L"other kind"));
    return text;
}

std::wstring LayerText(const velor::Document& document, const velor::SelectionList& selection) {
    const auto& totals = selection.Totals();
    if (selection.GetObjects().empty())
        return {};
    // onlyLayer is read only here, where a single layer is involved.
    if (totals.layers == 1)
        return L"on " + document.LayerAt(totals.onlyLayer).name;
    return L"on " + velor::Counted(totals.layers, std::wstring_view(L"layer"));
}

// Null when the document is not a velor::Document; the callers turn that into an empty string.
// Otherwise the pointer leads into the selection's cache, so it must be used before the cache is
// reset.
const std::array<std::wstring, 3>* Describe(IDazoDocComponent* document) {
    const auto* doc = dynamic_cast<const velor::Document*>(document);
    if (!doc)
        return nullptr;
    auto& cache = doc->Selection().DescriptionCache();
    if (!cache) {
        const std::size_t n = doc->Selection().GetCount(1);
        std::wstring count = n == 0
                                 ? L"Nothing selected"
                                 : velor::Counted(n, std::wstring_view(L"object")) + L" selected";
        // The order is fixed by the indexes the DSM functions use: 0 count, 1 layers, 2 kinds.
        cache = std::array<std::wstring, 3>{std::move(count), LayerText(*doc, doc->Selection()),
                                            TypeText(doc->Selection())};
    }
    return &*cache;
}

} // namespace

std::wstring DSMGetSelectionCount(IDazoDocComponent* document) {
    const auto* texts = Describe(document);
    return texts ? (*texts)[0] : std::wstring();
}

std::wstring DSMGetSelectionLayerDetails(IDazoDocComponent* document) {
    const auto* texts = Describe(document);
    return texts ? (*texts)[1] : std::wstring();
}

std::wstring DSMGetSelectionTypeDetails(IDazoDocComponent* document) {
    const auto* texts = Describe(document);
    return texts ? (*texts)[2] : std::wstring();
}

#include "host/document/SelectionBox.h"

#include "host/geometry/VlrMath.h"
#include "platform/document/Document.h"

#include <algorithm>

bool STACalculateSelectionBox(IDazoDocComponent* document, CRect& box, std::int32_t, std::int32_t) {
    box = CRect{};
    auto* doc = dynamic_cast<velor::Document*>(document);
    const auto nodes = doc ? doc->Selection().GetObjects() : std::span<WNodeHandle* const>();
    if (nodes.empty())
        return false;
    // The union of the objects' bounds is one of the totals found when the selection was set.
    const auto& cache = doc->Selection().Totals().box;
    box = *cache;
    return true;
}

namespace VlrMath {

CPoint GetRectCenter(const CRect& rect) {
    auto mid = [](std::int64_t a, std::int64_t b) {
        const std::int64_t sum = a + b;
        // Floor division, also for negative sums.
        return static_cast<std::int32_t>(sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
    };
    return CPoint{mid(rect.left, rect.right), mid(rect.top, rect.bottom)};
}

} // namespace VlrMath

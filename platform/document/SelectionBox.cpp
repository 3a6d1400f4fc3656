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
    auto& cache = doc->Selection().BoxCache();
    if (!cache) {
        const auto normalized = [](const CRect& b) {
            return CRect{std::min(b.left, b.right), std::min(b.top, b.bottom),
                         std::max(b.left, b.right), std::max(b.top, b.bottom)};
        };
        CRect united = normalized(velor::Node::Of(nodes.front()).bounds);
        for (WNodeHandle* handle : nodes.subspan(1)) {
            const CRect r = normalized(velor::Node::Of(handle).bounds);
            united = {std::min(united.left, r.left), std::min(united.top, r.top),
                      std::max(united.right, r.right), std::max(united.bottom, r.bottom)};
        }
        cache = united;
    }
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

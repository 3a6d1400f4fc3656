#include "host/document/SelectionBox.h"

#include "host/geometry/VlrMath.h"
#include "platform/document/Document.h"

#include <algorithm>

bool STACalculateSelectionBox(IDazoDocComponent* document, CRect& box, std::int32_t, std::int32_t) {
    box = CRect{};
    if (!document)
        return false;
    bool any = false;
    for (WNodeHandle* handle : document->GetSelectionList()->GetObjects()) {
        const CRect& b = velor::Node::Of(handle).bounds;
        const CRect r{std::min(b.left, b.right), std::min(b.top, b.bottom),
                      std::max(b.left, b.right), std::max(b.top, b.bottom)};
        if (!any) {
            box = r;
            any = true;
            continue;
        }
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return any;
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

/*
 * Holds one copied style for the length of a drag. NDEDataDragStyle stores the copy and reports
 * the drag to the trace, CurrentDrag wraps it in new drop data at each call, and EndDrag frees it.
 */
#include "platform/dragdrop/DragSource.h"

#include "host/framework/NDEDataDragStyle.h"
#include "host/styles/Style.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Text.h"

#include <memory>

namespace velor::dragdrop {
namespace {

// The dragged style, copied at the start of the drag and kept until it ends.
std::unique_ptr<Styles::Style>& Dragged() {
    static std::unique_ptr<Styles::Style> dragged;
    return dragged;
}

} // namespace

Framework::DropDataPtr CurrentDrag() {
    const auto& dragged = Dragged();
    if (!dragged)
        return nullptr;
    auto data = std::make_shared<Framework::DropData>();
    data->formats = {std::wstring(EffectsDragFormat)};
    // Borrowed from the stored copy: the pointer dangles once EndDrag runs or another drag
    // replaces the style.
    data->style = dragged.get();
    return data;
}

void EndDrag() {
    Dragged().reset();
}

} // namespace velor::dragdrop

void NDEDataDragStyle(IDazoDocComponent* document, const Styles::Style* style) {
    if (!document || !style)
        return;
    auto& dragged = velor::dragdrop::Dragged();
    // Assigning through the reference frees the copy of an earlier drag that was not ended.
    dragged = style->CreateStyleCloneWithNoDependencyOnOwner();
    std::string line = "drag " + velor::ToUtf8(dragged->GetCategoryName().Text());
    for (const auto& [key, substyle] : dragged->Substyles())
        line += ' ' + velor::ToUtf8(key.Text());
    velor::trace::ReportHostCall(line);
}

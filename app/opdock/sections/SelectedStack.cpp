/*
 * Goes from the active document to its first selected object, then to its style and stack
 * substyle, and yields null where a step is missing.
 */
#include "app/opdock/sections/SelectedStack.h"

#include "app/opdock/session/Session.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"
#include "platform/document/Document.h"
#include "platform/document/Editor.h"

namespace opdock {

Styles::Style* FirstSelectedStack(Session& session) {
    velor::Document* document = session.GetHost().Editor().ActiveDocument();
    if (!document)
        return nullptr;
    const auto objects = document->Selection().GetObjects();
    // Calling front() on an empty container is undefined, so this check precedes it.
    if (objects.empty())
        return nullptr;
    Styles::Style* style = GetObjectStyle(document, objects.front(), false);
    return style ? style->GetSubstyle(Styles::PropertyKey(L"StackedBitmapEffects"), false)
                 : nullptr;
}

} // namespace opdock

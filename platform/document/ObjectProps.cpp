/*
 * Answers questions about one object from its Node: optional records, its position in the object
 * tree, polygon data and media links. The functions do not depend on each other, and each deals
 * with a null handle before touching the node. Much of the data sits in the optional facts, so an
 * object without them gets a fallback answer instead.
 */
#include "host/document/ObjectProps.h"

#include "host/document/LogObjPath.h"
#include "host/document/MediaControl.h"
#include "host/document/SymPolyPropData.h"
#include "platform/document/Document.h"
#include "platform/document/ObjectKinds.h"

#include <algorithm>

using velor::Node;

WObjectProp* GetObjectProp(WNodeHandle* handle, std::int32_t id, void*) {
    if (!handle)
        return nullptr;
    Node& node = Node::Of(handle);
    // Tested first because Facts() would create facts on a mere lookup. The pointer returned below
    // refers into the node's own facts, so the caller must not delete it.
    if (!node.FindFacts())
        return nullptr;
    auto& facts = node.Facts();
    switch (id) {
    case OBJPROP_BITMAP:
        return facts.bitmap ? &facts.bitmap->record : nullptr;
    case OBJPROP_SOURCE_LINK:
        return facts.sourceLink ? &*facts.sourceLink : nullptr;
    default:
        return nullptr;
    }
}

WLogObjPath OBAGetLogObjPath(WNodeHandle* handle) {
    WLogObjPath path;
    if (!handle)
        return path;
    const Node& node = Node::Of(handle);
    // The index at each level, from the object up; then turned outermost first.
    std::vector<std::uint32_t> levels;
    // For the third member of the first top-level group this collects 2, then 0; reversed, the
    // path reads 0, 2 with depth 2.
    for (const Node* n = &node; n; n = n->Parent()) {
        const auto siblings = n->Parent() ? std::span<Node* const>(n->Parent()->Members())
                                          : n->GetDocument().TopLevel();
        const auto it = std::find(siblings.begin(), siblings.end(), n);
        levels.push_back(static_cast<std::uint32_t>(it - siblings.begin()));
    }
    std::reverse(levels.begin(), levels.end());
    path.depth = static_cast<std::uint32_t>(levels.size());
    // depth keeps the true nesting even when levels has too few places; then only the outermost
    // indexes are copied.
    std::copy_n(levels.begin(), std::min(levels.size(), path.levels.size()), path.levels.begin());
    if (const auto* facts = node.FindFacts())
        path.logicalPathFlags = facts->logicalPathFlags;
    return path;
}

std::int32_t SYMPGetPropData(SYMPOLY_PROP_DATA& data, WNodeHandle* handle) {
    if (!handle)
        return 0;
    const Node& node = Node::Of(handle);
    if (node.ClassCode() != velor::ClassCode::Drawing ||
        node.TypeCode() != velor::TypeCode::Polygon)
        return 0;
    const auto* facts = node.FindFacts();
    // A polygon the drawing says nothing more of is a plain pentagon.
    data = facts && facts->polygon ? *facts->polygon : SYMPOLY_PROP_DATA{5, 0, 0, 0};
    return 1;
}

bool LNKIsNMediaControl(IDazoDocComponent* document, WNodeHandle* handle) {
    if (!document || !handle)
        return false;
    const auto* facts = Node::Of(handle).FindFacts();
    return facts && facts->mediaDependent;
}

// An object that stands for no other is its own answer, so the result is null only for a null
// handle.
WNodeHandle* LNKGetNMediaDependent(IDazoDocComponent* document, WNodeHandle* handle) {
    if (!document || !handle)
        return handle;
    const auto* facts = Node::Of(handle).FindFacts();
    return facts && facts->mediaDependent ? facts->mediaDependent : handle;
}

#pragma once

#include "host/styles/PropertyKey.h"
#include "host/styles/Style.h"

#include <memory>
#include <span>
#include <vector>

class IDazoDocComponent;
class WNodeHandle;

/// The category keys of the object styles.
extern const Styles::PropertyKey FillStyleCategoryName;
extern const Styles::PropertyKey OutlineStyleCategoryName;

struct TransparencyStyle {
    static const Styles::PropertyKey TransparencyStyleCategoryName;
};
struct HaloStyle {
    static const Styles::PropertyKey HaloStyleCategoryName;
};

const Styles::PropertyKey& GetCharacterStyleCategoryName();
const Styles::PropertyKey& GetParagraphStyleCategoryName();
const Styles::PropertyKey& GetFrameStyleCategoryName();

/// The object's style; with create, an empty style is made for an object that has none. Null for
/// a null document or node.
Styles::Style* GetObjectStyle(IDazoDocComponent* document, WNodeHandle* node, bool create);

/// Whether the object can carry a style of the category. resolveGroups: a group answers for its
/// members (true when any member does). Cheap and safe to call from several threads at once.
bool IsStyleCategoryApplicable(IDazoDocComponent* document, WNodeHandle* node,
                               const Styles::PropertyKey& category, bool resolveGroups);
/// Whether the object's style sets the category (it has a fill, an outline, ...). Same threading
/// as IsStyleCategoryApplicable.
bool IsStyleCategoryActiveOnNode(IDazoDocComponent* document, WNodeHandle* node,
                                 const Styles::PropertyKey& category, bool resolveGroups);

/// The objects a style action on these nodes changes: each node, or for a group its members,
/// recursively; locked objects are left out. Order is kept, each object listed once.
std::vector<WNodeHandle*> GetActiveNodesForStyleAction(IDazoDocComponent* document,
                                                       std::span<WNodeHandle* const> nodes);
/// The same objects as a list of their own that may be shared: for the document's selection (as
/// ISelectionList::ShareObjects hands it out) the list is made at most once per selection, and is
/// the selection's own list when a style action acts on exactly it, so that no handle is copied.
/// Never null.
std::shared_ptr<const std::vector<WNodeHandle*>>
ShareActiveNodesForStyleAction(IDazoDocComponent* document,
                               const std::shared_ptr<const std::vector<WNodeHandle*>>& nodes);

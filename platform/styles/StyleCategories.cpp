/*
 * Answers for a single object whether a style category can apply to it and whether it is in use,
 * and gathers the objects a style action acts on. The exported functions reject null arguments,
 * turn the handle into a Node and the key into a bit, and leave the rest to helpers that descend
 * into groups on request. A key with a bit is tested in a mask, one without is searched for in the
 * node's facts. Gathering stamps the nodes it takes, so an object reached twice is listed once.
 */
#include "host/styles/StyleCategories.h"

#include "host/document/IDazoDocComponent.h"
#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/styles/CategoryBits.h"
#include "platform/styles/StyleActivity.h"

#include <algorithm>

using velor::ActiveByStyle;
using velor::Category;
using velor::CategoryKey;
using velor::Node;

const Styles::PropertyKey FillStyleCategoryName = CategoryKey(Category::Fill);
const Styles::PropertyKey OutlineStyleCategoryName = CategoryKey(Category::Outline);
const Styles::PropertyKey TransparencyStyle::TransparencyStyleCategoryName =
    CategoryKey(Category::Transparency);
const Styles::PropertyKey HaloStyle::HaloStyleCategoryName = CategoryKey(Category::Halo);

// Built at the first call and kept until the program exits, so the reference stays valid and a
// caller does not depend on the order in which files initialise their globals.
const Styles::PropertyKey& GetCharacterStyleCategoryName() {
    static const Styles::PropertyKey key = CategoryKey(Category::Character);
    return key;
}

const Styles::PropertyKey& GetParagraphStyleCategoryName() {
    static const Styles::PropertyKey key = CategoryKey(Category::Paragraph);
    return key;
}

const Styles::PropertyKey& GetFrameStyleCategoryName() {
    static const Styles::PropertyKey key = CategoryKey(Category::Frame);
    return key;
}

// An object keeps its categories in a byte.
static_assert(velor::kCategoryCount <= 8 * sizeof(Node::applicable));

namespace {

// With resolveGroups a group's own mask is ignored: one fitting member at any depth is enough, and
// an empty group gives false. Without it the group is judged like a single object.
bool Applicable(const Node& node, const Styles::PropertyKey& key, int bit, bool resolveGroups) {
    if (node.IsGroup() && resolveGroups)
        return std::any_of(node.Members().begin(), node.Members().end(),
                           [&](const Node* m) { return Applicable(*m, key, bit, true); });
    // A negative bit marks a key outside the mask, which can only be found in the facts' list. For
    // bit 3, a mask of 0b1000 shifts down to 1 and the answer is true.
    if (bit >= 0)
        return (node.applicable >> bit) & 1u;
    const auto* facts = node.FindFacts();
    return facts && std::find(facts->otherApplicable.begin(), facts->otherApplicable.end(), key) !=
                        facts->otherApplicable.end();
}

} // namespace

bool velor::ActiveByStyle(const Node& node, const Styles::PropertyKey& key, int bit) {
    const Styles::Style* style = node.FindStyle();
    const Styles::Style* sub = style ? style->FindSubstyle(key) : nullptr;
    if (!sub || sub->IsEmpty())
        return false;
    // Other categories need no more than content. The effects substyle is a container, so its
    // entries have to be looked at one by one.
    if (bit != static_cast<int>(Category::Effects))
        return true;
    for (const auto& [effectKey, effect] : sub->Substyles()) {
        // The deletion flag is a property of the stack, beside the effect and not inside it: an
        // effect with key "A" is switched off by "A_Deleted" holding true. A missing flag, or one
        // that is no bool, leaves the effect counted.
        const auto deletedKey = Styles::PropertyKey(std::wstring(effectKey.Text()) + L"_Deleted");
        const VlrUtils::Any* deleted = sub->GetProperty(deletedKey);
        if (!(deleted && deleted->Is<bool>() && deleted->Get<bool>()))
            return true;
    }
    return false;
}

namespace {

bool Active(const Node& node, const Styles::PropertyKey& key, int bit, bool resolveGroups) {
    if (node.IsGroup() && resolveGroups)
        return std::any_of(node.Members().begin(), node.Members().end(),
                           [&](const Node* m) { return Active(*m, key, bit, true); });
    // A stated set of active categories outranks the style: neither the substyles nor the
    // applicable mask are consulted once it is there.
    if (node.statedActive) {
        if (bit >= 0)
            return (*node.statedActive >> bit) & 1u;
        const auto* facts = node.FindFacts();
        return facts && std::find(facts->otherActive.begin(), facts->otherActive.end(), key) !=
                            facts->otherActive.end();
    }
    // Content left in the style for a category the object cannot take does not make it active.
    // Groups to be resolved have returned above, hence the false.
    return Applicable(node, key, bit, false) && ActiveByStyle(node, key, bit);
}

// Walks depth first and lists leaves, not groups. A locked group hides its whole subtree, even
// members that are not locked themselves.
void CollectActive(Node& node, std::vector<WNodeHandle*>& out, std::uint32_t stamp) {
    if (node.mark == stamp || node.IsLocked())
        return;
    node.mark = stamp;
    if (node.IsGroup()) {
        for (Node* member : node.Members())
            CollectActive(*member, out, stamp);
        return;
    }
    out.push_back(&node);
}

} // namespace

// The document is only checked for null; the style comes from the node itself.
Styles::Style* GetObjectStyle(IDazoDocComponent* document, WNodeHandle* node, bool create) {
    if (!document || !node)
        return nullptr;
    return Node::Of(node).GetStyle(create);
}

bool IsStyleCategoryApplicable(IDazoDocComponent* document, WNodeHandle* node,
                               const Styles::PropertyKey& category, bool resolveGroups) {
    if (!document || !node || category.IsEmpty())
        return false;
    return Applicable(Node::Of(node), category, velor::CategoryBitOf(category), resolveGroups);
}

bool IsStyleCategoryActiveOnNode(IDazoDocComponent* document, WNodeHandle* node,
                                 const Styles::PropertyKey& category, bool resolveGroups) {
    if (!document || !node || category.IsEmpty())
        return false;
    return Active(Node::Of(node), category, velor::CategoryBitOf(category), resolveGroups);
}

namespace {

/// The objects a style action acts on, found by walking the nodes (no shortcut).
std::vector<WNodeHandle*> CollectActiveNodes(std::span<WNodeHandle* const> nodes) {
    std::vector<WNodeHandle*> out;
    // One stamp serves the whole walk, so an object that is selected both by itself and through
    // its group is listed only where it is met first.
    const std::uint32_t stamp = Node::NewMark();
    out.reserve(nodes.size());
    // Selections in random order miss the cache at every object: ask for a few ahead.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // With 20 nodes the first four rounds ask for entries 16 to 19 and the rest ask for
        // nothing. A null entry does no harm here, as a prefetch does not fault.
        if (i + kAhead < nodes.size())
            __builtin_prefetch(nodes[i + kAhead]);
        if (WNodeHandle* handle = nodes[i])
            CollectActive(Node::Of(handle), out, stamp);
    }
    return out;
}

/// The document's selection list when nodes are exactly its objects.
const velor::SelectionList* SelectionOf(IDazoDocComponent* document,
                                        std::span<WNodeHandle* const> nodes) {
    // A document of another class yields null here, which sends the callers to the full walk.
    const auto* doc = dynamic_cast<const velor::Document*>(document);
    return doc && doc->Selection().IsExactly(nodes) ? &doc->Selection() : nullptr;
}

} // namespace

std::vector<WNodeHandle*> GetActiveNodesForStyleAction(IDazoDocComponent* document,
                                                       std::span<WNodeHandle* const> nodes) {
    if (!document)
        return {};
    // The selection's own pass knows when it holds no group, no locked object and no object
    // twice: a style action then acts on exactly the selection.
    if (const auto* selection = SelectionOf(document, nodes);
        selection && selection->Totals().plain)
        return std::vector<WNodeHandle*>(nodes.begin(), nodes.end());
    return CollectActiveNodes(nodes);
}

// The result is never null: missing input gives an empty list. A plain selection gets the caller's
// own list back, without a copy.
std::shared_ptr<const std::vector<WNodeHandle*>>
ShareActiveNodesForStyleAction(IDazoDocComponent* document,
                               const std::shared_ptr<const std::vector<WNodeHandle*>>& nodes) {
    using List = const std::vector<WNodeHandle*>;
    if (!document || !nodes)
        return std::make_shared<List>();
    const auto* selection = SelectionOf(document, *nodes);
    if (!selection)
        return std::make_shared<List>(CollectActiveNodes(*nodes));
    if (selection->Totals().plain)
        return nodes;
    // The first call walks and later ones share its list. It is filled but not cleared here, so it
    // must be reset wherever the selection, its groups' members or their locks change.
    auto& cache = selection->StyleActionCache();
    if (!cache)
        cache = std::make_shared<List>(CollectActiveNodes(*nodes));
    return cache;
}

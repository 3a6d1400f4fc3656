// The category questions of a walk over many objects, several categories in one call: one mask
// test per object where a call per category would look each key up again.
#include "host/styles/StyleCategorySet.h"

#include "host/document/MediaControl.h"

#include "platform/document/Node.h"
#include "platform/styles/CategoryBits.h"
#include "platform/styles/StyleActivity.h"

#include <array>

using velor::Category;
using velor::Node;

namespace {

static_assert(velor::kCategoryCount == 8);

// The key at index i belongs to the category with bit i. The masks hold bits, but ActiveByStyle
// searches a style by key, so this table leads from one to the other.
const std::array<Styles::PropertyKey, velor::kCategoryCount>& Keys() {
    static const auto keys = [] {
        std::array<Styles::PropertyKey, velor::kCategoryCount> k;
        for (int i = 0; i < velor::kCategoryCount; ++i)
            k[static_cast<std::size_t>(i)] = velor::CategoryKey(static_cast<Category>(i));
        return k;
    }();
    return keys;
}

// Each member is asked only for what is still open: with 0b0110 asked and 0b0010 found in the
// first member, the second is asked for 0b0100 alone. The walk ends as soon as nothing is open.
std::uint32_t Applicable(const Node& node, std::uint32_t asked, bool resolveGroups) {
    if (!(node.IsGroup() && resolveGroups))
        return node.applicable & asked;
    std::uint32_t found = 0;
    for (const Node* member : node.Members()) {
        found |= Applicable(*member, asked & ~found, true);
        if (found == asked)
            break;
    }
    return found;
}

std::uint32_t Active(const Node& node, std::uint32_t asked, bool resolveGroups) {
    if (node.IsGroup() && resolveGroups) {
        std::uint32_t found = 0;
        for (const Node* member : node.Members()) {
            found |= Active(*member, asked & ~found, true);
            if (found == asked)
                break;
        }
        return found;
    }
    // A stated set replaces the style here too, so that this agrees with the question for a single
    // category.
    if (node.statedActive)
        return *node.statedActive & asked;
    std::uint32_t found = 0;
    // Visits the set bits from the lowest up, as bits & (bits - 1) clears the lowest one: 0b1010
    // gives bit 1, then bit 3, then ends. The loop condition also keeps zero away from
    // __builtin_ctz, whose result is undefined for it.
    for (std::uint32_t bits = node.applicable & asked; bits != 0; bits &= bits - 1) {
        const int bit = __builtin_ctz(bits);
        if (velor::ActiveByStyle(node, Keys()[static_cast<std::size_t>(bit)], bit))
            found |= std::uint32_t{1} << bit;
    }
    return found;
}

} // namespace

StyleCategorySet ApplicableStyleCategories(IDazoDocComponent* document, WNodeHandle* node,
                                           StyleCategorySet asked, bool resolveGroups) {
    if (!document || !node)
        return {};
    const Node& object = Node::Of(node);
    // Most objects are no group: one mask, without the call.
    if (!object.IsGroup())
        return StyleCategorySet::FromBits(object.applicable & asked.Bits());
    return StyleCategorySet::FromBits(Applicable(object, asked.Bits(), resolveGroups));
}

StyleCategorySet ActiveStyleCategories(IDazoDocComponent* document, WNodeHandle* node,
                                       StyleCategorySet asked, bool resolveGroups) {
    if (!document || !node)
        return {};
    return StyleCategorySet::FromBits(Active(Node::Of(node), asked.Bits(), resolveGroups));
}

// The union over all nodes: a category counts when at least one object can take it. Null handles
// are skipped.
StyleCategorySet ApplicableStyleCategoriesOfAny(IDazoDocComponent* document,
                                                std::span<WNodeHandle* const> nodes,
                                                StyleCategorySet asked, bool resolveGroups) {
    if (!document)
        return {};
    const std::uint32_t wanted = asked.Bits();
    std::uint32_t found = 0;
    for (WNodeHandle* handle : nodes) {
        if (!handle)
            continue;
        // A media control's facts name the object it stands for.
        const velor::NodeFacts* facts = Node::Of(handle).FindFacts();
        // The control is swapped for its object before the mask is read, so the control's own
        // categories do not count. The second null test covers a lookup that finds no object.
        if (facts && facts->mediaDependent)
            handle = LNKGetNMediaDependent(document, handle);
        if (!handle)
            continue;
        const Node& object = Node::Of(handle);
        found |= object.IsGroup() ? Applicable(object, wanted & ~found, resolveGroups)
                                  : object.applicable & wanted;
        if (found == wanted)
            break;
    }
    return StyleCategorySet::FromBits(found);
}

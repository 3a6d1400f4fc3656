#include "host/document/SelectionDescription.h"

#include "platform/document/Document.h"
#include "platform/document/ObjectKinds.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using velor::Node;

std::wstring Count(std::size_t n, const std::wstring& one, const std::wstring& many) {
    return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}

struct Kind {
    std::uint32_t classCode;
    std::uint32_t typeCode;
    bool star;
    bool complexStar;
};

Kind KindOf(const Node& node) {
    Kind kind{node.ClassCode(), node.TypeCode(), false, false};
    if (const auto* facts = node.FindFacts(); facts && facts->polygon) {
        kind.star = facts->polygon->IsStar();
        kind.complexStar = facts->polygon->IsComplexStar();
    }
    return kind;
}

std::uint64_t KeyOf(const Kind& k) {
    return std::uint64_t{k.classCode} << 34 | std::uint64_t{k.star} << 33 |
           std::uint64_t{k.complexStar} << 32 | k.typeCode;
}

std::wstring TypeText(std::span<WNodeHandle* const> nodes) {
    if (nodes.empty())
        return {};
    if (nodes.size() == 1) {
        const Node& node = Node::Of(nodes[0]);
        if (node.IsGroup())
            return L"Group of " + Count(node.Members().size(), L"Object", L"Objects");
        const Kind k = KindOf(node);
        return velor::KindName(k.classCode, k.typeCode, k.star, k.complexStar, false);
    }
    // Kinds by number, the most common first; equal numbers in the order first seen.
    struct Tally {
        Kind kind;
        std::size_t count;
        std::size_t first;
    };
    std::vector<Tally> tallies;
    std::unordered_map<std::uint64_t, std::size_t> index;
    for (WNodeHandle* handle : nodes) {
        const Kind k = KindOf(Node::Of(handle));
        auto [it, added] = index.try_emplace(KeyOf(k), tallies.size());
        if (added)
            tallies.push_back({k, 0, tallies.size()});
        ++tallies[it->second].count;
    }
    std::stable_sort(tallies.begin(), tallies.end(),
                     [](const Tally& a, const Tally& b) { return a.count > b.count; });
    std::wstring text;
    const std::size_t shown = std::min<std::size_t>(tallies.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& t = tallies[i];
        if (i)
            text += L", ";
        text += std::to_wstring(t.count) + L" " +
                velor::KindName(t.kind.classCode, t.kind.typeCode, t.kind.star, t.kind.complexStar,
                                t.count != 1);
    }
    if (tallies.size() > shown)
        text += L" and " + Count(tallies.size() - shown, L"other kind", L"other kinds");
    return text;
}

std::wstring LayerText(const velor::Document& document, std::span<WNodeHandle* const> nodes) {
    if (nodes.empty())
        return {};
    std::vector<bool> seen(document.Layers().size());
    std::size_t layers = 0;
    std::int32_t only = 0;
    for (WNodeHandle* handle : nodes) {
        const std::int32_t layer = std::clamp<std::int32_t>(
            Node::Of(handle).layer, 0, static_cast<std::int32_t>(seen.size()) - 1);
        if (!seen[layer]) {
            seen[layer] = true;
            ++layers;
            only = layer;
        }
    }
    if (layers == 1)
        return L"on " + document.LayerAt(only).name;
    return L"on " + std::to_wstring(layers) + L" layers";
}

const std::array<std::wstring, 3>* Describe(IDazoDocComponent* document) {
    const auto* doc = dynamic_cast<const velor::Document*>(document);
    if (!doc)
        return nullptr;
    auto& cache = doc->Selection().DescriptionCache();
    if (!cache) {
        const auto nodes = doc->Selection().GetObjects();
        const std::size_t n = doc->Selection().GetCount(1);
        std::wstring count =
            n == 0 ? L"Nothing selected" : Count(n, L"object selected", L"objects selected");
        cache =
            std::array<std::wstring, 3>{std::move(count), LayerText(*doc, nodes), TypeText(nodes)};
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

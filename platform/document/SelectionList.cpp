#include "platform/document/SelectionList.h"

#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/document/ObjectKinds.h"
#include "platform/parallel/ThreadSanitizerSupport.h"
#include "platform/parallel/TraverseTuning.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace velor {
namespace {

std::uint64_t KindKey(const SelectionTotals::Kind& k) {
    return std::uint64_t{k.classCode} << 34 | std::uint64_t{k.star} << 33 |
           std::uint64_t{k.complexStar} << 32 | k.typeCode;
}

/// The totals of one run of the selection's objects, merged with its neighbours' afterwards.
struct Part {
    std::array<std::size_t, 4> counts{};
    std::size_t firstEditable = SIZE_MAX;
    bool allTake = true;
    std::optional<CRect> box;
    std::vector<bool> layers;
    std::unordered_map<std::uint64_t, SelectionTotals::Kind> kinds;
    bool plain = true;
    bool foreign = false;

    /// Selections mostly hold a few kinds: the last few are counted without a lookup.
    void CountKind(const SelectionTotals::Kind& kind) {
        const std::uint64_t key = KindKey(kind);
        for (auto& [k, counted] : recent)
            if (counted && k == key) {
                ++counted->count;
                return;
            }
        auto [it, added] = kinds.try_emplace(key, kind);
        if (!added)
            ++it->second.count;
        recent[next] = {key, &it->second};
        next = (next + 1) % recent.size();
    }
    // Pointers into kinds stay valid: an unordered_map never moves its elements.
    std::array<std::pair<std::uint64_t, SelectionTotals::Kind*>, 4> recent{};
    std::size_t next = 0;
};

CRect Normalized(const CRect& b) {
    return CRect{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                 std::max(b.top, b.bottom)};
}

CRect United(const CRect& a, const CRect& b) {
    return CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

bool Owned(WNodeHandle* handle, const Document* owner) {
    return handle && &Node::Of(handle).GetDocument() == owner;
}

/// Marks the object as its run's; an object already holding a mark of this pass was met before.
/// Plain loads and stores: a locked exchange per object would keep the processor from running
/// ahead to the next misses, and two runs that mark the same object at the same moment are
/// caught afterwards (Accumulate) by the one whose mark did not stay.
void MarkObject(Part& part, WNodeHandle* handle, const Document* owner,
                std::span<std::uint32_t> marks, std::uint32_t firstMark, std::uint32_t runs,
                std::uint32_t own) {
    if (!Owned(handle, owner))
        return;
    std::atomic_ref<std::uint32_t> mark(marks[Node::Of(handle).Ordinal()]);
    if (mark.load(std::memory_order_relaxed) - firstMark < runs)
        part.plain = false;
    mark.store(own, std::memory_order_relaxed);
}

void Accumulate(Part& part, std::size_t index, WNodeHandle* handle, std::uint32_t own,
                const Document* owner, std::span<std::uint32_t> marks) {
    if (!Owned(handle, owner)) {
        part.foreign = true;
        return;
    }
    const Node& node = Node::Of(handle);
    // Another run's mark: the object is listed in both runs.
    if (std::atomic_ref<std::uint32_t>(marks[node.Ordinal()]).load(std::memory_order_relaxed) !=
        own)
        part.plain = false;
    if (node.IsGroup())
        part.plain = false;

    const CRect bounds = Normalized(node.bounds);
    part.box = part.box ? United(*part.box, bounds) : bounds;
    if (!part.layers.empty()) {
        const auto last = static_cast<std::int32_t>(part.layers.size()) - 1;
        part.layers[static_cast<std::size_t>(std::clamp(node.layer, 0, last))] = true;
    }
    SelectionTotals::Kind kind{node.ClassCode(), node.TypeCode(), false, false, 1, index};
    // Only polygons tell stars apart; other objects' facts are not worth the cache miss.
    if (kind.classCode == ClassCode::Drawing && kind.typeCode == TypeCode::Polygon)
        if (const auto* facts = node.FindFacts(); facts && facts->polygon) {
            kind.star = facts->polygon->IsStar();
            kind.complexStar = facts->polygon->IsComplexStar();
        }
    part.CountKind(kind);

    ++part.counts[1];
    if (node.IsLocked()) {
        ++part.counts[3];
        ++part.counts[2];
        part.plain = false;
        return;
    }
    if (node.ClassCode() == ClassCode::Unknown)
        ++part.counts[2];
    ++part.counts[0];
    part.firstEditable = std::min(part.firstEditable, index);
    part.allTake = part.allTake && node.ClassCode() == ClassCode::Drawing &&
                   node.TypeCode() != TypeCode::Guideline;
}

/// Adds the later part b to a.
void Merge(Part& a, Part& b) {
    for (std::size_t i = 0; i < a.counts.size(); ++i)
        a.counts[i] += b.counts[i];
    a.firstEditable = std::min(a.firstEditable, b.firstEditable);
    a.allTake = a.allTake && b.allTake;
    if (b.box)
        a.box = a.box ? United(*a.box, *b.box) : b.box;
    for (std::size_t i = 0; i < a.layers.size(); ++i)
        if (b.layers[i])
            a.layers[i] = true;
    for (auto& [key, kind] : b.kinds) {
        auto [it, added] = a.kinds.try_emplace(key, kind);
        if (!added) {
            it->second.count += kind.count;
            it->second.first = std::min(it->second.first, kind.first);
        }
    }
    a.plain = a.plain && b.plain;
    a.foreign = a.foreign || b.foreign;
}

/// Two passes over the objects, the first marking them, the second totalling them: serially for
/// small selections, else in runs on the task pool.
class Pass {
public:
    Pass(std::span<WNodeHandle* const> nodes, std::size_t layerCount, const Document* owner)
        : nodes_(nodes), owner_(owner) {
        const auto threads =
            static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
        runs_ = nodes.size() < TraverseParallelCutoff()
                    ? 1
                    : std::min(nodes.size() / 1024, 8 * threads);
        runs_ = std::max<std::size_t>(runs_, 1);
        firstMark_ = Node::NewMarks(static_cast<std::uint32_t>(runs_));
        if (owner)
            marks_ = owner->SelectionPassMarks();
        parts_.resize(runs_);
        for (Part& part : parts_)
            part.layers.assign(layerCount, false);
    }

    Part Run() {
        EachRun(&Pass::MarkRun);
        EachRun(&Pass::TotalRun);
        for (std::size_t i = 1; i < runs_; ++i)
            Merge(parts_[0], parts_[i]);
        return std::move(parts_[0]);
    }

private:
    using Phase = void (Pass::*)(std::size_t run);

    struct Body {
        Pass* pass;
        Phase phase;
        void operator()(const tbb::blocked_range<std::size_t>& range) const {
            const Body self = Unobserved(*this);
            const auto r = Unobserved(range);
            TakeOver(&self.pass->start_);
            for (std::size_t run = r.begin(); run != r.end(); ++run)
                (self.pass->*self.phase)(run);
            HandOver(&self.pass->end_);
        }
    };

    void EachRun(Phase phase) {
        if (runs_ == 1) {
            (this->*phase)(0);
            return;
        }
        HandOver(&start_);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, runs_, 1), Body{this, phase},
                          tbb::simple_partitioner());
        TakeOver(&end_);
    }

    /// Calls visit with the index of each object of the run.
    template <class Visit> void EachObject(std::size_t run, Visit visit) {
        const std::size_t begin = nodes_.size() * run / runs_;
        const std::size_t end = nodes_.size() * (run + 1) / runs_;
        // Selections in random order miss the cache at every object, and one object's totals are
        // too long for the processor to run ahead to the next miss: ask for objects ahead, and,
        // half as far ahead, once its line has come, for the object's mark.
        constexpr std::size_t kAhead = 16;
        constexpr std::size_t kMarkAhead = kAhead / 2;
        for (std::size_t i = begin; i < end && i < begin + kAhead; ++i)
            __builtin_prefetch(nodes_[i]);
        for (std::size_t i = begin; i < end && i < begin + kMarkAhead; ++i)
            PrefetchMark(nodes_[i]);
        for (std::size_t i = begin; i < end; ++i) {
            if (i + kAhead < end)
                __builtin_prefetch(nodes_[i + kAhead]);
            if (i + kMarkAhead < end)
                PrefetchMark(nodes_[i + kMarkAhead]);
            visit(i);
        }
    }

    void PrefetchMark(const WNodeHandle* handle) const {
        if (!handle)
            return;
        const std::uint32_t ordinal = Node::Of(handle).Ordinal();
        if (ordinal < marks_.size())
            __builtin_prefetch(&marks_[ordinal]);
    }

    std::uint32_t MarkOf(std::size_t run) const {
        return firstMark_ + static_cast<std::uint32_t>(run);
    }

    void MarkRun(std::size_t run) {
        Part& part = parts_[run];
        const auto runs = static_cast<std::uint32_t>(runs_);
        EachObject(run, [&](std::size_t i) {
            MarkObject(part, nodes_[i], owner_, marks_, firstMark_, runs, MarkOf(run));
        });
    }

    void TotalRun(std::size_t run) {
        Part& part = parts_[run];
        EachObject(run, [&](std::size_t i) {
            Accumulate(part, i, nodes_[i], MarkOf(run), owner_, marks_);
        });
    }

    std::span<WNodeHandle* const> nodes_;
    const Document* owner_;
    std::span<std::uint32_t> marks_;
    std::uint32_t firstMark_ = 0;
    std::size_t runs_ = 1;
    std::vector<Part> parts_;
    // Addresses only, for the sanitizer's hand-over marks.
    char start_ = 0;
    char end_ = 0;
};

} // namespace

std::size_t SelectionList::GetCount(int category) const {
    if (category < 0 || category > 3)
        return 0;
    return stated_ ? (*stated_)[category] : totals_.counts[category];
}

std::size_t SelectionList::DerivedCount(int category) const {
    return category < 0 || category > 3 ? 0 : totals_.counts[category];
}

WNodeHandle* SelectionList::GetObjectAt(std::size_t index) const {
    return index < nodes_->size() ? (*nodes_)[index] : nullptr;
}

bool SelectionList::IsExactly(std::span<WNodeHandle* const> nodes) const {
    return nodes.size() == nodes_->size() &&
           (nodes.data() == nodes_->data() || nodes.empty() ||
            std::memcmp(nodes.data(), nodes_->data(), nodes.size() * sizeof(WNodeHandle*)) == 0);
}

bool SelectionList::Set(std::vector<WNodeHandle*> nodes, std::size_t layerCount,
                        const Document* owner) {
    Part part = Pass(nodes, layerCount, owner).Run();
    if (part.foreign)
        return false;
    const std::size_t editable = part.firstEditable;
    nodes_ = std::make_shared<const std::vector<WNodeHandle*>>(std::move(nodes));
    stated_.reset();
    descriptions_.reset();
    styleAction_.reset();

    SelectionTotals totals;
    totals.counts = part.counts;
    totals.firstEditable = editable == SIZE_MAX ? nullptr : &Node::Of((*nodes_)[editable]);
    totals.allTakeBehaviours = part.counts[0] > 0 && part.allTake;
    totals.box = part.box;
    for (std::size_t i = 0; i < part.layers.size(); ++i)
        if (part.layers[i]) {
            ++totals.layers;
            totals.onlyLayer = static_cast<std::int32_t>(i);
        }
    totals.kinds.reserve(part.kinds.size());
    for (auto& [key, kind] : part.kinds)
        totals.kinds.push_back(kind);
    std::sort(totals.kinds.begin(), totals.kinds.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    totals.plain = part.plain;
    totals_ = std::move(totals);
    return true;
}

} // namespace velor

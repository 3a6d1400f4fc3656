// The floors the docker's handling of a selection is measured against, shared by the benchmarks:
// the docker's own probe as a plain serial loop, and a bare parallel read of the cache lines its
// walk reads.
#pragma once

#include "host/document/MediaControl.h"
#include "host/styles/StyleCategorySet.h"
#include "platform/document/Node.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_reduce.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>

namespace bench {

/// The docker's probe over the selection, asked exactly as the docker asks it (the object a media
/// control stands for, visible objects only, groups walked into, every category not yet known to
/// apply in one question, then the fill and outline states while fillable or outlineable is still
/// unknown), with plain flags on one thread: what the walk would cost without its threads.
class SerialProbe {
public:
    SerialProbe(IDazoDocComponent* document, bool haloEnabled)
        : document_(document),
          all_(haloEnabled ? StyleCategorySet::All()
                           : StyleCategorySet::All() - StyleCategorySet{StyleCategory::Halo}) {}

    /// Walks the objects; false when it stopped because every category applies.
    bool Walk(std::span<WNodeHandle* const> nodes) {
        for (WNodeHandle* handle : nodes)
            if (!Visit(handle, true))
                return false;
        return true;
    }

    /// The categories found (the bits of StyleCategorySet), then fillable and outlineable.
    unsigned Flags() const {
        return found_.Bits() | unsigned{fillable_} << 8 | unsigned{outlineable_} << 9;
    }

private:
    bool Visit(WNodeHandle* handle, bool topLevel) {
        if (!handle)
            return true;
        const velor::Node& node = velor::Node::Of(handle);
        if (topLevel ? !node.IsVisible() : node.hidden)
            return true;
        if (node.IsGroup()) {
            for (velor::Node* member : node.Members())
                if (!Visit(member, false))
                    return false;
            return true;
        }
        return Probe(handle);
    }

    bool Probe(WNodeHandle* object) {
        object = LNKGetNMediaDependent(document_, object);
        if (!object)
            return true;
        found_ = found_ | ApplicableStyleCategories(document_, object, all_ - found_, true);
        fillable_ = fillable_ || found_.Has(StyleCategory::Fill);
        outlineable_ = outlineable_ || found_.Has(StyleCategory::Outline);
        if (!fillable_ || !outlineable_) {
            StyleCategorySet unsure;
            if (!fillable_)
                unsure = unsure | StyleCategorySet{StyleCategory::Fill};
            if (!outlineable_)
                unsure = unsure | StyleCategorySet{StyleCategory::Outline};
            const StyleCategorySet active = ActiveStyleCategories(document_, object, unsure, true);
            fillable_ = fillable_ || active.Has(StyleCategory::Fill);
            outlineable_ = outlineable_ || active.Has(StyleCategory::Outline);
        }
        return found_ != all_;
    }

    IDazoDocComponent* document_;
    const StyleCategorySet all_;
    StyleCategorySet found_;
    bool fillable_ = false;
    bool outlineable_ = false;
};

/// A parallel read of the first cache line of every object, through the handles in their order,
/// on the same task pool: the least any parallel pass over these objects can cost.
inline std::uint64_t BareParallelRead(std::span<WNodeHandle* const> nodes) {
    return tbb::parallel_reduce(
        tbb::blocked_range<std::size_t>(0, nodes.size()), std::uint64_t{0},
        [nodes](const tbb::blocked_range<std::size_t>& r, std::uint64_t sum) {
            for (std::size_t i = r.begin(); i != r.end(); ++i) {
                std::uint64_t word;
                std::memcpy(&word, nodes[i], sizeof word);
                sum += word;
            }
            return sum;
        },
        std::plus<>());
}

} // namespace bench

// The floors the docker's handling of a selection is measured against, shared by the benchmarks:
// the docker's own probe as a plain serial loop, and a bare parallel read of the cache lines its
// walk reads.
#pragma once

#include "host/document/MediaControl.h"
#include "host/styles/StyleCategories.h"
#include "platform/document/Node.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_reduce.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>

namespace bench {

/// The docker's probe over the selection, asked exactly as the docker asks it (the media check,
/// visible objects only, groups walked into, every category not yet known to apply, then the
/// fill and outline states), with plain flags on one thread: what the walk would cost without
/// its threads.
class SerialProbe {
public:
    SerialProbe(IDazoDocComponent* document, bool haloEnabled)
        : document_(document), halo_(haloEnabled) {}

    /// Walks the objects; false when it stopped because every category applies.
    bool Walk(std::span<WNodeHandle* const> nodes) {
        for (WNodeHandle* handle : nodes)
            if (!Visit(handle, true))
                return false;
        return true;
    }

    unsigned Flags() const {
        unsigned bits = 0;
        for (unsigned i = 0; i < kAsked; ++i)
            bits |= unsigned{applies_[i]} << i;
        return bits | unsigned{fillable_} << kAsked | unsigned{outlineable_} << (kAsked + 1);
    }

private:
    static constexpr unsigned kAsked = 8;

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
        if (LNKIsNMediaControl(document_, object))
            object = LNKGetNMediaDependent(document_, object);
        if (!object)
            return true;
        for (unsigned i = 0; i < kAsked; ++i)
            if ((i != kHalo || halo_) && !applies_[i])
                applies_[i] = IsStyleCategoryApplicable(document_, object, keys_[i], true);
        fillable_ = fillable_ || applies_[0] ||
                    IsStyleCategoryActiveOnNode(document_, object, FillStyleCategoryName, true);
        outlineable_ =
            outlineable_ || applies_[1] ||
            IsStyleCategoryActiveOnNode(document_, object, OutlineStyleCategoryName, true);
        for (unsigned i = 0; i < kAsked; ++i)
            if ((i != kHalo || halo_) && !applies_[i])
                return true;
        return false;
    }

    IDazoDocComponent* document_;
    bool halo_;
    static constexpr unsigned kHalo = 7;
    const Styles::PropertyKey keys_[kAsked] = {FillStyleCategoryName,
                                               OutlineStyleCategoryName,
                                               GetCharacterStyleCategoryName(),
                                               GetParagraphStyleCategoryName(),
                                               GetFrameStyleCategoryName(),
                                               TransparencyStyle::TransparencyStyleCategoryName,
                                               Styles::PropertyKey(L"StackedBitmapEffects"),
                                               HaloStyle::HaloStyleCategoryName};
    bool applies_[kAsked] = {};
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

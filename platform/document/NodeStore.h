#pragma once

#include "platform/document/Node.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace velor {

/// The objects of a document in the order they were added, in large chunks that never move, so
/// that handles stay valid as objects are added and each object starts a cache line of its own
/// without a small aligned allocation per object or two. Chunks after the first are huge pages
/// where the system gives them: a walk over a large selection in random order would otherwise
/// miss the address translation cache at nearly every object as well as the data cache.
class NodeStore {
public:
    NodeStore() = default;
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;
    ~NodeStore() {
        for (std::size_t i = size_; i > 0; --i)
            std::destroy_at(&At(i - 1));
    }

    template <class... Args> Node& Emplace(Args&&... args) {
        if (size_ == chunks_.size() * kChunk)
            AddChunk();
        Node* node = ::new (Place(size_)) Node(std::forward<Args>(args)...);
        ++size_;
        return *node;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node& At(std::size_t i) { return *std::launder(reinterpret_cast<Node*>(Place(i))); }
    const Node& At(std::size_t i) const {
        return *std::launder(reinterpret_cast<const Node*>(Place(i)));
    }

private:
    struct alignas(Node) Slot {
        std::byte bytes[sizeof(Node)];
    };
    // One huge page of the processor (2 MiB), aligned to one.
    static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
    static constexpr std::size_t kChunk = kChunkBytes / sizeof(Slot);
    struct Free {
        void operator()(Slot* chunk) const { std::free(chunk); }
    };

    void AddChunk() {
        void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!chunk)
            throw std::bad_alloc();
        // Small drawings keep small pages: only what they touch of their one chunk is theirs.
        if (!chunks_.empty())
            madvise(chunk, kChunkBytes, MADV_HUGEPAGE);
        chunks_.emplace_back(static_cast<Slot*>(chunk));
    }

    std::byte* Place(std::size_t i) const { return chunks_[i / kChunk][i % kChunk].bytes; }

    std::vector<std::unique_ptr<Slot[], Free>> chunks_;
    std::size_t size_ = 0;
};

} // namespace velor

#pragma once

#include "platform/document/Node.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace velor {

/// The objects of a document in the order they were added, in large chunks that never move, so
/// that handles stay valid as objects are added and each object starts a cache line of its own
/// without a small aligned allocation per object or two.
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
            chunks_.push_back(std::make_unique<Slot[]>(kChunk));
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
    static constexpr std::size_t kChunk = 4096;
    struct alignas(Node) Slot {
        std::byte bytes[sizeof(Node)];
    };

    std::byte* Place(std::size_t i) const { return chunks_[i / kChunk][i % kChunk].bytes; }

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace velor

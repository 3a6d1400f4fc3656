#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

/// An ordered list handed between data sources and the framework. Copies share one sequence, so
/// a list filled after it was handed out is seen filled by every holder.
template <class T> class WCmnUI_BaseList {
public:
    /// A new, empty sequence of its own.
    WCmnUI_BaseList() : items_(std::make_shared<std::vector<T>>()) {}
    // No moves: a moved-from list would hold no sequence; a copy only shares it.
    WCmnUI_BaseList(const WCmnUI_BaseList&) = default;
    WCmnUI_BaseList& operator=(const WCmnUI_BaseList&) = default;

    void Add(const T& item) { items_->push_back(item); }
    void Add(T&& item) { items_->push_back(std::move(item)); }
    void RemoveAll() { items_->clear(); }

    std::size_t GetCount() const { return items_->size(); }
    bool IsEmpty() const { return items_->empty(); }
    /// Throws std::out_of_range for an index past the end.
    const T& GetAt(std::size_t index) const { return items_->at(index); }
    T& GetAt(std::size_t index) { return items_->at(index); }

    auto begin() const { return items_->cbegin(); }
    auto end() const { return items_->cend(); }

    /// Whether both hold the same sequence (not merely equal items).
    bool SharesWith(const WCmnUI_BaseList& other) const { return items_ == other.items_; }
    /// Equal items in the same order.
    bool operator==(const WCmnUI_BaseList& other) const {
        return items_ == other.items_ || *items_ == *other.items_;
    }

private:
    std::shared_ptr<std::vector<T>> items_;
};

#pragma once

#include "host/images/ImageListBase.h"

#include <memory>

namespace Framework {

/// A shared handle to an image list: copies share the list, which is destroyed with the last
/// handle.
class ImageList {
public:
    /// A handle to no list.
    ImageList() = default;
    /// Takes ownership of list.
    explicit ImageList(ImageListBase* list) : list_(list) {}

    ImageListBase* Get() const { return list_.get(); }
    ImageListBase* operator->() const { return list_.get(); }
    ImageListBase& operator*() const { return *list_; }
    explicit operator bool() const { return list_ != nullptr; }

    /// How many handles share the list (0 for no list).
    long UseCount() const { return list_.use_count(); }

    /// Handles are equal when they share one list.
    bool operator==(const ImageList& other) const { return list_ == other.list_; }

private:
    std::shared_ptr<ImageListBase> list_;
};

} // namespace Framework

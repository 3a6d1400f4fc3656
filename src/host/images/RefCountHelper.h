#pragma once

#include <atomic>
#include <type_traits>

namespace VlrUtils {

/// Implements AddRef and Release of Interface for the class Self. ThreadSafe non-zero makes the
/// count atomic; an object starts with InitialCount references, so its maker holds the first.
template <class Self, class Interface, int ThreadSafe, int InitialCount>
class refcount_helper : public Interface {
public:
    refcount_helper(const refcount_helper&) = delete;
    refcount_helper& operator=(const refcount_helper&) = delete;

    unsigned long AddRef() override { return ++count_; }

    unsigned long Release() override {
        const unsigned long left = --count_;
        if (left == 0 && this->CanBeDeleted())
            delete this;
        return left;
    }

protected:
    refcount_helper() = default;
    ~refcount_helper() override = default;

private:
    std::conditional_t<ThreadSafe != 0, std::atomic<unsigned long>, unsigned long> count_{
        InitialCount};
};

} // namespace VlrUtils

#pragma once

#include <any>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace VlrUtils {

/// A copyable value of any type, as the binding layer passes property values and event arguments.
/// Reading it as another type than the one it holds throws std::bad_cast.
class Any {
public:
    Any() = default;
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Any>) Any(T&& value)
        : value_(std::forward<T>(value)) {}

    bool IsEmpty() const { return !value_.has_value(); }
    std::type_index Type() const { return value_.type(); }

    template <class T> bool Is() const { return value_.type() == typeid(T); }

    template <class T> const T& Get() const {
        if (const T* p = std::any_cast<T>(&value_))
            return *p;
        throw std::bad_cast();
    }
    template <class T> T& GetRef() {
        if (T* p = std::any_cast<T>(&value_))
            return *p;
        throw std::bad_cast();
    }

private:
    std::any value_;
};

} // namespace VlrUtils

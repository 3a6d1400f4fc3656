#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>

/// Describes, at run time, the type a bound property or a delegate parameter has: the bare value
/// type, and whether it is const (a read-only property) or a reference.
struct runtime_type {
    std::type_index type = typeid(void);
    bool is_const = false;
    bool is_reference = false;

    template <class T> static runtime_type of() {
        using Bare = std::remove_cvref_t<T>;
        return {typeid(Bare), std::is_const_v<std::remove_reference_t<T>>, std::is_reference_v<T>};
    }

    bool operator==(const runtime_type&) const = default;
};

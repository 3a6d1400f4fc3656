#pragma once

#include "host/utils/Any.h"
#include "host/utils/RuntimeType.h"

#include <functional>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace VlrUtils {

/// A type-erased callable with a signature known at run time: what the binding layer stores under a
/// property's "get_"/"put_" name or a command's name, and calls by name alone.
///
/// Arguments travel as Any values; a parameter taken by non-const reference is bound to the
/// argument's own storage, so the callee can write back into it.
class Delegate {
public:
    Delegate() = default;

    /// Wraps a callable whose signature is stated explicitly: Delegate::Of<int()>(lambda).
    template <class Signature, class F> static Delegate Of(F&& f) {
        return Make(static_cast<Signature*>(nullptr), std::forward<F>(f));
    }

    /// Binds a member function to an object: Delegate::Bind(this, &T::GetValue).
    template <class C, class R, class... A> static Delegate Bind(C* object, R (C::*method)(A...)) {
        return Of<R(A...)>([object, method](A... a) -> R { return (object->*method)(a...); });
    }
    template <class C, class R, class... A>
    static Delegate Bind(const C* object, R (C::*method)(A...) const) {
        return Of<R(A...)>([object, method](A... a) -> R { return (object->*method)(a...); });
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    const runtime_type& Result() const { return result_; }
    const std::vector<runtime_type>& Parameters() const { return parameters_; }

    /// Calls with the arguments given; throws std::invalid_argument on a wrong count and
    /// std::bad_cast on an argument of the wrong type. Answers an empty Any for a void result.
    Any Invoke(std::span<Any> args) const {
        if (!call_)
            throw std::bad_function_call();
        if (args.size() != parameters_.size())
            throw std::invalid_argument("wrong number of arguments");
        return call_(args);
    }

    template <class... A> Any operator()(A&&... a) const {
        std::vector<Any> args{Any(std::forward<A>(a))...};
        return Invoke(args);
    }

private:
    template <class R, class... A, class F> static Delegate Make(R (*)(A...), F&& f) {
        Delegate d;
        d.result_ = runtime_type::of<R>();
        d.parameters_ = {runtime_type::of<A>()...};
        d.call_ = [fn = std::forward<F>(f)](std::span<Any> args) -> Any {
            return Apply<R, A...>(fn, args, std::index_sequence_for<A...>{});
        };
        return d;
    }

    template <class T> static decltype(auto) Argument(Any& arg) {
        using Bare = std::remove_cvref_t<T>;
        if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
            return arg.GetRef<Bare>();
        else
            return arg.Get<Bare>();
    }

    template <class R, class... A, class F, std::size_t... I>
    static Any Apply(const F& fn, std::span<Any> args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            fn(Argument<A>(args[I])...);
            return {};
        } else {
            return Any(std::remove_cvref_t<R>(fn(Argument<A>(args[I])...)));
        }
    }

    std::function<Any(std::span<Any>)> call_;
    runtime_type result_ = runtime_type::of<void>();
    std::vector<runtime_type> parameters_;
};

} // namespace VlrUtils

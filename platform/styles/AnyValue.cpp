/*
 * Compares style values held in an Any and converts them to and from JSON. SameValue and
 * ValueToJson both go through Visit, which finds the stored type and hands the typed value to a
 * callback; ValueFromJson picks the type from the kind of JSON.
 */
#include "platform/styles/AnyValue.h"

#include "platform/utils/Text.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace velor {
namespace {

// Returns false without calling f when the type is not listed. Floats reach f as double and UTF-8
// text as wide text, so callbacks handle fewer types.
template <class F> bool Visit(const VlrUtils::Any& v, F&& f) {
    if (v.Is<bool>())
        return f(v.Get<bool>()), true;
    if (v.Is<int>())
        return f(v.Get<int>()), true;
    if (v.Is<unsigned>())
        return f(v.Get<unsigned>()), true;
    if (v.Is<std::int64_t>())
        return f(v.Get<std::int64_t>()), true;
    if (v.Is<std::uint64_t>())
        return f(v.Get<std::uint64_t>()), true;
    if (v.Is<double>())
        return f(v.Get<double>()), true;
    if (v.Is<float>())
        return f(static_cast<double>(v.Get<float>())), true;
    if (v.Is<std::wstring>())
        return f(v.Get<std::wstring>()), true;
    if (v.Is<std::string>())
        return f(FromUtf8(v.Get<std::string>())), true;
    return false;
}

} // namespace

bool SameValue(const VlrUtils::Any& a, const VlrUtils::Any& b) {
    // No conversion between types: int 1 and double 1.0 differ.
    if (a.Type() != b.Type())
        return false;
    if (a.IsEmpty())
        return true;
    bool same = false;
    const bool known = Visit(a, [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // The inner visit compiles for every pair of types, so the constexpr test keeps == to
        // equal ones. A NaN is not the same even as itself.
        Visit(b, [&](const auto& y) {
            if constexpr (std::is_same_v<T, std::decay_t<decltype(y)>>)
                same = x == y;
        });
    });
    // Values of a type the model does not know are the same only as themselves.
    return known ? same : &a == &b;
}

nlohmann::json ValueToJson(const VlrUtils::Any& value) {
    nlohmann::json out;
    const bool known = Visit(value, [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::wstring>)
            out = ToUtf8(x);
        else
            out = x;
    });
    if (!known)
        out = nlohmann::json{{"type", value.IsEmpty() ? "empty" : value.Type().name()}};
    return out;
}

VlrUtils::Any ValueFromJson(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        // A value above the int64 maximum does not fit n, so it is refused before n is used.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
            throw std::invalid_argument("integer too large");
        // 2147483647 comes back as int, 2147483648 as int64.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
        return n;
    }
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return FromUtf8(value.get<std::string>());
    throw std::invalid_argument("a style value must be a boolean, a number or a text");
}

} // namespace velor

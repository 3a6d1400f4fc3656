// Preference text from outside: a stored boolean's or integer's text, and whole store files.
#include "host/prefs/ConversionPolicy.h"
#include "host/prefs/PrefExceptions.h"
#include "host/prefs/PrefStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using VlrPref::Detail::BadConversion;
using VlrPref::Detail::ConversionPolicy;
using VlrPref::Detail::ConversionPolicyBase;

// A policy seen as the store sees it: copied, and converting through the value type it names.
template <class T>
void CheckThroughBase(const ConversionPolicyBase& policy, std::wstring_view text, T value) {
    const auto copy = policy.Copy();
    if (!copy || copy->ValueType() != runtime_type::of<T>())
        std::abort();
    const VlrUtils::Any read = copy->TextToValue(text);
    if (!read.Is<T>() || read.Get<T>() != value ||
        copy->ValueToText(read) != policy.ValueToText(read))
        std::abort();
    if (copy->NumberToValue(copy->ValueToNumber(read)).Get<T>() != value)
        std::abort();
}

void CheckBool(const std::wstring& candidate) {
    using Policy = ConversionPolicy<bool>;
    try {
        const bool value = Policy::FromText(candidate);
        // Only the two exact forms convert, and they convert back to themselves.
        if (Policy::ToText(value) != candidate ||
            Policy::FromNumber(Policy::ToNumber(value)) != value)
            std::abort();
        CheckThroughBase(Policy(), candidate, value);
    } catch (const BadConversion&) {
        if (candidate == L"1" || candidate == L"0")
            std::abort();
    }
}

// What a stored 32-bit integer is, worked out apart from the policy: an optional minus and
// decimal digits, twelve characters at most, within range.
std::optional<std::int32_t> ReferenceInt(std::wstring_view text) {
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    const bool negative = text[0] == L'-';
    if (negative && text.size() == 1)
        return std::nullopt;
    std::int64_t value = 0;
    for (wchar_t c : text.substr(negative ? 1 : 0)) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void CheckInt(const std::wstring& candidate) {
    using Policy = ConversionPolicy<std::int32_t>;
    const std::optional<std::int32_t> expected = ReferenceInt(candidate);
    try {
        const std::int32_t value = Policy::FromText(candidate);
        if (expected != value || Policy::FromText(Policy::ToText(value)) != value ||
            Policy::FromNumber(Policy::ToNumber(value)) != value)
            std::abort();
        CheckThroughBase(Policy(), candidate, value);
    } catch (const BadConversion&) {
        if (expected)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every wide character the bytes spell, four at a time, as text to convert.
    std::wstring text;
    for (std::size_t i = 0; i + 4 <= size; i += 4)
        text.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 |
                                            static_cast<std::uint32_t>(data[i + 3]) << 24));
    for (const std::wstring& candidate : {text, std::wstring(bytes.begin(), bytes.end())}) {
        CheckBool(candidate);
        CheckInt(candidate);
    }

    std::string error;
    if (const auto texts = VlrPref::PrefStore::ParseFileText(bytes, error)) {
        // What was read can be entered and converted without harm.
        VlrPref::PrefStore store;
        for (const auto& [key, value] : *texts) {
            try {
                store.SetText(key, value);
            } catch (const VlrPref::PrefNotFound&) {
            }
            (void)store.GetText(key);
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}

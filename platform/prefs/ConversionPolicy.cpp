/*
 * Converts bool and 32-bit integer preference values to and from stored text and an unsigned
 * 32-bit number. For each type, ToText, FromText, ToNumber and FromNumber work on plain values,
 * and the members that take or return an Any unwrap or wrap it around those four. Text is parsed
 * strictly and throws BadConversion when it does not fit, while numbers convert without a check.
 */
#include "host/prefs/ConversionPolicy.h"

#include "host/prefs/PrefExceptions.h"

#include <pugixml.hpp>

#include <charconv>
#include <limits>

// Defined here rather than in the header so that a policy a module hands to the store runs the
// platform's code, whatever happens to the module.
namespace VlrPref::Detail {

namespace {

// The limit counts wide characters before the conversion to UTF-8, so the cut never splits a UTF-8
// sequence. A text of 41 characters shows its first 40, then three dots before the closing quote.
std::string Quoted(std::wstring_view text) {
    constexpr std::size_t limit = 40;
    std::string result =
        "\"" + pugi::as_utf8(std::wstring(text.substr(0, std::min(text.size(), limit))));
    return result + (text.size() > limit ? "...\"" : "\"");
}

} // namespace

ConversionPolicyBase::~ConversionPolicyBase() = default;

// bool

ConversionPolicy<bool>::~ConversionPolicy() = default;

std::wstring ConversionPolicy<bool>::ToText(bool value) {
    return value ? L"1" : L"0";
}

bool ConversionPolicy<bool>::FromText(std::wstring_view text) {
    // The match is exact: "true", "01" and an empty text all throw.
    if (text == L"1")
        return true;
    if (text == L"0")
        return false;
    throw BadConversion(Quoted(text) + " is not a stored boolean (\"1\" or \"0\")");
}

std::uint32_t ConversionPolicy<bool>::ToNumber(bool value) {
    return value ? 1U : 0U;
}

bool ConversionPolicy<bool>::FromNumber(std::uint32_t number) {
    // Looser than the text form: 2 reads as true, and ToNumber then gives back 1, not 2.
    return number != 0;
}

runtime_type ConversionPolicy<bool>::ValueType() const {
    return runtime_type::of<bool>();
}

std::wstring ConversionPolicy<bool>::ValueToText(const VlrUtils::Any& value) const {
    return ToText(value.Get<bool>());
}

VlrUtils::Any ConversionPolicy<bool>::TextToValue(std::wstring_view text) const {
    return VlrUtils::Any(FromText(text));
}

std::uint32_t ConversionPolicy<bool>::ValueToNumber(const VlrUtils::Any& value) const {
    return ToNumber(value.Get<bool>());
}

VlrUtils::Any ConversionPolicy<bool>::NumberToValue(std::uint32_t number) const {
    return VlrUtils::Any(FromNumber(number));
}

std::unique_ptr<ConversionPolicyBase> ConversionPolicy<bool>::Copy() const {
    return std::make_unique<ConversionPolicy<bool>>();
}

// std::int32_t

ConversionPolicy<std::int32_t>::~ConversionPolicy() = default;

std::wstring ConversionPolicy<std::int32_t>::ToText(std::int32_t value) {
    return std::to_wstring(value);
}

std::int32_t ConversionPolicy<std::int32_t>::FromText(std::wstring_view text) {
    // "-2147483648" is the longest form; anything longer cannot be one.
    char digits[12];
    // Checked before the loop, which would otherwise write past digits; it also turns away an
    // empty text, for which length == text.size() would hold at 0.
    const bool fits = !text.empty() && text.size() <= sizeof digits;
    std::size_t length = 0;
    for (; fits && length < text.size(); ++length) {
        const wchar_t c = text[length];
        // A minus counts only in first place and a plus nowhere, so what reaches the cast is ASCII
        // and loses nothing.
        if (!((c >= L'0' && c <= L'9') || (c == L'-' && length == 0)))
            break;
        digits[length] = static_cast<char>(c);
    }
    std::int32_t value = 0;
    if (fits && length == text.size()) {
        const auto [end, error] = std::from_chars(digits, digits + length, value);
        // Catches what the character check lets through: "-" has no digits and "2147483648" is out
        // of range. Leading zeros pass, so "007" gives 7.
        if (error == std::errc() && end == digits + length)
            return value;
    }
    throw BadConversion(Quoted(text) + " is not a stored 32-bit integer");
}

std::uint32_t ConversionPolicy<std::int32_t>::ToNumber(std::int32_t value) {
    // Negative values wrap modulo 2^32: -1 becomes 4294967295, which FromNumber turns back into
    // -1.
    return static_cast<std::uint32_t>(value);
}

std::int32_t ConversionPolicy<std::int32_t>::FromNumber(std::uint32_t number) {
    return static_cast<std::int32_t>(number);
}

runtime_type ConversionPolicy<std::int32_t>::ValueType() const {
    return runtime_type::of<std::int32_t>();
}

std::wstring ConversionPolicy<std::int32_t>::ValueToText(const VlrUtils::Any& value) const {
    return ToText(value.Get<std::int32_t>());
}

VlrUtils::Any ConversionPolicy<std::int32_t>::TextToValue(std::wstring_view text) const {
    return VlrUtils::Any(FromText(text));
}

std::uint32_t ConversionPolicy<std::int32_t>::ValueToNumber(const VlrUtils::Any& value) const {
    return ToNumber(value.Get<std::int32_t>());
}

VlrUtils::Any ConversionPolicy<std::int32_t>::NumberToValue(std::uint32_t number) const {
    return VlrUtils::Any(FromNumber(number));
}

std::unique_ptr<ConversionPolicyBase> ConversionPolicy<std::int32_t>::Copy() const {
    return std::make_unique<ConversionPolicy<std::int32_t>>();
}

} // namespace VlrPref::Detail

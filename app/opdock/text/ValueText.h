#pragma once

#include "host/utils/Any.h"
#include "host/utils/RuntimeType.h"
#include "platform/utils/ControlText.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

namespace opdock {

/// Text that does not read as a value of the wanted type, or a type opdock cannot show.
class ValueError : public std::runtime_error {
public:
    /// Control characters of the echoed text are written out (what() ends at a NUL).
    explicit ValueError(const std::string& what)
        : std::runtime_error(velor::EscapeControls(what)) {}
};

/// How opdock prints bound values and reads them from session words: numbers as numbers, text in
/// double quotes, GUIDs as their text, XML as its markup on the following lines.
class ValueText {
public:
    /// The types the host's bound properties use.
    ValueText();

    /// The printed form, as after "DS.PROP = ".
    std::string Print(const VlrUtils::Any& value) const;
    /// The form an `expect` compares with: as printed, but text without its quotes.
    std::string Plain(const VlrUtils::Any& value) const;
    /// A value of the type from a session word; ValueError when it does not read as one.
    VlrUtils::Any Parse(const runtime_type& type, std::string_view text) const;

    struct Codec {
        std::string typeName;
        std::function<std::string(const VlrUtils::Any&)> print;
        std::function<std::string(const VlrUtils::Any&)> plain; // empty: same as print
        std::function<VlrUtils::Any(std::string_view)> parse;   // empty: not writable from text
    };
    void Add(std::type_index type, Codec codec) { codecs_[type] = std::move(codec); }
    /// What a value of the type is called ("int", "text", "XML"); its C++ name when opdock has no
    /// codec for it.
    std::string TypeName(std::type_index type) const;

private:
    const Codec& Find(std::type_index type) const;

    std::map<std::type_index, Codec> codecs_;
};

/// Text in double quotes, with quotes, backslashes and line breaks escaped.
std::string Quote(std::string_view text);

/// The value a label shows, without the label when the value carries it already ("Words: 5"
/// under "words" reads "5"): a field is labelled once.
std::string WithoutOwnLabel(std::string_view label, std::string_view value);

/// The whole word read as a number of type T; nothing when it is empty, holds anything else or
/// does not fit T.
template <class T> std::optional<T> WholeNumber(std::string_view word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

/// A flag as a person reads it.
inline const char* YesNo(bool flag) {
    return flag ? "yes" : "no";
}

} // namespace opdock

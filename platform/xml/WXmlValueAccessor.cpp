/*
 * Reads and writes one attribute of an XML element as text, integer, double or boolean. The
 * constructor settles the attribute's name once; the calls after it look the attribute up afresh,
 * so they see the tree as it then stands. Getters go through Find and answer the caller's fallback
 * when the attribute is missing or, for numbers and booleans, when its text does not parse.
 * Setters end in Write, which overwrites the attribute or adds it.
 */
#include "host/xml/WXmlValueAccessor.h"

#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

using VlrXml::NodeAccess;

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole (trimmed) text must be the number; anything else is not a value of that type.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars takes a minus but no plus, so one plus is dropped here: "+5" reads as 5.
    // "+-5" keeps its plus and fails, where dropping it would give -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Leftover text such as the "px" of "12px" leaves ptr short of end, and a number too large for
    // T sets ec; both count as no value.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// Folds the ASCII letters of a only, so b must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

} // namespace

WXmlValueAccessor::WXmlValueAccessor(const WXmlNode& node, std::wstring_view name) : node_(node) {
    // Both "@id" and "id" name the attribute id.
    if (!name.empty() && name.front() == L'@')
        name.remove_prefix(1);
    name_ = name;
    utf8Name_ = VlrXml::ToUtf8(name_);
    validName_ = VlrXml::IsXmlName(name_);
}

namespace {

// Any name is looked up (a loaded document may hold names the parser let through), but only a
// proper XML name is ever added.
pugi::xml_attribute Find(const WXmlNode& node, const std::string& name) {
    // The name goes to pugixml as a C string, so a NUL inside would cut it short and make it match
    // another attribute: a, NUL, b would find "a".
    if (name.empty() || node.IsNull() || name.find('\0') != std::string::npos)
        return {};
    return NodeAccess::Node(node).attribute(name.c_str());
}

bool Write(const WXmlNode& node, bool valid, const std::string& name, const char* value) {
    pugi::xml_attribute attribute = Find(node, name);
    // Validity matters only for adding: an attribute already there is overwritten whatever its
    // name.
    if (!attribute) {
        if (!valid || node.IsNull())
            return false;
        attribute = NodeAccess::Node(node).append_attribute(name.c_str());
    }
    return attribute.set_value(value);
}

template <class T>
bool WriteNumber(const WXmlNode& node, bool valid, const std::string& name, T value) {
    std::array<char, 64> text{};
    // to_chars writes no terminator, so one place is held back for it. For a double it gives the
    // shortest text that reads back as the same value.
    const auto [ptr, ec] = std::to_chars(text.data(), text.data() + text.size() - 1, value);
    if (ec != std::errc())
        return false;
    *ptr = '\0';
    return Write(node, valid, name, text.data());
}

} // namespace

bool WXmlValueAccessor::Exists() const {
    // On a pugixml attribute empty() tells whether the handle is null, so an attribute with an
    // empty value still exists.
    return !Find(node_, utf8Name_).empty();
}

std::wstring WXmlValueAccessor::GetString(std::wstring_view fallback) const {
    const pugi::xml_attribute a = Find(node_, utf8Name_);
    return a ? VlrXml::ToWide(a.value()) : std::wstring(fallback);
}

int WXmlValueAccessor::GetInt(int fallback) const {
    const pugi::xml_attribute a = Find(node_, utf8Name_);
    return a ? ParseNumber<int>(a.value()).value_or(fallback) : fallback;
}

double WXmlValueAccessor::GetDouble(double fallback) const {
    const pugi::xml_attribute a = Find(node_, utf8Name_);
    return a ? ParseNumber<double>(a.value()).value_or(fallback) : fallback;
}

bool WXmlValueAccessor::GetBool(bool fallback) const {
    const pugi::xml_attribute a = Find(node_, utf8Name_);
    if (!a)
        return fallback;
    // " TRUE " gives true, while "yes" or "2" gives the fallback.
    const std::string_view text = Trimmed(a.value());
    if (text == "1" || EqualsIgnoringCase(text, "true"))
        return true;
    if (text == "0" || EqualsIgnoringCase(text, "false"))
        return false;
    return fallback;
}

bool WXmlValueAccessor::SetString(std::wstring_view value) {
    return Write(node_, validName_, utf8Name_, VlrXml::ToUtf8(value).c_str());
}

bool WXmlValueAccessor::SetInt(int value) {
    return WriteNumber(node_, validName_, utf8Name_, value);
}

bool WXmlValueAccessor::SetDouble(double value) {
    return WriteNumber(node_, validName_, utf8Name_, value);
}

bool WXmlValueAccessor::SetBool(bool value) {
    return Write(node_, validName_, utf8Name_, value ? "true" : "false");
}

bool WXmlValueAccessor::Remove() {
    const pugi::xml_attribute a = Find(node_, utf8Name_);
    return a && NodeAccess::Node(node_).remove_attribute(a);
}

/*
 * Stores a tree of styles as XML elements and reads it back with each value in its original C++
 * type. Going out, Write turns each value into a type name and text through Written and recurses
 * into substyles. Coming in, ReadItem checks one element's name, attributes and children strictly,
 * and Parsed turns the type name and text back into a value. The two directions must stay in step:
 * a type name or attribute added to one needs its counterpart in the other.
 */
#include "platform/svg/SvgStyleRecord.h"

#include "platform/svg/SvgEscapedText.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace velor::svg {
namespace {

// Deeper nesting is no effect's settings; the bound keeps reading a hostile file shallow.
constexpr int kMaxDepth = 16;

// Without a format or precision, to_chars writes the shortest text that reads back as exactly the
// same value, independent of the locale. 64 characters hold any of the integer and floating types
// used here, so the error code is not looked at.
template <class T> std::string Number(T value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The whole text must be the number: "3px", " 3" and "+3" are refused, and so is a value out of
// range for T, such as "300000000000" for a 32-bit int.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The type's name and the value's text; nullopt for a type with no written form.
std::optional<std::pair<const char*, std::string>> Written(const VlrUtils::Any& v) {
    if (v.Is<bool>())
        return std::pair{"bool", std::string(v.Get<bool>() ? "true" : "false")};
    if (v.Is<int>())
        return std::pair{"int", Number(v.Get<int>())};
    if (v.Is<unsigned>())
        return std::pair{"unsigned", Number(v.Get<unsigned>())};
    if (v.Is<std::int64_t>())
        return std::pair{"int64", Number(v.Get<std::int64_t>())};
    if (v.Is<std::uint64_t>())
        return std::pair{"uint64", Number(v.Get<std::uint64_t>())};
    if (v.Is<double>())
        return std::pair{"double", Number(v.Get<double>())};
    if (v.Is<float>())
        return std::pair{"float", Number(v.Get<float>())};
    if (v.Is<std::wstring>())
        return std::pair{"text", EscapeText(v.Get<std::wstring>())};
    if (v.Is<std::string>())
        return std::pair{"bytes", EscapeBytes(v.Get<std::string>())};
    return std::nullopt;
}

// The inverse of Written: the names compared here must be the ones it returns. An unknown type
// name or a text that does not parse gives nullopt.
std::optional<VlrUtils::Any> Parsed(std::string_view type, std::string_view text) {
    // The Any is built from the parsed T itself, so it holds the type the record named and a later
    // Is<T>() finds it.
    const auto wrap = [](const auto& value) -> std::optional<VlrUtils::Any> {
        if (!value)
            return std::nullopt;
        return VlrUtils::Any(*value);
    };
    if (type == "bool") {
        if (text == "true")
            return VlrUtils::Any(true);
        if (text == "false")
            return VlrUtils::Any(false);
        return std::nullopt;
    }
    if (type == "int")
        return wrap(ParseNumber<int>(text));
    if (type == "unsigned")
        return wrap(ParseNumber<unsigned>(text));
    if (type == "int64")
        return wrap(ParseNumber<std::int64_t>(text));
    if (type == "uint64")
        return wrap(ParseNumber<std::uint64_t>(text));
    if (type == "double")
        return wrap(ParseNumber<double>(text));
    if (type == "float")
        return wrap(ParseNumber<float>(text));
    if (type == "text")
        return wrap(UnescapeText(text));
    if (type == "bytes")
        return wrap(UnescapeBytes(text));
    return std::nullopt;
}

// Adds one child per property, then one per substyle with its own content nested inside. The
// result counts the values left out in the whole tree below style, not just at this level.
std::size_t Write(const Styles::Style& style, pugi::xml_node element, std::string_view prefix) {
    std::size_t skipped = 0;
    const std::string property = PrefixedName(prefix, "property");
    const std::string substyle = PrefixedName(prefix, "substyle");
    for (const auto& [key, value] : style.Properties()) {
        const auto written = Written(value);
        if (!written) {
            ++skipped;
            continue;
        }
        pugi::xml_node item = element.append_child(property.c_str());
        item.append_attribute("name") = EscapeText(key.Text()).c_str();
        item.append_attribute("type") = written->first;
        item.append_attribute("value") = written->second.c_str();
    }
    for (const auto& [key, sub] : style.Substyles()) {
        pugi::xml_node item = element.append_child(substyle.c_str());
        item.append_attribute("key") = EscapeText(key.Text()).c_str();
        // The category is written only when it differs from the key; ReadItem uses the key when
        // the attribute is absent.
        if (sub->GetCategoryName() != key)
            item.append_attribute("category") = EscapeText(sub->GetCategoryName().Text()).c_str();
        // Likewise the UI name is written only when it differs from the category name; without it
        // ReadItem hands the Style constructor an empty one.
        const std::wstring name = sub->GetCategoryUIName();
        if (name != sub->GetCategoryName().Text())
            item.append_attribute("name") = EscapeText(name).c_str();
        skipped += Write(*sub, item, prefix);
    }
    return skipped;
}

// The attributes an item may have, each at most once; false for any other.
bool TakeAttributes(pugi::xml_node item, const NamespaceScope& scope,
                    std::initializer_list<std::string_view> allowed,
                    std::initializer_list<std::string_view*> values) {
    // allowed and values run in parallel: the attribute named at position i is stored through the
    // pointer at position i, so both lists need the same length and order. An absent attribute
    // leaves its view untouched, hence empty, and the caller decides whether that is acceptable.
    // The views point into the XML tree.
    std::vector<bool> seen(allowed.size(), false);
    for (const pugi::xml_attribute a : item.attributes()) {
        const QualifiedName name = scope.AttributeName(a);
        if (NamespaceScope::IsDeclaration(a.name()))
            continue;
        // The record's attributes carry no namespace, so a prefixed one is refused even if its
        // local name is allowed.
        if (!name.bound || !name.uri.empty())
            return false;
        std::size_t i = 0;
        for (const std::string_view n : allowed) {
            if (n == name.local)
                break;
            ++i;
        }
        if (i == allowed.size() || seen[i])
            return false;
        seen[i] = true;
        *values.begin()[i] = a.value();
    }
    return true;
}

// Style changes only as the last step of either branch, so an item that fails leaves it as it was.
bool ReadItem(pugi::xml_node item, const NamespaceScope& scope, Styles::Style& style, int depth) {
    const QualifiedName itemName = scope.ElementName(item);
    if (itemName.Is(kEffectsNamespace, "property")) {
        std::string_view nameText, type, valueText;
        if (!TakeAttributes(item, scope, {"name", "type", "value"}, {&nameText, &type, &valueText}))
            return false;
        // A property has no content.
        for (const pugi::xml_node child : item.children())
            if (child.type() != pugi::node_comment)
                return false;
        const std::optional<std::wstring> name = UnescapeText(nameText);
        // A missing name or type attribute arrives here as empty text and is refused too.
        if (!name || name->empty() || type.empty())
            return false;
        std::optional<VlrUtils::Any> value = Parsed(type, valueText);
        const Styles::PropertyKey key(*name);
        // A key already present means the property was given twice; the first value is kept and
        // the item fails.
        if (!value || style.GetProperty(key))
            return false;
        style.SetProperty(key, std::move(*value));
        return true;
    }
    // The outermost item has depth 0, so substyles may nest sixteen deep (depths 0 to 15). A
    // property inside the sixteenth, at depth 16, is still read, since this limit is tested for
    // substyles only.
    if (!itemName.Is(kEffectsNamespace, "substyle") || depth >= kMaxDepth)
        return false;
    std::string_view keyText, categoryText, uiText;
    if (!TakeAttributes(item, scope, {"key", "category", "name"},
                        {&keyText, &categoryText, &uiText}))
        return false;
    const std::optional<std::wstring> keyName = UnescapeText(keyText);
    const std::optional<std::wstring> category = UnescapeText(categoryText);
    const std::optional<std::wstring> ui = UnescapeText(uiText);
    if (!keyName || keyName->empty() || !category || !ui)
        return false;
    const Styles::PropertyKey key(*keyName);
    if (style.FindSubstyle(key))
        return false;
    auto sub = std::make_unique<Styles::Style>(
        category->empty() ? key : Styles::PropertyKey(*category), *ui);
    // Comments are skipped, but text between the items makes the substyle malformed.
    for (const pugi::xml_node child : item.children()) {
        if (child.type() == pugi::node_comment)
            continue;
        if (child.type() != pugi::node_element)
            return false;
        // The child gets a scope of its own, so that namespace declarations on it count when its
        // name is resolved.
        if (!ReadItem(child, scope.Enter(child), *sub, depth + 1))
            return false;
    }
    // Attached only after all children were read, so a failure inside drops the half-filled
    // substyle with its unique_ptr.
    style.SetSubstyle(key, std::move(sub));
    return true;
}

} // namespace

std::size_t WriteStyleRecord(const Styles::Style& style, pugi::xml_node element,
                             std::string_view prefix) {
    return Write(style, element, prefix);
}

bool IsStyleRecordItem(const QualifiedName& name) {
    return name.Is(kEffectsNamespace, "property") || name.Is(kEffectsNamespace, "substyle");
}

bool ReadStyleRecordItem(pugi::xml_node item, const NamespaceScope& scope, Styles::Style& style) {
    return ReadItem(item, scope, style, 0);
}

} // namespace velor::svg

/*
 * Turns type-erased property values into text and back through a table of codecs keyed by C++
 * type. The constructor fills the table; Print, Plain and Parse fetch a codec through Find and
 * call one of its functions, so supporting another type takes just another entry. An unregistered
 * type, a codec without a parser and a word that does not read as its type end in ValueError.
 */
#include "app/opdock/text/ValueText.h"

#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_Guid.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/images/ImageList.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"
#include "platform/layout/PanelResources.h"
#include "platform/utils/Text.h"

#include <charconv>
#include <cstdint>
#include <fmt/format.h>

namespace opdock {
namespace {

template <class T> T ParseNumber(std::string_view text, const char* what) {
    // The whole word must be the number and fit T: for int, "12" reads, while "12x", "+12" and
    // "300000000000" end in the error below.
    if (const auto value = WholeNumber<T>(text))
        return *value;
    throw ValueError(fmt::format("'{}' is not {}", text, what));
}

// The parser keeps the pointer `what`, not a copy of its text, so it must outlive the codec, as
// the literals passed by the constructor do.
template <class T> ValueText::Codec NumberCodec(const char* name, const char* what) {
    return {name,
            [](const VlrUtils::Any& v) { return fmt::format("{}", v.Get<T>()); },
            {},
            [what](std::string_view t) { return VlrUtils::Any(ParseNumber<T>(t, what)); }};
}

using EntryList = WCmnUI_BaseList<WCmnUI_PlaceholderContentData>;

// The entries as the children of a "list" element (the node keeps its tree alive).
WXmlNode EntriesAsXml(const VlrUtils::Any& value) {
    WXmlDoc doc;
    doc.LoadXml(L"<list/>");
    const WXmlNode root = doc.GetRootNode();
    for (const WCmnUI_PlaceholderContentData& entry : value.Get<EntryList>())
        entry.AppendTo(root);
    return root;
}

VlrUtils::Guid ParseGuid(std::string_view text) {
    // An empty word gives the default GUID. It is handled before Parse, whose empty result is
    // taken below as a sign that the text did not read.
    if (text.empty())
        return {};
    const auto guid = VlrUtils::Guid::Parse(text);
    if (guid.IsEmpty())
        throw ValueError(fmt::format("'{}' is not a GUID", text));
    return guid;
}

// A GUID that names a panel the host knows prints with the panel's title beside it.
std::string Titled(const std::wstring& guid) {
    // Only the printed form carries the title. The plain form is the bare GUID, so a comparison
    // does not depend on which panels are known.
    const auto* resource = velor::layout::FindPanelResource(guid);
    return velor::ToUtf8(guid) + (resource ? " (" + velor::ToUtf8(resource->title) + ")" : "");
}

} // namespace

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // The backslash goes out first and the character itself follows below, so a"b becomes
        // "a\"b".
        if (c == '"' || c == '\\')
            out.push_back('\\');
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out.push_back(c);
    }
    return out + "\"";
}

std::string WithoutOwnLabel(std::string_view label, std::string_view value) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The size test comes first and keeps the index in range. Under the label "words", both
    // "Words" and "Wordsmith: 5" come back whole, as neither has a colon at index 5.
    if (label.empty() || value.size() <= label.size() || value[label.size()] != ':')
        return std::string(value);
    for (std::size_t i = 0; i < label.size(); ++i)
        if (lower(label[i]) != lower(value[i]))
            return std::string(value);
    // In "Words: 5" the start is 6, just after the colon, then 7 past the blank, which leaves "5".
    // A value of "Words:" alone leaves an empty string.
    std::size_t start = label.size() + 1;
    while (start < value.size() && value[start] == ' ')
        ++start;
    return std::string(value.substr(start));
}

// Each codec lists its name, printed form, plain form and parser in that order. Empty braces leave
// a function unset: Plain then uses the printed form, and Parse refuses the type.
ValueText::ValueText() {
    Add(typeid(int), NumberCodec<int>("int", "an integer"));
    Add(typeid(unsigned), NumberCodec<unsigned>("unsigned", "an unsigned integer"));
    Add(typeid(std::int64_t), NumberCodec<std::int64_t>("int64", "an integer"));
    Add(typeid(std::uint64_t), NumberCodec<std::uint64_t>("uint64", "an unsigned integer"));
    Add(typeid(double), NumberCodec<double>("double", "a number"));
    Add(typeid(bool), {"bool",
                       [](const VlrUtils::Any& v) { return v.Get<bool>() ? "true" : "false"; },
                       {},
                       [](std::string_view t) {
                           // The match is exact, case included: "True" and "yes" are refused.
                           if (t == "true" || t == "1")
                               return VlrUtils::Any(true);
                           if (t == "false" || t == "0")
                               return VlrUtils::Any(false);
                           throw ValueError(fmt::format("'{}' is not true or false", t));
                       }});
    Add(typeid(std::wstring),
        {"text", [](const VlrUtils::Any& v) { return Quote(velor::ToUtf8(v.Get<std::wstring>())); },
         [](const VlrUtils::Any& v) { return velor::ToUtf8(v.Get<std::wstring>()); },
         [](std::string_view t) { return VlrUtils::Any(velor::FromUtf8(t)); }});
    Add(typeid(WCmnUI_Guid),
        {"GUID", [](const VlrUtils::Any& v) { return Titled(v.Get<WCmnUI_Guid>().GetString()); },
         [](const VlrUtils::Any& v) { return velor::ToUtf8(v.Get<WCmnUI_Guid>().GetString()); },
         [](std::string_view t) { return VlrUtils::Any(WCmnUI_Guid(ParseGuid(t))); }});
    // XML goes on the lines after "DS.PROP =", and is compared in its compact form.
    Add(typeid(WXmlNode),
        {"XML",
         [](const VlrUtils::Any& v) {
             const auto& node = v.Get<WXmlNode>();
             return node.IsNull() ? std::string("(no node)")
                                  : "\n" + velor::ToUtf8(node.GetIndentedXml());
         },
         [](const VlrUtils::Any& v) { return velor::ToUtf8(v.Get<WXmlNode>().GetXml()); },
         [](std::string_view t) {
             WXmlDoc doc;
             if (!doc.LoadXml(velor::FromUtf8(t)))
                 throw ValueError("the value is not well-formed XML");
             // The node is handed out after its document goes out of scope, which works because a
             // node keeps its tree alive.
             return VlrUtils::Any(doc.GetRootNode());
         }});
    // An image list shows the keys of its images.
    Add(typeid(Framework::ImageList), {"image list",
                                       [](const VlrUtils::Any& v) {
                                           const auto& list = v.Get<Framework::ImageList>();
                                           // A null list is told apart from a list without images,
                                           // which prints as [].
                                           if (!list)
                                               return std::string("(no image list)");
                                           std::string keys = "[";
                                           // The text is just the bracket until a key is added, so
                                           // a size above 1 means a comma is due: keys a and b
                                           // give ["a", "b"].
                                           for (const std::wstring& key : list->GetKeys())
                                               keys += (keys.size() > 1 ? ", " : "") +
                                                       Quote(velor::ToUtf8(key));
                                           return keys + "]";
                                       },
                                       {},
                                       {}});
    // Lists of entries print as the "itemData" elements they stand for.
    Add(typeid(EntryList),
        {"entry list",
         [](const VlrUtils::Any& v) {
             return "\n" + velor::ToUtf8(EntriesAsXml(v).GetIndentedXml());
         },
         [](const VlrUtils::Any& v) { return velor::ToUtf8(EntriesAsXml(v).GetXml()); },
         {}});
    Add(typeid(VlrUtils::Guid),
        {"GUID", [](const VlrUtils::Any& v) { return Titled(v.Get<VlrUtils::Guid>().ToString()); },
         [](const VlrUtils::Any& v) { return velor::ToUtf8(v.Get<VlrUtils::Guid>().ToString()); },
         [](std::string_view t) { return VlrUtils::Any(ParseGuid(t)); }});
}

// Throws instead of returning null, so callers use the result unchecked. The reference survives
// later additions, as std::map does not move its entries.
const ValueText::Codec& ValueText::Find(std::type_index type) const {
    auto found = codecs_.find(type);
    if (found == codecs_.end())
        throw ValueError(fmt::format("values of type {} cannot be shown", type.name()));
    return found->second;
}

// Looks the type up without Find, so an unregistered type gets a name here and not a ValueError.
std::string ValueText::TypeName(std::type_index type) const {
    auto found = codecs_.find(type);
    return found == codecs_.end() ? type.name() : found->second.typeName;
}

std::string ValueText::Print(const VlrUtils::Any& value) const {
    if (value.IsEmpty())
        return "(nothing)";
    return Find(value.Type()).print(value);
}

std::string ValueText::Plain(const VlrUtils::Any& value) const {
    // A missing value compares as empty text, not as the "(nothing)" that Print shows.
    if (value.IsEmpty())
        return "";
    const Codec& codec = Find(value.Type());
    return codec.plain ? codec.plain(value) : codec.print(value);
}

VlrUtils::Any ValueText::Parse(const runtime_type& type, std::string_view text) const {
    const Codec& codec = Find(type.type);
    // Image lists and entry lists are registered without a parser: they can be shown and compared,
    // but not read from a word.
    if (!codec.parse)
        throw ValueError(
            fmt::format("values of type {} cannot be written as text", codec.typeName));
    return codec.parse(text);
}

} // namespace opdock

#include "host/framework/XmlContainer.h"

namespace {

constexpr std::wstring_view kContainer = L"container";
constexpr std::wstring_view kItemRef = L"itemRef";
constexpr std::wstring_view kItem = L"itemData";
constexpr std::wstring_view kGuid = L"@guid";
constexpr std::wstring_view kRef = L"@ref";
constexpr std::wstring_view kType = L"@type";
constexpr std::wstring_view kDock = L"@dock";

void SetIfGiven(const WXmlNode& node, std::wstring_view name, std::wstring_view value) {
    if (!value.empty())
        node.Attribute(name).SetString(value);
}

} // namespace

XmlContainer XmlContainer::CreateContainer(std::wstring_view guid, std::wstring_view reference) {
    WXmlNode child = node_.CreateChild(kContainer);
    SetIfGiven(child, kGuid, guid);
    SetIfGiven(child, kRef, reference);
    return XmlContainer(child);
}

XmlItemRef XmlContainer::CreateItemRef(std::wstring_view reference) {
    WXmlNode child = node_.CreateChild(kItemRef);
    SetIfGiven(child, kRef, reference);
    return XmlItemRef(child);
}

XmlItem XmlContainer::CreateItem(std::wstring_view reference, std::wstring_view guid,
                                 std::wstring_view type) {
    WXmlNode child = node_.CreateChild(kItem);
    SetIfGiven(child, kRef, reference);
    SetIfGiven(child, kGuid, guid);
    SetIfGiven(child, kType, type);
    return XmlItem(child);
}

XmlItem XmlContainer::FindItem(const WCmnUI_Guid& guid) const {
    if (guid.IsEmpty())
        return {};
    for (const WXmlNode& child : node_.GetChildren()) {
        if (child.GetName() != kItem)
            continue;
        const WXmlValueAccessor value = child.Attribute(kGuid);
        if (value.Exists() && WCmnUI_Guid(value.GetString()) == guid)
            return XmlItem(child);
    }
    return {};
}

XmlItem XmlContainer::FindItem(std::wstring_view guidText) const {
    if (guidText.empty())
        return {};
    for (const WXmlNode& child : node_.GetChildren()) {
        if (child.GetName() != kItem)
            continue;
        const WXmlValueAccessor value = child.Attribute(kGuid);
        if (value.Exists() && value.GetString() == guidText)
            return XmlItem(child);
    }
    return {};
}

std::vector<XmlItem> XmlContainer::GetItems() const {
    std::vector<XmlItem> items;
    for (const WXmlNode& child : node_.GetChildren())
        if (child.GetName() == kItem)
            items.emplace_back(child);
    return items;
}

WXmlValueAccessor XmlContainer::dock() const {
    return node_.Attribute(kDock);
}

void XmlContainer::dock(std::wstring_view side) {
    node_.Attribute(kDock).SetString(side);
}

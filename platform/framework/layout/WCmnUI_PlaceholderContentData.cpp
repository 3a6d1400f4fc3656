#include "host/framework/WCmnUI_PlaceholderContentData.h"

namespace {

void SetIfGiven(const WXmlNode& node, std::wstring_view name, std::wstring_view value) {
    if (!value.empty())
        node.Attribute(name).SetString(value);
}

} // namespace

WXmlNode WCmnUI_PlaceholderContentData::AppendTo(const WXmlNode& parent) const {
    WXmlNode item = parent.CreateChild(L"itemData");
    if (item.IsNull())
        return item;
    SetIfGiven(item, L"@type", type_);
    SetIfGiven(item, L"@text", text_);
    SetIfGiven(item, L"@styleName", styleName_);
    item.Attribute(L"@enable").SetBool(enable_);
    SetIfGiven(item, L"@guid", guid_.GetString());
    SetIfGiven(item, L"@icon", icon_);
    if (commandId_)
        item.Attribute(L"@placeholderCommandID").SetInt(*commandId_);
    if (checked_)
        item.Attribute(L"@checked").SetBool(true);
    if (separator_)
        item.Attribute(L"@separator").SetBool(true);
    return item;
}

#include "host/framework/XmlItemRef.h"

WXmlValueAccessor XmlItemRef::dock() const {
    return node_.Attribute(L"@dock");
}

void XmlItemRef::dock(std::wstring_view side) {
    node_.Attribute(L"@dock").SetString(side);
}

std::wstring XmlItemRef::GetReference() const {
    return node_.Attribute(L"@ref").GetString();
}

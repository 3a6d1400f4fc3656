#pragma once

#include "host/utils/Guid.h"

#include <string>
#include <string_view>

/// The framework's GUID value: made from the 36-character text, compared as that text.
class WCmnUI_Guid {
public:
    WCmnUI_Guid() = default;
    explicit WCmnUI_Guid(std::wstring_view text) : guid_(VlrUtils::Guid::Parse(text)) {}
    explicit WCmnUI_Guid(const VlrUtils::Guid& guid) : guid_(guid) {}

    bool IsEmpty() const { return guid_.IsEmpty(); }
    /// Lower-case 36-character text; empty for the empty GUID.
    std::wstring GetString() const { return guid_.ToString(); }
    const VlrUtils::Guid& Value() const { return guid_; }

    bool operator==(const WCmnUI_Guid&) const = default;

private:
    VlrUtils::Guid guid_;
};

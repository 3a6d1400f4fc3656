#pragma once

#include "host/xml/WXmlNode.h"

#include <string>
#include <string_view>

/// Reads and writes one attribute of an element, by name, as text, integer, bool or double.
///
/// The accessor looks the attribute up at every call, so it stays correct while the element
/// changes. Readers answer the fallback when the attribute is absent or its text is not a value of
/// the type asked for; writers answer false for a null node, or when the attribute is absent and
/// its name is not an XML name.
/// Booleans are written "true" and "false"; "true", "false" (in any case), "1" and "0" are read.
class WXmlValueAccessor {
public:
    WXmlValueAccessor() = default;
    /// name may carry a leading '@'.
    WXmlValueAccessor(const WXmlNode& node, std::wstring_view name);

    bool Exists() const;
    /// The attribute name, without '@'.
    const std::wstring& GetName() const { return name_; }

    std::wstring GetString(std::wstring_view fallback = {}) const;
    int GetInt(int fallback = 0) const;
    bool GetBool(bool fallback = false) const;
    double GetDouble(double fallback = 0.0) const;

    bool SetString(std::wstring_view value);
    bool SetInt(int value);
    bool SetBool(bool value);
    /// Written in the shortest form that reads back to the same value ("0.9").
    bool SetDouble(double value);

    /// Removes the attribute; answers whether it existed.
    bool Remove();

private:
    WXmlNode node_;
    std::wstring name_;
    std::string utf8Name_;
    bool validName_ = false;
};

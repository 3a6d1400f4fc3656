#pragma once

#include "host/framework/WCmnUI_Guid.h"
#include "host/xml/WXmlNode.h"

#include <optional>
#include <string>

/// One entry of a list-like control's content, as a data source hands it to the framework in a
/// WCmnUI_BaseList, or writes it as an "itemData" element of "placeholderData".
class WCmnUI_PlaceholderContentData {
public:
    WCmnUI_PlaceholderContentData() = default;
    /// An entry standing for the sub-panel or item with that identifier.
    explicit WCmnUI_PlaceholderContentData(const WCmnUI_Guid& guid) : guid_(guid) {}
    /// A full entry: commandId is handed back to the data source when the entry is chosen; icon is
    /// the key of its image in the image list bound beside the control.
    WCmnUI_PlaceholderContentData(int commandId, std::wstring text, bool separator, bool checked,
                                  bool enable, std::wstring icon, WCmnUI_Guid guid,
                                  std::wstring styleName)
        : text_(std::move(text)), styleName_(std::move(styleName)), icon_(std::move(icon)),
          guid_(std::move(guid)), commandId_(commandId), enable_(enable), checked_(checked),
          separator_(separator) {}

    const std::wstring& GetType() const { return type_; }
    void SetType(std::wstring type) { type_ = std::move(type); }
    const std::wstring& GetText() const { return text_; }
    const std::wstring& GetStyleName() const { return styleName_; }
    const std::wstring& GetIcon() const { return icon_; }
    const WCmnUI_Guid& GetGuid() const { return guid_; }
    /// None for an entry made from its identifier alone.
    std::optional<int> GetCommandId() const { return commandId_; }
    bool IsEnabled() const { return enable_; }
    bool IsChecked() const { return checked_; }
    bool IsSeparator() const { return separator_; }

    /// Appends the entry to parent as an "itemData" element and answers it. Attributes, in this
    /// order, each only when the entry has it: "@type", "@text", "@styleName", "@enable" (always),
    /// "@guid", "@icon", "@placeholderCommandID", then "@checked" and "@separator" when true.
    WXmlNode AppendTo(const WXmlNode& parent) const;

    bool operator==(const WCmnUI_PlaceholderContentData&) const = default;

private:
    std::wstring type_;
    std::wstring text_;
    std::wstring styleName_;
    std::wstring icon_;
    WCmnUI_Guid guid_;
    std::optional<int> commandId_;
    bool enable_ = true;
    bool checked_ = false;
    bool separator_ = false;
};

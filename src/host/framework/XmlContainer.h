#pragma once

#include "host/framework/WCmnUI_Guid.h"
#include "host/framework/XmlItem.h"
#include "host/framework/XmlItemRef.h"
#include "host/xml/WXmlNode.h"

#include <string_view>
#include <vector>

/// Builds layout XML on a node: nested containers, references to the framework's panels and
/// buttons, and plain items. Each call appends one child element to the container's node;
/// attributes given as empty text are not written:
///
///     CreateContainer(guid, ref)      <container guid="..." ref="..."/>
///     CreateItemRef(ref)              <itemRef ref="..."/>
///     CreateItem(ref, guid, type)     <itemData ref="..." guid="..." type="..."/>
///     dock(side)                      dock="..." on the container (or item reference) itself
///
/// A container on a null node builds nothing and hands out null builders.
class XmlContainer {
public:
    XmlContainer() = default;
    explicit XmlContainer(const WXmlNode& node) : node_(node) {}
    /// Puts the container on another node; what was built on the previous one stays there.
    XmlContainer& operator=(const WXmlNode& node) {
        node_ = node;
        return *this;
    }

    const WXmlNode& Node() const { return node_; }
    bool IsValid() const { return node_.IsValid(); }

    XmlContainer CreateContainer(std::wstring_view guid = {}, std::wstring_view reference = {});
    XmlItemRef CreateItemRef(std::wstring_view reference);
    XmlItem CreateItem(std::wstring_view reference, std::wstring_view guid, std::wstring_view type);

    /// The first "itemData" child whose "@guid" holds the same GUID; none for an empty GUID.
    XmlItem FindItem(const WCmnUI_Guid& guid) const;
    /// The first "itemData" child whose "@guid" is exactly this text (a number, a name, a GUID).
    XmlItem FindItem(std::wstring_view guidText) const;
    /// The "itemData" children in order.
    std::vector<XmlItem> GetItems() const;

    /// The docking side ("@dock"), to read or write.
    WXmlValueAccessor dock() const;
    void dock(std::wstring_view side);

private:
    WXmlNode node_;
};

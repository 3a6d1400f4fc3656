#pragma once

#include "host/xml/WXmlNode.h"

#include <string>
#include <string_view>

/// A reference, in a layout container, to a panel or button that the framework fills from its own
/// layout resources: an "itemRef" element (see XmlContainer).
class XmlItemRef {
public:
    XmlItemRef() = default;
    explicit XmlItemRef(const WXmlNode& node) : node_(node) {}

    const WXmlNode& Node() const { return node_; }
    bool IsValid() const { return node_.IsValid(); }

    /// The referenced resource ("@ref").
    std::wstring GetReference() const;

    /// The docking side ("@dock"), to read or write.
    WXmlValueAccessor dock() const;
    void dock(std::wstring_view side);

private:
    WXmlNode node_;
};

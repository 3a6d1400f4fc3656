#pragma once

#include "host/xml/WXmlNode.h"

/// One item of a layout container, standing on its "itemData" element (see XmlContainer).
/// Made from any node, so that a node handed back by the framework can be compared with it.
class XmlItem {
public:
    XmlItem() = default;
    XmlItem(const WXmlNode& node) : node_(node) {}

    const WXmlNode& Node() const { return node_; }
    bool IsValid() const { return node_.IsValid(); }

    /// Items are equal when they stand on the same node.
    bool operator==(const XmlItem& other) const { return node_ == other.node_; }

private:
    WXmlNode node_;
};

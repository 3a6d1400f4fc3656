#pragma once

#include "host/xml/WXPath.h"
#include "host/xml/WXmlNode.h"

#include <cstdint>

class WXmlDoc;
struct EffectRow;

/// The XML item the list control draws an effects row from: a copy of one template, filled with
/// the row's caption, check states and index. Its parts carry the ids row events are told apart
/// by: "caption", "visibility" and "settings"; the row as a whole has the type
/// "listItemComposite".
class EffectItemTemplate {
public:
    EffectItemTemplate();

    /// Builds the template in doc; does nothing when it is built already.
    void Build(const WXmlDoc& doc);
    bool IsBuilt() const { return template_.IsValid(); }

    /// A filled copy of the template for the row at index; the template is left untouched.
    WXmlNode ItemFor(const EffectRow& row, std::uint64_t index) const;

private:
    WXmlNode template_;
    WXPath container_;
    WXPath caption_;
    WXPath visibility_;
    WXPath settings_;
};

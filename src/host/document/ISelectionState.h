#pragma once

#include <cstdint>
#include <vector>

class WNodeHandle;
struct WPropURLInfo;
namespace Styles {
class Style;
}

/// What the editor knows about the current selection beyond its list of objects.
class ISelectionState {
public:
    virtual ~ISelectionState() = default;

    /// Whether the selection has a primary object that the property panels describe.
    virtual bool IsPrimaryMode() const = 0;
    virtual WNodeHandle* GetPrimaryObject() const = 0;

    /// The styles new objects get: graphic: the style of new shapes; text: those of new artistic
    /// and paragraph text.
    virtual std::vector<Styles::Style*> GetDefaultStyles(bool graphic, bool text) const = 0;

    virtual bool CanLock() const = 0;
    virtual bool CanUnlock() const = 0;

    /// The number of objects an edit of the selection changes, and the first of them (or null).
    virtual std::int32_t GetEditCount() const = 0;
    virtual WNodeHandle* GetFirstEditedObject() const = 0;

    /// Internet query A: 1 when the first edited object is a text object carrying a link (its
    /// links are edited inside the text), else 0.
    virtual std::int32_t GetTextLinkState() const = 0;
    /// Internet query B: every edited object can carry a web behaviour.
    virtual bool CanHaveInternetBehaviour() const = 0;
    /// The link record of the first edited object (empty when it has none); never null.
    virtual const WPropURLInfo* GetCurrentURLInfo() const = 0;
};

#pragma once

#include <string>

class WNodeHandle;

/// A tool state that has its own panel in the object properties docker.
class IStateProperties {
public:
    virtual ~IStateProperties();
    /// The object-type key (a GUID string) of the panel for the object, or for the tool itself
    /// with a null object; empty for none.
    virtual std::wstring GetObjectTypeKey(WNodeHandle* node) const = 0;
    /// The key of the panel's button; empty for none.
    virtual std::wstring GetButtonKey(WNodeHandle* node) const = 0;
};

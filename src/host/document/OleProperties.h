#pragma once

#include <cstdint>
#include <string>

class IDazoDocComponent;
class WNodeHandle;

/// What the editor tells of an embedded or linked (OLE) object.
struct OLE_OBJECT_PROPERTIES {
    /// Where the object lives: "Embedded" or the linked file.
    std::wstring location;
    /// The kind of object, as its server names it.
    std::wstring type;
};

/// Fills the record for an OLE object and answers non-zero; any other object leaves it as it
/// was and answers 0.
std::int32_t OLEClientGetProperties(IDazoDocComponent* document, WNodeHandle* node,
                                    OLE_OBJECT_PROPERTIES& properties);

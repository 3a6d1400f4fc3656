#pragma once

#include <cstdint>
#include <optional>
#include <string>

class WNodeHandle;
struct _UDIIMG;

/// Property ids of GetObjectProp.
inline constexpr std::int32_t OBJPROP_BITMAP = 30;
inline constexpr std::int32_t OBJPROP_SOURCE_LINK = 40110;

/// A property record of an object. The id tells the derived record.
struct WObjectProp {
    std::int32_t id = 0;
};

/// Property 30: a bitmap object's image.
struct WBitmapProp : WObjectProp {
    _UDIIMG* image = nullptr;
    /// Index in the document's list of externally linked bitmaps, or -1.
    std::int32_t linkIndex = -1;
};

/// Property 40110: the link to where the object's content came from.
struct WSourceLinkProp : WObjectProp {
    /// The link text; unset when the record exists without one.
    std::optional<std::wstring> linkText;
};

/// The object's property record of that id, or null (no such record, or a null node). reserved is
/// passed as null.
WObjectProp* GetObjectProp(WNodeHandle* node, std::int32_t id, void* reserved);

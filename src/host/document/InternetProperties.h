#pragma once

#include "host/color/CLR_COLORSPEC.h"

#include <cstdint>
#include <string>

class IDazoDocComponent;
class WNodeHandle;

/// The target frame and alternative text of an object's link. flags say which fields hold a
/// value (on reading) or are to be changed (on logging).
struct WPropTargetFrameInfo {
    static constexpr std::uint32_t TargetFrameFlag = 1 << 0;
    static constexpr std::uint32_t AltCommentsFlag = 1 << 1;

    std::uint32_t flags = 0;
    std::wstring targetFrame;
    std::wstring altComments;
};

/// An object's link address, with the colours links are drawn in.
struct WPropURLInfo {
    static constexpr std::uint32_t UrlFlag = 1 << 0;
    static constexpr std::uint32_t ColorFlag = 1 << 1;
    static constexpr std::uint32_t VisitedColorFlag = 1 << 2;
    static constexpr std::uint32_t HotspotFlag = 1 << 3;

    std::uint32_t flags = 0;
    std::wstring url;
    CLR_COLORSPEC color;
    CLR_COLORSPEC visitedColor;
};

/// An object's bookmark (anchor) name.
struct WPropAnchorName {
    static constexpr std::uint32_t NameFlag = 1 << 0;

    std::uint32_t flags = 0;
    std::wstring name;
};

/// Fills the record from the object's link; answers non-zero when the object has a target frame
/// or an alternative text. inherited non-zero: an object in a group without its own values takes
/// the group's.
std::int32_t OBAGetPropTargetFrameInfo(WNodeHandle* node, WPropTargetFrameInfo& info,
                                       IDazoDocComponent* document, std::int32_t inherited);
/// The same for the link address: non-zero when the object has one.
std::int32_t OBAGetPropURLInfo(WNodeHandle* node, WPropURLInfo& info, IDazoDocComponent* document,
                               std::int32_t inherited);
/// The same for the bookmark name: non-zero when the object has one.
std::int32_t OBAGetPropAnchorName(IDazoDocComponent* document, WNodeHandle* node,
                                  WPropAnchorName& info, std::int32_t inherited);

/// Sets the flagged fields on every editable selected object as one undoable change (undo text
/// "Change Target Frame", "Change Alternative Text" or "Change Link Properties"). Answers non-zero
/// when something changed; nothing flagged, nothing selected or no document changes nothing.
std::int32_t LogTargetFrameUpdate(IDazoDocComponent* document, const WPropTargetFrameInfo& info);
/// The same for the bookmark name (undo text "Change Bookmark Name").
std::int32_t LogAnchorNameUpdate(IDazoDocComponent* document, const WPropAnchorName& info);

#pragma once

#include <cstdint>
#include <string>

class IDazoDocComponent;
class WNodeHandle;
struct _RIMAGE;

/// Non-zero when the object is a bitmap of one bit per pixel.
std::int32_t BMPIsMonoBitmap(WNodeHandle* node);

/// The resolution the raster has at the object's size in the drawing, in dots per kilometre,
/// horizontally and vertically. Answers false, leaving both as they were, for an object without
/// size or a null argument.
bool BMPGetResolutionFromObjectSize(WNodeHandle* node, const _RIMAGE* image,
                                    IDazoDocComponent* document, std::uint32_t& horizontal,
                                    std::uint32_t& vertical);

/// The display text of the document's externally linked bitmap at index (its file); empty for an
/// index outside the list.
std::wstring GetStrFromExternalLinkedBitmapList(IDazoDocComponent* document, std::int64_t index);

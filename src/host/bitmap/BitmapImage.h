#pragma once

#include <cstdint>

struct _RIMAGE;
/// The image of a bitmap object: its base raster, its transparency mask and how it was made.
struct _UDIIMG;
using UDIIMG = _UDIIMG*;

/// The base raster of the image. mask, when not null, receives the transparency mask (null when
/// the image has none). flags is passed as 1.
_RIMAGE* UDIIMGGetBaseImageWithMask(UDIIMG image, _RIMAGE** mask, std::int32_t flags);

/// Non-zero for an image in spot-colour channels.
std::int32_t UDIIMGIsDeviceN(UDIIMG image);
/// Non-zero for a duotone image (a paletted image made of one to four inks).
std::int32_t UDIIMGIsDuotone(UDIIMG image);
/// Non-zero for an image whose pixels stay in an external file.
std::int32_t UDIIMGIsExternallyLinked(UDIIMG image);

/*
 * Answers the host's questions about raster images and bitmap objects from fields of _RIMAGE,
 * _UDIIMG and the node's stored facts. The image getters return 0 or null for a null image, so a 0
 * can also mean that there was no image. The object functions start from a node handle or a
 * document instead and refuse what does not fit before they read it.
 */
#include "host/bitmap/RasterImage.h"
#include "host/bitmap/BitmapImage.h"
#include "host/bitmap/BitmapObject.h"

#include "platform/document/Document.h"
#include "platform/document/ObjectKinds.h"
#include "platform/drawing/RasterData.h"

#include <cmath>
#include <limits>

std::int32_t RIPGetWidth(const _RIMAGE* image) {
    return image ? image->width : 0;
}
std::int32_t RIPGetHeight(const _RIMAGE* image) {
    return image ? image->height : 0;
}
std::int32_t RIPGetImageType(const _RIMAGE* image) {
    return image ? image->type : 0;
}
const RIP_PALETTE* RIPGetPalette(const _RIMAGE* image) {
    return image && image->palette ? &*image->palette : nullptr;
}
std::int32_t RIPGetPlanes(const _RIMAGE* image) {
    return image ? image->planes : 0;
}
std::int32_t RIPGetBitsPerPlane(const _RIMAGE* image) {
    return image ? image->bitsPerPlane : 0;
}

// Both pointers point into image, which keeps ownership. A given mask is written in every case, so
// an opaque or null image leaves null there, not an old value.
_RIMAGE* UDIIMGGetBaseImageWithMask(UDIIMG image, _RIMAGE** mask, std::int32_t) {
    if (mask)
        *mask = image && image->mask ? &*image->mask : nullptr;
    return image ? &image->base : nullptr;
}

std::int32_t UDIIMGIsDeviceN(UDIIMG image) {
    return image && image->deviceN ? 1 : 0;
}
std::int32_t UDIIMGIsDuotone(UDIIMG image) {
    return image && image->duotone ? 1 : 0;
}
std::int32_t UDIIMGIsExternallyLinked(UDIIMG image) {
    return image && image->externallyLinked ? 1 : 0;
}

namespace {

// Null unless the node is a Drawing of type Bitmap whose facts hold a bitmap; those facts keep
// ownership of the result.
const velor::BitmapFacts* BitmapOf(WNodeHandle* handle) {
    if (!handle)
        return nullptr;
    const auto& node = velor::Node::Of(handle);
    if (node.ClassCode() != velor::ClassCode::Drawing || node.TypeCode() != velor::TypeCode::Bitmap)
        return nullptr;
    const auto* facts = node.FindFacts();
    return facts ? facts->bitmap.get() : nullptr;
}

// For example, 300 pixels across 254000 units (25.4 mm) give 11811024 dots per kilometre.
std::uint32_t DotsPerKilometre(std::int32_t pixels, std::int64_t docUnits) {
    // One document unit is 1e-10 km.
    const double dots = static_cast<double>(pixels) * 1e10 / static_cast<double>(docUnits);
    // Converting a double beyond the target's range is undefined, so tiny objects are capped: 1
    // pixel on 1 unit would be 1e10.
    return static_cast<std::uint32_t>(
        std::min(std::round(dots), double{std::numeric_limits<std::uint32_t>::max()}));
}

} // namespace

std::int32_t BMPIsMonoBitmap(WNodeHandle* handle) {
    const auto* bitmap = BitmapOf(handle);
    return bitmap && bitmap->image.base.planes * bitmap->image.base.bitsPerPlane == 1 ? 1 : 0;
}

bool BMPGetResolutionFromObjectSize(WNodeHandle* handle, const _RIMAGE* image,
                                    IDazoDocComponent* document, std::uint32_t& horizontal,
                                    std::uint32_t& vertical) {
    if (!handle || !image || !document)
        return false;
    const CRect& b = velor::Node::Of(handle).bounds;
    const std::int64_t w = b.Width() < 0 ? -b.Width() : b.Width();
    const std::int64_t h = b.Height() < 0 ? -b.Height() : b.Height();
    // An extent of zero would divide by zero below; horizontal and vertical then stay as the
    // caller set them.
    if (w == 0 || h == 0)
        return false;
    horizontal = DotsPerKilometre(image->width, w);
    vertical = DotsPerKilometre(image->height, h);
    return true;
}

std::wstring GetStrFromExternalLinkedBitmapList(IDazoDocComponent* document, std::int64_t index) {
    const auto* doc = dynamic_cast<const velor::Document*>(document);
    // The cast also yields null for a null document.
    if (!doc || index < 0 ||
        static_cast<std::uint64_t>(index) >= doc->ExternalLinkedBitmaps().size())
        return {};
    return doc->ExternalLinkedBitmaps()[static_cast<std::size_t>(index)];
}

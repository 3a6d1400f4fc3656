/*
 * Turns the first selected object into the texts that the bitmap section binds to. Update empties
 * the stored strings, has FillFacts fill them when the object is a bitmap, and announces the
 * properties; the getters hand out the stored strings without touching the document. The texts
 * therefore stay as they were until the next Update, whatever happens to the object meanwhile.
 */
#include "bitmap/BitmapPropertiesDS.h"

#include "bitmap/BitmapNames.h"
#include "bitmap/ColorModeText.h"
#include "bitmap/DotsPerInch.h"
#include "component/BoundNames.h"
#include "host/bitmap/BitmapImage.h"
#include "host/bitmap/BitmapObject.h"
#include "host/bitmap/RasterImage.h"
#include "host/document/ObjectProps.h"
#include "host/document/WNodeHandle.h"
#include "host/resources/Resources.h"
#include "host/utils/ShellUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr std::wstring_view kSizeKey = L"da06b39e-71e7-4718-88cb-1cdbea0d1454";
constexpr std::wstring_view kResolutionKey = L"f3c261f6-59f7-4af4-8956-40c279ffe682";

constexpr std::uint32_t kDrawingObjectClass = 1;
constexpr std::uint32_t kBitmapType = 5;
/// The image type that stands for a DeviceN image, whatever its raster.
constexpr std::int32_t kDeviceNImageType = 18;
constexpr std::int32_t kShowNormal = 1;

bool IsBitmapObject(const WNodeHandle* node) {
    const WObjectRecord* record = node->GetObjectRecord();
    return record && record->ClassCode() == kDrawingObjectClass && record->typeCode == kBitmapType;
}

std::int32_t BitsPerPixel(const _RIMAGE* raster) {
    // Multiplied in 64 bits so that large counts do not overflow 32, then clamped to the range of
    // the result. 3 planes of 8 bits give 24.
    const std::int64_t bits = std::int64_t{RIPGetPlanes(raster)} * RIPGetBitsPerPlane(raster);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        bits, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

BitmapPropertiesDS::~BitmapPropertiesDS() = default;

void BitmapPropertiesDS::FillDataSourceMap() {
    AddReadOnlyProperty(BitmapNames::Size, this, &BitmapPropertiesDS::GetSize);
    AddReadOnlyProperty(BitmapNames::ColorMode, this, &BitmapPropertiesDS::GetColorMode);
    AddReadOnlyProperty(BitmapNames::Resolution, this, &BitmapPropertiesDS::GetResolution);
    AddReadOnlyProperty(BitmapNames::ExternalSource, this, &BitmapPropertiesDS::GetExternalSource);
    AddReadOnlyProperty(BitmapNames::SourceLink, this, &BitmapPropertiesDS::GetSourceLink);
    AddCommand(BitmapNames::OnOpenSourceLink, this, &BitmapPropertiesDS::OnOpenSourceLink);
}

void BitmapPropertiesDS::Update(IDazoDocComponent* document, WNodeHandle* first) {
    // Emptied first, so wherever FillFacts stops, the fields it did not reach are blank instead of
    // showing the previous object.
    size_.clear();
    colorMode_.clear();
    resolution_.clear();
    externalSource_.clear();
    sourceLink_.clear();
    // Only the first selected object counts: bitmaps further on show nothing.
    if (document && first && IsBitmapObject(first))
        FillFacts(document, first);
    // Announced even when nothing was found, so that listeners can drop the old texts.
    UpdateListeners(BoundNames::All);
}

void BitmapPropertiesDS::FillFacts(IDazoDocComponent* document, WNodeHandle* bitmap) {
    using Framework::Resources::Format;
    using Framework::Resources::GetString;
    // A bitmap object without its record or raster shows nothing rather than guessing.
    const WObjectProp* prop = GetObjectProp(bitmap, OBJPROP_BITMAP, nullptr);
    // The static_cast below checks nothing itself; the id is what shows that the property is a
    // WBitmapProp.
    if (!prop || prop->id != OBJPROP_BITMAP)
        return;
    const auto& record = static_cast<const WBitmapProp&>(*prop);
    const UDIIMG image = record.image;
    const _RIMAGE* raster = image ? UDIIMGGetBaseImageWithMask(image, nullptr, 1) : nullptr;
    if (!raster)
        return;

    size_ = Format(GetString(kSizeKey), RIPGetWidth(raster), RIPGetHeight(raster));

    const std::int32_t imageType =
        UDIIMGIsDeviceN(image) != 0 ? kDeviceNImageType : RIPGetImageType(raster);
    const RIP_PALETTE* palette = RIPGetPalette(raster);
    const std::int32_t paletteSize = palette ? std::int32_t{palette->count} : 0;
    colorMode_ = Bitmap::GetColorModeText(imageType, BitsPerPixel(raster), paletteSize,
                                          UDIIMGIsDuotone(image) != 0);

    // Both are in dots per kilometre: 11811024 * 2.54 / 100000 is just over 300 and shows as 300.
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    BMPGetResolutionFromObjectSize(bitmap, raster, document, x, y);
    resolution_ = Format(GetString(kResolutionKey), Bitmap::DotsPerInch(x), Bitmap::DotsPerInch(y));

    // For an image that is not externally linked the text stays empty.
    if (UDIIMGIsExternallyLinked(image) != 0)
        externalSource_ =
            GetStrFromExternalLinkedBitmapList(document, std::int64_t{record.linkIndex});

    // Looked up whether or not the image is externally linked, but after the returns above: a
    // bitmap without a raster shows no source link either.
    const WObjectProp* link = GetObjectProp(bitmap, OBJPROP_SOURCE_LINK, nullptr);
    if (link && link->id == OBJPROP_SOURCE_LINK) {
        const auto& source = static_cast<const WSourceLinkProp&>(*link);
        // The property can be there with a null linkText, which leaves the link empty.
        if (source.linkText)
            sourceLink_ = *source.linkText;
    }
}

// Opens the string stored by the last Update, the same one GetSourceLink returns, and does nothing
// when there is none.
void BitmapPropertiesDS::OnOpenSourceLink() {
    // A link with a NUL in it would be cut short on its way: another link than the one shown.
    if (sourceLink_.empty() || sourceLink_.find(L'\0') != std::wstring::npos)
        return;
    VlrUtils::ShellUtils::ExecuteW(nullptr, nullptr, sourceLink_.c_str(), nullptr, nullptr,
                                   kShowNormal);
}

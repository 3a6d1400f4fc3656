/*
 * Picks the resource string for a raster's image type and fills in the depth where the string
 * takes one. A type without a case of its own gets a general string, still with its depth.
 */
#include "bitmap/ColorModeText.h"

#include "host/resources/Resources.h"

#include <string_view>

namespace Bitmap {
namespace {

constexpr std::wstring_view kOneBitKey = L"0ece21e3-7a1a-4bb8-afc6-6c4e323e833a";
constexpr std::wstring_view kType3Key = L"761cb2de-e675-40eb-9227-6c5302140648";
constexpr std::wstring_view kLevelsKey = L"38b8b8d3-10c4-45e3-a90a-01ad870eb5dc";
constexpr std::wstring_view kType6Key = L"b1dfca5c-ea4b-4bc4-b51e-4472f953197a";
constexpr std::wstring_view kDuotoneKey = L"6d9a5f94-0b6d-419e-aa6d-c75032bb156b";
constexpr std::wstring_view kPaletteKey = L"3d508472-8816-462f-b1f9-6ed2c139f31d";
constexpr std::wstring_view kType11Key = L"068c7872-7736-4382-acfd-4e79bb5fa7ee";
constexpr std::wstring_view kDeviceNKey = L"e2d4d074-8f40-490f-926b-ec9e2658fc57";
constexpr std::wstring_view kOtherKey = L"fd2f5c80-8440-49de-a09e-d215d3ce344c";

/// A palette of up to 16 entries is shown as 4-bit, a larger one as 8-bit, whatever the raster's
/// own depth.
constexpr std::int32_t kSmallPaletteEntries = 16;

} // namespace

std::wstring GetColorModeText(std::int32_t imageType, std::int32_t bitsPerPixel,
                              std::int32_t paletteSize, bool duotone) {
    using Framework::Resources::Format;
    using Framework::Resources::GetString;
    switch (imageType) {
    case 1:
    case 12:
        return Format(GetString(kOneBitKey), bitsPerPixel);
    case 3:
        return Format(GetString(kType3Key), bitsPerPixel);
    // Types 5 and 14 share a string and differ in the count filled in: 256 is 2 to the 8th, 65536
    // is 2 to the 16th.
    case 5:
        return Format(GetString(kLevelsKey), bitsPerPixel, 256);
    case 6:
        return GetString(kType6Key);
    case 10:
        // The duotone flag counts for type 10 only and goes before the palette, whose size is then
        // not shown.
        if (duotone)
            return Format(GetString(kDuotoneKey), bitsPerPixel, 256);
        // 16 entries give 4 and 17 give 8. Without a palette the size is 0, so the text gets 4 and
        // 0.
        return Format(GetString(kPaletteKey), paletteSize <= kSmallPaletteEntries ? 4 : 8,
                      paletteSize);
    case 11:
        return Format(GetString(kType11Key), bitsPerPixel);
    case 14:
        return Format(GetString(kLevelsKey), bitsPerPixel, 65536);
    // Like type 6, shown without a depth: bitsPerPixel is not used.
    case 18:
        return GetString(kDeviceNKey);
    default:
        return Format(GetString(kOtherKey), bitsPerPixel);
    }
}

} // namespace Bitmap

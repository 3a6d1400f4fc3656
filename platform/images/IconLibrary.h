#pragma once

#include "platform/images/RgbaRaster.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace velor::images {

/// The icons IBitmap::Load finds by key: the host's stock icons, and any a host adds (which
/// take precedence). Keys are compared without regard to ASCII case, as GUID keys are written
/// either way.
class IconLibrary {
public:
    static IconLibrary& Instance();

    /// Adds an icon, or replaces one added before; an empty raster is refused (false).
    bool Add(std::wstring_view key, RgbaRaster pixels);
    /// Removes an added icon (a stock icon of the key shows again); false when none was added.
    bool Remove(std::wstring_view key);
    /// The pixels of the icon; nullopt when there is none.
    std::optional<RgbaRaster> Find(std::wstring_view key) const;

private:
    IconLibrary();

    mutable std::mutex mutex_;
    std::map<std::wstring, RgbaRaster, std::less<>> stock_;
    std::map<std::wstring, RgbaRaster, std::less<>> added_;
};

/// Pixel art: rows of equal length, each character a pixel looked up in the palette (a
/// character not in it is transparent). Throws std::invalid_argument for rows of unequal length.
RgbaRaster RasterFromArt(std::initializer_list<std::string_view> rows,
                         std::initializer_list<std::pair<char, std::uint32_t>> palette);

} // namespace velor::images

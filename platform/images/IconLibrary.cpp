#include "platform/images/IconLibrary.h"

#include "platform/images/StockIcons.h"

#include <stdexcept>

namespace velor::images {
namespace {

std::wstring Normalized(std::wstring_view key) {
    std::wstring result(key);
    for (wchar_t& c : result)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return result;
}

} // namespace

IconLibrary::IconLibrary() {
    for (auto& [key, pixels] : StockIcons())
        stock_.emplace(Normalized(key), std::move(pixels));
}

IconLibrary& IconLibrary::Instance() {
    static IconLibrary library;
    return library;
}

bool IconLibrary::Add(std::wstring_view key, RgbaRaster pixels) {
    if (pixels.Width() == 0 || pixels.Height() == 0)
        return false;
    std::lock_guard lock(mutex_);
    added_.insert_or_assign(Normalized(key), std::move(pixels));
    return true;
}

bool IconLibrary::Remove(std::wstring_view key) {
    std::lock_guard lock(mutex_);
    return added_.erase(Normalized(key)) > 0;
}

std::optional<RgbaRaster> IconLibrary::Find(std::wstring_view key) const {
    const std::wstring normalized = Normalized(key);
    std::lock_guard lock(mutex_);
    if (auto found = added_.find(normalized); found != added_.end())
        return found->second;
    if (auto found = stock_.find(normalized); found != stock_.end())
        return found->second;
    return std::nullopt;
}

RgbaRaster RasterFromArt(std::initializer_list<std::string_view> rows,
                         std::initializer_list<std::pair<char, std::uint32_t>> palette) {
    const std::size_t width = rows.size() ? rows.begin()->size() : 0;
    RgbaRaster raster(static_cast<std::int32_t>(width), static_cast<std::int32_t>(rows.size()));
    std::int32_t y = 0;
    for (std::string_view row : rows) {
        if (row.size() != width)
            throw std::invalid_argument("pixel art rows differ in length");
        for (std::size_t x = 0; x < width; ++x)
            for (const auto& [c, rgba] : palette)
                if (row[x] == c)
                    raster.Set(static_cast<std::int32_t>(x), y, rgba);
        ++y;
    }
    return raster;
}

} // namespace velor::images

#include "host/images/ImageListBase.h"

#include "host/images/IBitmap.h"
#include "host/images/IImage.h"
#include "platform/images/PngWriter.h"
#include "platform/images/RasterContext.h"
#include "platform/images/RasterIcon.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <new>

namespace Framework {

struct ImageListBase::Items {
    struct Entry {
        IImage* image = nullptr; // the list's own reference
        bool valid = true;
        std::uint64_t firstSet = 0; // orders GetKeys
        std::uint64_t lastSet = 0;  // the oldest goes first past the maximum size
    };
    std::map<std::wstring, Entry, std::less<>> entries;
    std::size_t maxSize = 0;
    std::uint64_t clock = 0;

    void Drop(std::map<std::wstring, Entry, std::less<>>::iterator it) {
        IImage* image = it->second.image;
        entries.erase(it);
        if (image)
            image->Release();
    }

    void Trim() {
        while (maxSize > 0 && entries.size() > maxSize) {
            auto oldest =
                std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                    return a.second.lastSet < b.second.lastSet;
                });
            Drop(oldest);
        }
    }
};

ImageListBase::ImageListBase(std::size_t maxSize) : items_(std::make_unique<Items>()) {
    items_->maxSize = maxSize;
}

ImageListBase::~ImageListBase() {
    // Release after the entries are gone, so an image's destructor finds the list consistent.
    DeleteAllItems();
}

IImage* ImageListBase::GetItem(std::wstring_view name) {
    if (auto found = items_->entries.find(name);
        found != items_->entries.end() && IsCacheValid(name))
        return found->second.image;
    IImage* made = CacheMiss(name);
    if (!made) {
        // What was held under the name is out of date and nothing replaces it.
        if (auto stale = items_->entries.find(name); stale != items_->entries.end())
            items_->Drop(stale);
        return nullptr;
    }
    SetItem(name, made);
    made->Release(); // the list holds its own reference now
    auto held = items_->entries.find(name);
    return held == items_->entries.end() ? nullptr : held->second.image;
}

bool ImageListBase::ItemExists(std::wstring_view name) const {
    return items_->entries.find(name) != items_->entries.end();
}

void ImageListBase::SetItem(std::wstring_view name, IImage* image) {
    if (!image) {
        RemoveItem(name);
        return;
    }
    image->AddRef();
    const std::uint64_t now = ++items_->clock;
    auto found = items_->entries.find(name);
    if (found == items_->entries.end()) {
        items_->entries.emplace(std::wstring(name), Items::Entry{image, true, now, now});
    } else {
        IImage* previous = found->second.image;
        found->second.image = image;
        found->second.valid = true;
        found->second.lastSet = now;
        if (previous)
            previous->Release();
    }
    items_->Trim();
}

void ImageListBase::InvalidateItem(std::wstring_view name) {
    if (auto found = items_->entries.find(name); found != items_->entries.end())
        found->second.valid = false;
}

bool ImageListBase::RemoveItem(std::wstring_view name) {
    auto found = items_->entries.find(name);
    if (found == items_->entries.end())
        return false;
    items_->Drop(found);
    return true;
}

std::vector<std::wstring> ImageListBase::GetKeys() const {
    std::vector<std::pair<std::uint64_t, std::wstring>> ordered;
    ordered.reserve(items_->entries.size());
    for (const auto& [name, entry] : items_->entries)
        ordered.emplace_back(entry.firstSet, name);
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::wstring> keys;
    keys.reserve(ordered.size());
    for (auto& [order, name] : ordered)
        keys.push_back(std::move(name));
    return keys;
}

void ImageListBase::SetMaxSize(std::size_t maxSize) {
    items_->maxSize = maxSize;
    items_->Trim();
}

bool ImageListBase::Persist(const std::filesystem::path& file, std::int32_t dpi) {
    if (dpi <= 0)
        return false;
    std::vector<IImage*> images;
    std::int64_t cellW = 0;
    std::int64_t cellH = 0;
    for (const std::wstring& key : GetKeys()) {
        IImage* image = GetItem(key);
        if (!image || !image->IsValid())
            continue;
        images.push_back(image);
        cellW = std::max<std::int64_t>(cellW, (std::int64_t{image->GetWidth()} * dpi + 48) / 96);
        cellH = std::max<std::int64_t>(cellH, (std::int64_t{image->GetHeight()} * dpi + 48) / 96);
    }
    if (images.empty() || cellW <= 0 || cellH <= 0)
        return false;
    try {
        const std::int64_t width = cellW * static_cast<std::int64_t>(images.size());
        if (width > velor::images::RgbaRaster::MaxSide ||
            cellH > velor::images::RgbaRaster::MaxSide)
            return false;
        velor::images::RasterContext strip(static_cast<std::int32_t>(width),
                                           static_cast<std::int32_t>(cellH), dpi);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto left = static_cast<std::int32_t>(cellW * static_cast<std::int64_t>(i));
            images[i]->Dazo(&strip,
                            CRect{left, 0, left + static_cast<std::int32_t>(cellW),
                                  static_cast<std::int32_t>(cellH)},
                            DazoPlacement::Center, DazoEffect::Normal);
        }
        velor::images::WritePng(strip.Raster(), file, dpi);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void ImageListBase::DeleteAllItems() {
    auto entries = std::move(items_->entries);
    items_->entries.clear();
    for (auto& [name, entry] : entries)
        if (entry.image)
            entry.image->Release();
}

IImage* ImageListBase::CacheMiss(std::wstring_view) {
    return nullptr;
}

bool ImageListBase::IsCacheValid(std::wstring_view name) const {
    auto found = items_->entries.find(name);
    return found != items_->entries.end() && found->second.valid;
}

std::size_t ImageListBase::GetCount() const {
    return items_->entries.size();
}

IBitmap* ImageListBase::CreateNewIcon() {
    return new (std::nothrow) velor::images::RasterIcon();
}

} // namespace Framework

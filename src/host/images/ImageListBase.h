#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

class IBitmap;
class IImage;

/// The images a control shows, by name. The list holds one reference to each image it keeps.
/// A name the list does not hold, or holds no longer valid, is asked of CacheMiss, which a list
/// that makes its images on demand overrides.
class ImageListBase {
public:
    /// maxSize: how many images the list keeps at most (0: no limit); past it, the image set
    /// longest ago goes.
    explicit ImageListBase(std::size_t maxSize);
    ImageListBase(const ImageListBase&) = delete;
    ImageListBase& operator=(const ImageListBase&) = delete;
    virtual ~ImageListBase();

    /// The image of that name, made through CacheMiss when the list holds none (or holds one
    /// IsCacheValid rejects); null when there is none. The list keeps the reference: the
    /// pointer is good while the list holds the image.
    virtual IImage* GetItem(std::wstring_view name);
    /// Whether the list holds an image of that name (CacheMiss is not asked).
    virtual bool ItemExists(std::wstring_view name) const;
    /// Keeps image under name, taking a reference of its own and letting go of the image it
    /// replaces. A null image removes the name.
    virtual void SetItem(std::wstring_view name, IImage* image);
    /// Marks the image of that name as out of date, so that the next GetItem asks for it anew.
    virtual void InvalidateItem(std::wstring_view name);
    virtual bool RemoveItem(std::wstring_view name);
    /// The names held, in the order they were first set.
    virtual std::vector<std::wstring> GetKeys() const;
    virtual void SetMaxSize(std::size_t maxSize);
    /// Writes every image held, in the order of GetKeys, side by side into one PNG file at dpi
    /// (cells as wide as the widest image). Answers false when nothing could be written.
    virtual bool Persist(const std::filesystem::path& file, std::int32_t dpi);
    virtual void DeleteAllItems();
    /// A new image for a name the list cannot answer from what it holds, with one reference that
    /// the list takes over; null when there is none. The base makes none.
    virtual IImage* CacheMiss(std::wstring_view name);
    /// Whether the image held under name may still be used. The base rejects only images marked
    /// by InvalidateItem.
    virtual bool IsCacheValid(std::wstring_view name) const;

    std::size_t GetCount() const;

    /// A new, empty icon with one reference, for IBitmap::Load.
    static IBitmap* CreateNewIcon();

private:
    struct Items;
    std::unique_ptr<Items> items_;
};

} // namespace Framework

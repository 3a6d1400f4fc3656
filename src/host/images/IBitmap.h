#pragma once

#include "host/images/IImage.h"

#include <cstdint>
#include <string_view>

namespace Framework {

/// An image of fixed pixels, such as an icon, loaded by its key.
class IBitmap : public IImage {
public:
    /// Loads the pixels of the icon known by key (flags: 0). Answers false, keeping the image
    /// empty, when there is no such icon.
    virtual bool Load(std::wstring_view key, std::uint32_t flags) = 0;

protected:
    ~IBitmap() override;
};

} // namespace Framework

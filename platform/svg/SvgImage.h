#pragma once

#include "platform/document/Node.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace velor::svg {

/// What an `image` element's address gives.
struct ImageSource {
    std::unique_ptr<BitmapFacts> bitmap;
    /// For a linked image: the address as written, which becomes the external link.
    std::wstring link;
    /// Why the pixels are not known (a missing file, an embedded image that is not PNG); empty
    /// when they are.
    std::string problem;
};

/// Reads the image an address names: a data address of a base64 PNG is decoded; any other
/// address is a link, whose file (relative to folder, or a file: address) is read when it is a
/// regular PNG file there. Nothing is ever fetched from a network, and a missing or unreadable
/// link still gives a bitmap, with its link and no pixels.
ImageSource ReadImageSource(std::string_view address, const std::filesystem::path& folder);

} // namespace velor::svg

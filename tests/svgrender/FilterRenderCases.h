#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velor::svg::render {

/// Pixels with straight (not premultiplied) alpha, four bytes each: red, green, blue, alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// One small drawing: a coloured square whose filter is a saved effects stack.
struct RenderCase {
    std::string name;
    /// The whole SVG document, as the filter writer leaves it.
    std::string svg;
};

/// Every case, each named for a file ("blur", "invert-above-blur", ...).
std::vector<RenderCase> RenderCases();

/// What is wrong with a rendering of the case, one line each; empty when it renders as its
/// stack says.
std::vector<std::string> CheckRendering(const std::string& caseName, const Image& image);

} // namespace velor::svg::render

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

/// The case whose drawing is not made here: square.svg with its stack edited in opdock (a blur,
/// then an invert and a sepia added, the sepia dragged below the invert, the blur hidden) and
/// saved there. CheckRendering knows it.
inline constexpr const char* kEditedInOpdock = "edited-in-opdock";

/// What is wrong with a rendering of the case, one line each; empty when it renders as its
/// stack says.
std::vector<std::string> CheckRendering(const std::string& caseName, const Image& image);

} // namespace velor::svg::render

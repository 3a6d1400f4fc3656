#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace velor {
class Node;
class SvgDrawing;
namespace svg {
struct SvgEffectRow;
}
} // namespace velor

namespace opdock {

/// The effects of an SVG drawing's objects as the page's canvas draws them. The sanitised copy
/// holds the filters the file had; an object whose stack the docker changed since is drawn with a
/// filter written from its stack as a save writes one, and sanitised as the copy is. Only objects
/// a style change touched are looked at, so a large drawing costs nothing until it is edited.
class CanvasFilters {
public:
    /// Takes the stacks the copy shows: what the file said of them when the copy was made.
    explicit CanvasFilters(const velor::SvgDrawing& drawing);

    /// An object whose stack a style change may have changed.
    void Touch(const velor::SvgDrawing& drawing, const velor::Node& node);

    /// `{"filters": [SVG, ...], "objects": [{"id": ID, "filter": N}, ...]}`: every touched object
    /// whose stack draws otherwise than the copy's filter now, in drawing order, with the filter
    /// (an `svg` element holding one `filter`) that draws its stack; objects of one stack share
    /// one.
    nlohmann::json Changed(const velor::SvgDrawing& drawing) const;

private:
    using Rows = std::vector<velor::svg::SvgEffectRow>;
    std::unordered_map<const velor::Node*, std::shared_ptr<const Rows>> shown_;
    std::set<std::size_t> touched_; // by place in the drawing's objects
};

} // namespace opdock

#include "platform/svg/SvgDrawing.h"

#include "platform/svg/SvgElementWalk.h"

namespace velor {
namespace {

/// A node of the new tree at the offset of one of the old tree's, or none.
pugi::xml_node Follow(const std::unordered_map<std::ptrdiff_t, pugi::xml_node>& byOffset,
                      pugi::xml_node old) {
    if (!old)
        return {};
    const auto it = byOffset.find(old.offset_debug());
    return it == byOffset.end() ? pugi::xml_node() : it->second;
}

} // namespace

SvgDrawing::SvgDrawing(std::filesystem::path file, std::unique_ptr<pugi::xml_document> tree)
    : file_(std::move(file)), tree_(std::move(tree)) {}

const SvgDrawing::Object* SvgDrawing::Find(const Node& node) const {
    const auto it = byNode_.find(&node);
    return it == byNode_.end() ? nullptr : &objects_[it->second];
}

void SvgDrawing::Reserve(std::size_t objects) {
    objects_.reserve(objects);
    byNode_.reserve(objects);
}

void SvgDrawing::AddObject(Object object) {
    byNode_.emplace(object.node, objects_.size());
    objects_.push_back(std::move(object));
}

void SvgDrawing::SetSource(std::string source, bool patchable, bool asciiOnly) {
    source_ = std::move(source);
    patchable_ = patchable;
    asciiOnly_ = asciiOnly;
}

void SvgDrawing::ReplaceTree(std::unique_ptr<pugi::xml_document> tree) {
    // Objects, links and layers are elements the source has, so each is at the same offset in
    // both parses.
    std::unordered_map<std::ptrdiff_t, pugi::xml_node> byOffset;
    const pugi::xml_node root = tree->document_element();
    svg::ForEachElement(root, [&](pugi::xml_node n) { byOffset.emplace(n.offset_debug(), n); });
    for (Object& object : objects_) {
        object.element = Follow(byOffset, object.element);
        object.linkAsRead = Follow(byOffset, object.linkAsRead);
        object.link = object.linkAsRead;
    }
    for (LayerSource& layer : layers_)
        layer.element = Follow(byOffset, layer.element);
    tree_ = std::move(tree);
}

} // namespace velor

#include "platform/svg/SvgDrawing.h"

namespace velor {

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

} // namespace velor

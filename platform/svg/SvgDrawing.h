#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace velor {

class Node;

/// An SVG drawing as it was read, kept with its document: the whole parsed tree, and for every
/// object and layer of the document the element it came from. Whoever writes the drawing back or
/// maps more of its elements starts from here: an object's element is found from its node, and
/// the tree holds everything the reader did not map (definitions, filters, metadata, elements of
/// unknown kinds), unchanged.
class SvgDrawing {
public:
    /// An object of the document and its element. The element of an object made from a `use` is
    /// the `use` (its reference is the `href`); the children of an `a` are objects whose link
    /// came from `link`.
    struct Object {
        Node* node;
        pugi::xml_node element;
        /// The `a` element whose link the object carries; empty when it carries none.
        pugi::xml_node link;
        /// The object's `<title>` and `<desc>`, the text of the first of each among its children.
        std::string title;
        std::string description;
        /// The id the file gives the element; empty when the reader had to make one (none, or
        /// one given before), in which case the node's id is not in the file.
        std::string fileId;
    };

    /// A layer of the document (by its index there) and the group marked as a layer; the first
    /// layer, the objects directly under the root, has the root element.
    struct LayerSource {
        pugi::xml_node element;
    };

    /// file: the SVG file, for relative links; tree: the parsed document.
    SvgDrawing(std::filesystem::path file, std::unique_ptr<pugi::xml_document> tree);
    SvgDrawing(const SvgDrawing&) = delete;
    SvgDrawing& operator=(const SvgDrawing&) = delete;

    const std::filesystem::path& File() const { return file_; }
    pugi::xml_document& Tree() { return *tree_; }
    const pugi::xml_document& Tree() const { return *tree_; }
    /// The root `svg` element.
    pugi::xml_node Root() const { return tree_->document_element(); }

    /// In document order (a group before its members).
    const std::vector<Object>& Objects() const { return objects_; }
    /// The object made from node; null for a node that is not from this drawing.
    const Object* Find(const Node& node) const;
    const std::vector<LayerSource>& Layers() const { return layers_; }

    // For the reader.
    /// Room for this many objects, known before they are added.
    void Reserve(std::size_t objects);
    void AddObject(Object object);
    void AddLayer(LayerSource layer) { layers_.push_back(layer); }

private:
    std::filesystem::path file_;
    std::unique_ptr<pugi::xml_document> tree_;
    std::vector<Object> objects_;
    std::unordered_map<const Node*, std::size_t> byNode_;
    std::vector<LayerSource> layers_;
};

} // namespace velor

#pragma once

#include "platform/document/Node.h"
#include "platform/svg/FileStamp.h"
#include "platform/svg/SvgEffectRow.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    /// What the file said of an object's link, bookmark and effects when it was read, which a
    /// save compares the object with: only what differs is written.
    struct AsRead {
        /// Shared by the objects of one `a`; null for no link.
        std::shared_ptr<const LinkFacts> link;
        std::wstring bookmark;
        /// The effects rows of its filter, as its stack lists them; null for none.
        std::shared_ptr<const std::vector<svg::SvgEffectRow>> rows;
    };

    /// An object of the document and its element. The element of an object made from a `use` is
    /// the `use` (its reference is the `href`); the children of an `a` are objects whose link
    /// came from `link`.
    struct Object {
        Node* node = nullptr;
        pugi::xml_node element;
        /// The `a` element whose link the object carries; empty when it carries none.
        pugi::xml_node link;
        /// The object's `<title>` and `<desc>`, the text of the first of each among its children.
        std::string title;
        std::string description;
        /// The id the file gives the element; empty when the reader had to make one (none, or
        /// one given before), in which case the node's id is not in the file.
        std::string fileId;

        /// The `a` the object's link came from (link is another once a save wrapped the object
        /// in an `a` of its own).
        pugi::xml_node linkAsRead;
        /// Null when the file said none of them: most objects of a large drawing, which then
        /// hold no more.
        std::unique_ptr<AsRead> asRead;

        const LinkFacts* ReadLink() const { return asRead ? asRead->link.get() : nullptr; }
        std::wstring_view ReadBookmark() const {
            return asRead ? std::wstring_view(asRead->bookmark) : std::wstring_view();
        }
        const std::vector<svg::SvgEffectRow>* ReadRows() const {
            return asRead ? asRead->rows.get() : nullptr;
        }
        AsRead& MakeAsRead() {
            if (!asRead)
                asRead = std::make_unique<AsRead>();
            return *asRead;
        }
    };

    /// A layer of the document (by its index there) and the group marked as a layer; the first
    /// layer, the objects directly under the root, has the root element.
    struct LayerSource {
        pugi::xml_node element;
    };

    /// How the tree is parsed: everything kept (comments, blanks between elements, the DOCTYPE),
    /// so that it can be written back as it came.
    static constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype |
                                              pugi::parse_comments | pugi::parse_pi |
                                              pugi::parse_declaration | pugi::parse_ws_pcdata;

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

    /// The bytes the tree was parsed from; a save writes them again where nothing changed.
    const std::string& Source() const { return source_; }
    /// Whether the tree's offsets are offsets into Source(): pugixml converted no other encoding
    /// to UTF-8 while parsing, or converted ASCII alone. Only then can a save patch the bytes.
    bool Patchable() const { return patchable_; }
    /// Whether what a save writes into the bytes must be ASCII: the file says another encoding
    /// than UTF-8 (and holds ASCII alone), so other characters go as character references.
    bool AsciiOnly() const { return asciiOnly_; }
    /// The file as it was on disk when opened (or last saved to); empty for a drawing read from
    /// memory.
    const std::optional<svg::FileStamp>& Stamp() const { return stamp_; }
    void SetStamp(svg::FileStamp stamp) { stamp_ = stamp; }

    /// Puts a new parse of the same source in place of the tree, each object's and layer's
    /// element followed into it by its offset. For a save, which edits a new parse so that what
    /// it writes follows from the source and the document alone.
    void ReplaceTree(std::unique_ptr<pugi::xml_document> tree);
    /// Objects whose elements a save may change (the link they carry after it).
    std::vector<Object>& MutableObjects() { return objects_; }

    // For the reader.
    /// Room for this many objects, known before they are added.
    void Reserve(std::size_t objects);
    void AddObject(Object object);
    void AddLayer(LayerSource layer) { layers_.push_back(layer); }
    void SetSource(std::string source, bool patchable, bool asciiOnly);

private:
    std::filesystem::path file_;
    std::unique_ptr<pugi::xml_document> tree_;
    std::vector<Object> objects_;
    std::unordered_map<const Node*, std::size_t> byNode_;
    std::vector<LayerSource> layers_;
    std::string source_;
    bool patchable_ = false;
    bool asciiOnly_ = false;
    std::optional<svg::FileStamp> stamp_;
};

} // namespace velor

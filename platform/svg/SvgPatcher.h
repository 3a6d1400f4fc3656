#pragma once

#include <pugixml.hpp>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velor::svg {

/// A tree the patcher cannot lay over its source (an element whose markup the scan does not find
/// where the parser put it, a new node with nothing to place it by).
class SvgPatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a save changed in a tree parsed from a source, besides the nodes it added (which have no
/// offset into the source): the elements of the source it changed.
class SvgTouched {
public:
    /// To be called before the attributes of element change: their values before are what the
    /// patcher compares with. Nothing for an element the source does not have.
    void BeforeAttributes(pugi::xml_node element);
    /// To be called before the content of element is replaced (its attributes may change too):
    /// the element is then written whole, from the tree.
    void BeforeContent(pugi::xml_node element);

    const std::vector<std::pair<std::string, std::string>>*
    AttributesBefore(pugi::xml_node element) const;
    bool ContentReplaced(pugi::xml_node element) const { return content_.contains(element); }
    bool Empty() const { return attributes_.empty() && content_.empty(); }

private:
    std::map<pugi::xml_node, std::vector<std::pair<std::string, std::string>>> attributes_;
    std::set<pugi::xml_node> content_;
};

/// The source with the tree's changes laid over it: the bytes of the source wherever the tree has
/// what the source had, so that only what a save touched differs. An element whose attributes
/// changed keeps every attribute it did not change as written; a replaced content, and every
/// node added, are written from the tree. tree must have been parsed from source (UTF-8, so that
/// its offsets are the source's) and changed only as touched says and by adding nodes, some of
/// them wrapping an element of the source (an `a` around an object). asciiOnly: what is written
/// has every other character as a character reference (for a source in another encoding than
/// UTF-8 that holds ASCII alone). Throws SvgPatchError.
std::string PatchSource(std::string_view source, const pugi::xml_document& tree,
                        const SvgTouched& touched, bool asciiOnly = false);

/// An attribute value as written between double quotes: markup and the blanks that attribute
/// reading would turn into spaces are escaped; the other control characters, which XML cannot
/// hold, become U+FFFD.
std::string EscapeAttribute(std::string_view value);

} // namespace velor::svg

#include "platform/svg/SvgPatcher.h"

#include "platform/svg/SvgMarkup.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace velor::svg {
namespace {

bool IsOriginal(pugi::xml_node node) {
    return node.offset_debug() >= 0;
}

/// A new element holding an element of the source: an `a` a save wrapped around an object.
bool IsWrapper(pugi::xml_node node) {
    if (IsOriginal(node) || node.type() != pugi::node_element)
        return false;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (IsOriginal(c))
            return true;
    return false;
}

/// UTF-8 text with every character past ASCII as a character reference. Only names and text
/// this editor writes pass here, and its names are ASCII: in attribute values and text alike a
/// reference stands for the character.
std::string AsciiText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += text[i++];
            continue;
        }
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? 0xFFFD : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = i + k < text.size()
                       ? (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F)
                       : 0xFFFD;
        out += "&#" + std::to_string(static_cast<std::uint32_t>(code)) + ";";
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

class Patcher {
public:
    Patcher(std::string_view source, const SvgTouched& touched, bool asciiOnly)
        : source_(source), touched_(touched), asciiOnly_(asciiOnly) {}

    std::string Run(const pugi::xml_document& tree) {
        Walk(tree.document_element());
        // At one offset: an `a` closing, nodes added there, an `a` opening, then what starts
        // there; otherwise in the order made.
        std::stable_sort(patches_.begin(), patches_.end(), [](const Patch& a, const Patch& b) {
            return a.from != b.from ? a.from < b.from : a.order < b.order;
        });
        std::string out;
        out.reserve(source_.size());
        std::size_t at = 0;
        for (const Patch& p : patches_) {
            if (p.from < at)
                throw SvgPatchError("two changes of the drawing overlap in its text");
            out.append(source_.substr(at, p.from - at));
            out += asciiOnly_ ? AsciiText(p.text) : p.text;
            at = p.to;
        }
        out.append(source_.substr(at));
        return out;
    }

private:
    enum Order { kClose = 0, kInsert = 1, kOpen = 2, kReplace = 3 };
    struct Patch {
        std::size_t from;
        std::size_t to;
        Order order;
        std::string text;
    };

    const SvgElementSpan& Span(pugi::xml_node element) {
        const std::ptrdiff_t offset = element.offset_debug();
        if (const auto it = spans_.find(offset); it != spans_.end())
            return it->second;
        // The parser's offset is that of the name, just after the '<'.
        const std::optional<SvgElementSpan> span =
            offset > 0 ? ElementSpanAt(source_, static_cast<std::size_t>(offset) - 1)
                       : std::nullopt;
        if (!span)
            throw SvgPatchError(std::string("the <") + element.name() +
                                "> is not where the parser put it in the drawing's text");
        return spans_.emplace(offset, *span).first->second;
    }

    // Depth first without recursion, in document order.
    void Walk(pugi::xml_node root) {
        pugi::xml_node n = root;
        while (n) {
            bool descend = false;
            if (IsOriginal(n)) {
                if (n.type() == pugi::node_element)
                    descend = Visit(n);
            } else if (IsWrapper(n)) {
                descend = true; // its element is the source's, visited below
            }
            if (descend && n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n && n != root && !n.next_sibling())
                n = n.parent();
            n = (n && n != root) ? n.next_sibling() : pugi::xml_node();
        }
    }

    /// Patches an element of the source; whether its children need a look.
    bool Visit(pugi::xml_node element) {
        bool added = false;
        for (pugi::xml_node c = element.first_child(); c && !added; c = c.next_sibling())
            added = !IsOriginal(c);
        const bool replaced = touched_.ContentReplaced(element);
        const bool changed = touched_.AttributesBefore(element) != nullptr;
        if (!added && !replaced && !changed)
            return true; // the common case: nothing to scan for
        const SvgElementSpan& span = Span(element);
        if (replaced || (added && span.empty)) {
            std::string text = StartTag(element, span, true);
            for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
                text += Printed(c);
            text += span.empty
                        ? "</" + std::string(element.name()) + ">"
                        : std::string(source_.substr(span.contentEnd, span.end - span.contentEnd));
            patches_.push_back({span.start, span.end, kReplace, std::move(text)});
            return false;
        }
        if (changed)
            patches_.push_back({span.start, span.tagEnd, kReplace, StartTag(element, span, false)});
        if (added)
            PlaceAdded(element, span);
        return true;
    }

    /// The nodes added among the children of an element of the source, each run of them placed
    /// by the element of the source next to it, and the `a` elements wrapped around its children.
    void PlaceAdded(pugi::xml_node parent, const SvgElementSpan& span) {
        pugi::xml_node c = parent.first_child();
        while (c) {
            if (IsOriginal(c)) {
                c = c.next_sibling();
                continue;
            }
            if (IsWrapper(c)) {
                Wrap(c);
                c = c.next_sibling();
                continue;
            }
            const pugi::xml_node before = c.previous_sibling();
            std::string text;
            for (; c && !IsOriginal(c) && !IsWrapper(c); c = c.next_sibling())
                text += Printed(c);
            const pugi::xml_node after = c;
            std::size_t at;
            if (const pugi::xml_node e = Placed(before))
                at = Span(e).end;
            else if (const pugi::xml_node e = Placed(after))
                at = Span(e).start;
            else if (!before)
                at = span.tagEnd;
            else if (!after)
                at = span.contentEnd;
            else
                throw SvgPatchError("a node added to the <" + std::string(parent.name()) +
                                    "> has no element of the drawing beside it");
            patches_.push_back({at, at, kInsert, std::move(text)});
        }
    }

    /// The element of the source a sibling puts its neighbours next to: itself, or the one a
    /// wrapper holds; none for text, comments and the like.
    static pugi::xml_node Placed(pugi::xml_node sibling) {
        if (!sibling)
            return {};
        if (IsOriginal(sibling))
            return sibling.type() == pugi::node_element ? sibling : pugi::xml_node();
        if (IsWrapper(sibling))
            for (pugi::xml_node c = sibling.first_child(); c; c = c.next_sibling())
                if (IsOriginal(c) && c.type() == pugi::node_element)
                    return c;
        return {};
    }

    void Wrap(pugi::xml_node wrapper) {
        pugi::xml_node held;
        for (pugi::xml_node c = wrapper.first_child(); c; c = c.next_sibling()) {
            if (!IsOriginal(c) || c.type() != pugi::node_element || held)
                throw SvgPatchError("an <a> added around an object holds more than it");
            held = c;
        }
        const SvgElementSpan& span = Span(held);
        std::string open = "<" + std::string(wrapper.name());
        for (const pugi::xml_attribute a : wrapper.attributes())
            open += " " + std::string(a.name()) + "=\"" + EscapeAttribute(a.value()) + "\"";
        open += ">";
        patches_.push_back({span.start, span.start, kOpen, std::move(open)});
        patches_.push_back({span.end, span.end, kClose, "</" + std::string(wrapper.name()) + ">"});
    }

    /// The start tag of an element of the source as the tree has it: the attributes it did not
    /// change as written, the changed ones in place, new ones last. open: written to be followed
    /// by content, even where the source's was the tag of an empty element.
    std::string StartTag(pugi::xml_node element, const SvgElementSpan& span, bool open) {
        const auto* before = touched_.AttributesBefore(element);
        std::string_view tagText = source_.substr(span.start, span.tagEnd - span.start);
        if (!before) {
            if (!open || !span.empty)
                return std::string(tagText);
            tagText.remove_suffix(2); // "/>"
            return std::string(tagText) + ">";
        }
        const std::optional<SvgStartTag> tag = StartTagAt(source_, span.start);
        if (!tag)
            throw SvgPatchError(std::string("the start tag of the <") + element.name() +
                                "> cannot be read in the drawing's text");
        std::vector<std::pair<std::string_view, std::string_view>> now;
        for (const pugi::xml_attribute a : element.attributes())
            now.emplace_back(a.name(), a.value());
        // The k-th attribute of a name in the text is the k-th of that name in the tree.
        const auto nth = [](const auto& list, std::string_view name, std::size_t k) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].first == name && k-- == 0)
                    return static_cast<std::ptrdiff_t>(i);
            return std::ptrdiff_t{-1};
        };
        std::vector<bool> used(now.size(), false);
        std::unordered_map<std::string_view, std::size_t> seen;
        std::string out(source_.substr(span.start, tag->nameEnd - span.start));
        std::size_t at = tag->nameEnd;
        for (const SvgAttributeSpan& a : tag->attributes) {
            const std::size_t k = seen[a.name]++;
            const std::ptrdiff_t current = nth(now, a.name, k);
            const std::ptrdiff_t was = nth(*before, a.name, k);
            at = a.to;
            if (current < 0)
                continue; // removed, with the blanks before it
            used[current] = true;
            if (was >= 0 && (*before)[was].second == now[current].second) {
                out.append(source_.substr(a.from, a.to - a.from));
                continue;
            }
            const std::size_t nameAt = static_cast<std::size_t>(a.name.data() - source_.data());
            out.append(source_.substr(a.from, nameAt - a.from));
            out += std::string(a.name) + "=\"" + EscapeAttribute(now[current].second) + "\"";
        }
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!used[i])
                out +=
                    " " + std::string(now[i].first) + "=\"" + EscapeAttribute(now[i].second) + "\"";
        std::string_view closing = source_.substr(at, span.tagEnd - at);
        if (open && span.empty) {
            closing.remove_suffix(2);
            return out + std::string(closing) + ">";
        }
        return out + std::string(closing);
    }

    std::string_view source_;
    const SvgTouched& touched_;
    bool asciiOnly_;
    std::unordered_map<std::ptrdiff_t, SvgElementSpan> spans_;
    std::vector<Patch> patches_;
};

} // namespace

void SvgTouched::BeforeAttributes(pugi::xml_node element) {
    if (!element || element.offset_debug() < 0 || attributes_.contains(element))
        return;
    auto& before = attributes_[element];
    for (const pugi::xml_attribute a : element.attributes())
        before.emplace_back(a.name(), a.value());
}

void SvgTouched::BeforeContent(pugi::xml_node element) {
    if (!element || element.offset_debug() < 0)
        return;
    BeforeAttributes(element);
    content_.insert(element);
}

const std::vector<std::pair<std::string, std::string>>*
SvgTouched::AttributesBefore(pugi::xml_node element) const {
    const auto it = attributes_.find(element);
    return it == attributes_.end() ? nullptr : &it->second;
}

std::string PatchSource(std::string_view source, const pugi::xml_document& tree,
                        const SvgTouched& touched, bool asciiOnly) {
    return Patcher(source, touched, asciiOnly).Run(tree);
}

std::string EscapeAttribute(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // XML holds no other control character, not even as a reference.
            if (static_cast<unsigned char>(c) < 0x20)
                out += "&#xFFFD;";
            else
                out += c;
        }
    }
    return out;
}

} // namespace velor::svg

/*
 * Builds a second SVG document from a parsed one, copying what passes the checks and leaving the
 * source tree as it was. A Copier walks the elements depth first: Element decides on each one,
 * Copy takes its attributes, text and children, and the CSS helpers judge styles and url() values.
 * Style sheets are gathered in the Copier instead of being written to the tree, so its Css has to
 * be read after the walk. Ids and the references to them get the same prefix, which keeps links
 * within the drawing working. SanitisedSvg does this for a whole drawing, SanitisedMarkup for a
 * single element.
 */
#include "app/opdock/serve/SanitisedSvg.h"

#include "app/opdock/serve/InlinedImage.h"

#include "platform/document/Node.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgNamespaces.h"
#include "platform/svg/SvgReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace opdock {
namespace {

using Ids = std::unordered_map<const void*, const std::string*>;

// The linked images of one drawing are inlined up to this much text in all: each use of one is
// its bytes again.
constexpr std::size_t kInlinedImagesBudget = std::size_t{64} << 20;

// Works byte by byte and keeps the length, so a position found in the lowered copy is valid in the
// original; CleanCss and StyleDeclarations depend on that.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool Contains(std::string_view lowered, std::string_view word) {
    return lowered.find(word) != std::string_view::npos;
}

// Elements that run, fetch, embed another document or change the drawing over time.
constexpr std::array<std::string_view, 14> kDropped = {
    "script",       "foreignObject", "animate", "animateMotion", "animateTransform",
    "animateColor", "set",           "discard", "handler",       "listener",
    "iframe",       "audio",         "video",   "canvas"};

// CSS properties an SVG element also takes as attributes: what an inline style may become.
constexpr std::array<std::string_view, 60> kPresentation = {"alignment-baseline",
                                                            "baseline-shift",
                                                            "clip",
                                                            "clip-path",
                                                            "clip-rule",
                                                            "color",
                                                            "color-interpolation",
                                                            "color-interpolation-filters",
                                                            "color-rendering",
                                                            "cursor",
                                                            "direction",
                                                            "display",
                                                            "dominant-baseline",
                                                            "fill",
                                                            "fill-opacity",
                                                            "fill-rule",
                                                            "filter",
                                                            "flood-color",
                                                            "flood-opacity",
                                                            "font",
                                                            "font-family",
                                                            "font-size",
                                                            "font-size-adjust",
                                                            "font-stretch",
                                                            "font-style",
                                                            "font-variant",
                                                            "font-weight",
                                                            "image-rendering",
                                                            "letter-spacing",
                                                            "lighting-color",
                                                            "marker",
                                                            "marker-end",
                                                            "marker-mid",
                                                            "marker-start",
                                                            "mask",
                                                            "opacity",
                                                            "overflow",
                                                            "paint-order",
                                                            "pointer-events",
                                                            "shape-rendering",
                                                            "stop-color",
                                                            "stop-opacity",
                                                            "stroke",
                                                            "stroke-dasharray",
                                                            "stroke-dashoffset",
                                                            "stroke-linecap",
                                                            "stroke-linejoin",
                                                            "stroke-miterlimit",
                                                            "stroke-opacity",
                                                            "stroke-width",
                                                            "text-anchor",
                                                            "text-decoration",
                                                            "text-rendering",
                                                            "unicode-bidi",
                                                            "vector-effect",
                                                            "visibility",
                                                            "word-spacing",
                                                            "writing-mode",
                                                            "mix-blend-mode",
                                                            "isolation"};

/// A reference within the drawing, renamed as its ids are; nullopt for anything else.
std::optional<std::string> FragmentLink(std::string_view link) {
    link = Trimmed(link);
    // A bare "#" names nothing and is refused; "#a" becomes "#op-d-a", the form the id "a" takes
    // in Copier.
    if (link.size() < 2 || link.front() != '#')
        return std::nullopt;
    return "#" + std::string(kDrawingIdPrefix) + std::string(link.substr(1));
}

/// An embedded raster of a kind every browser draws without a further fetch.
bool EmbeddedRaster(std::string_view link) {
    const std::string lower = Lower(Trimmed(link));
    // The kind has to be followed by ";" or ",", so a longer type name that merely begins with
    // one, such as "data:image/pngx", is not taken.
    for (std::string_view kind : {"data:image/png", "data:image/jpeg", "data:image/gif"})
        if (lower.starts_with(kind) && lower.size() > kind.size() &&
            (lower[kind.size()] == ';' || lower[kind.size()] == ','))
            return true;
    return false;
}

/// CSS text with every `url()` pointed inside the drawing, or nullopt when it reaches anywhere
/// else or could hide such a reach (escapes spell any word; image-set takes bare strings).
std::optional<std::string> CleanCss(std::string_view css) {
    // The lowered copy serves the searches; the output is cut from css, so names keep their case.
    const std::string lower = Lower(css);
    for (std::string_view word :
         {"\\", "image-set", "expression", "javascript:", "@import", "-moz-binding", "behavior"})
        if (Contains(lower, word))
            return std::nullopt;
    std::string clean;
    std::size_t at = 0;
    for (;;) {
        // Copies up to each url( and rewrites its target. In "url(#a) red", url is 0 and close is
        // 6, the target is "#a", "url(#op-d-a)" is appended, and at moves to 7 for the rest.
        const std::size_t url = lower.find("url(", at);
        if (url == std::string::npos)
            break;
        const std::size_t close = lower.find(')', url);
        if (close == std::string::npos)
            return std::nullopt;
        std::string_view target = Trimmed(css.substr(url + 4, close - url - 4));
        if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'') &&
            target.back() == target.front())
            target = target.substr(1, target.size() - 2);
        const auto inside = FragmentLink(target);
        if (!inside)
            return std::nullopt;
        clean.append(css.substr(at, url - at)).append("url(").append(*inside).append(")");
        at = close + 1;
    }
    // Text with no url() arrives here with at still 0 and is copied whole; empty text gives an
    // empty string, not nullopt.
    clean.append(css.substr(at));
    return clean;
}

/// A style sheet without its imports: each `@import` statement is left out, and the sheet is
/// dropped whole when anything else in it reaches outside.
std::optional<std::string> CleanStyleSheet(std::string_view css) {
    std::string kept;
    for (;;) {
        const std::size_t import = Lower(css).find("@import");
        if (import == std::string::npos)
            break;
        kept.append(css.substr(0, import));
        // An import without a semicolon takes the rest of the sheet with it.
        const std::size_t end = css.find(';', import);
        css = end == std::string_view::npos ? std::string_view{} : css.substr(end + 1);
    }
    kept.append(css);
    // The pieces are checked after joining, because a cut can bring two halves together:
    // "@imp@import x;ort y" leaves "@import y", which CleanCss refuses.
    return CleanCss(kept);
}

bool Presentational(std::string_view property) {
    return std::find(kPresentation.begin(), kPresentation.end(), property) != kPresentation.end();
}

/// The declarations of a `style` attribute that an attribute can say, each checked as CSS.
std::vector<std::pair<std::string, std::string>> StyleDeclarations(std::string_view style) {
    std::vector<std::pair<std::string, std::string>> declarations;
    std::istringstream in{std::string(style)};
    // Each declaration stands alone, and one that is refused does not affect the others: "fill:
    // RED !important; foo: 1" yields fill with "RED" and nothing for foo.
    for (std::string declaration; std::getline(in, declaration, ';');) {
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string property = Lower(Trimmed(std::string_view(declaration).substr(0, colon)));
        std::string value(Trimmed(std::string_view(declaration).substr(colon + 1)));
        // A presentation attribute has no way to say !important, so the value is cut before it.
        if (const std::size_t important = Lower(value).find("!important");
            important != std::string::npos)
            value = std::string(Trimmed(std::string_view(value).substr(0, important)));
        if (value.empty() || !Presentational(property))
            continue;
        if (auto clean = CleanCss(value))
            declarations.emplace_back(property, std::move(*clean));
    }
    return declarations;
}

// Copies one drawing and carries the state of that walk: namespace bindings, depth, gathered CSS
// and what is left for images. Use a fresh one for each drawing, since nothing resets the CSS or
// the budget. The ids map is held by reference and must outlive it.
class Copier {
public:
    /// folder: where the drawing's linked images may be taken from; empty for none.
    Copier(const Ids& ids, std::filesystem::path folder) : ids_(ids), folder_(std::move(folder)) {}

    /// The style sheets met on the way, cleaned.
    const std::string& Css() const { return css_; }

    void Doctype(pugi::xml_node node) { names_.ReadDoctype(node.value()); }

    void Element(pugi::xml_node from, pugi::xml_node into) {
        // What lies deeper than the reader reads is no part of the drawing; and each level is a
        // call here.
        if (depth_ >= velor::svg::kMaxDepth)
            return;
        // Depth and bindings are raised here and put back below on the one path out, so the early
        // return above must stay ahead of both.
        ++depth_;
        // An element's own xmlns declarations apply to its own name, so they are entered before
        // the name is asked for.
        const std::size_t bindings = names_.Enter(from);
        const std::string_view name = names_.SvgName(from);
        // Children are visited from Copy alone, so an element refused here takes its whole subtree
        // with it.
        if (!name.empty() && std::find(kDropped.begin(), kDropped.end(), name) == kDropped.end()) {
            if (name == "style")
                StyleElement(from);
            else
                Copy(from, into.append_child(std::string(name).c_str()), name);
        }
        names_.Leave(bindings);
        --depth_;
    }

private:
    void Copy(pugi::xml_node from, pugi::xml_node to, std::string_view name) {
        // The root's parent is the output document, which has no parent; for a deeper element the
        // grandparent exists.
        if (!to.parent().parent()) // the root, the only element that declares a namespace
            to.append_attribute("xmlns").set_value(std::string(velor::svg::kSvgNamespace).c_str());
        Attributes(from, to, name);
        // Comments and processing instructions match neither branch and are left out. CDATA turns
        // into plain text, which pugixml escapes on saving.
        for (pugi::xml_node child : from.children()) {
            if (child.type() == pugi::node_element)
                Element(child, to);
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                to.append_child(pugi::node_pcdata).set_value(child.value());
        }
    }

    // Writes in order of rising precedence, as Set overwrites: plain attributes, then style
    // declarations, then the link, then the object id.
    void Attributes(pugi::xml_node from, pugi::xml_node to, std::string_view element) {
        std::vector<std::pair<std::string, std::string>> styled;
        for (pugi::xml_attribute attribute : from.attributes()) {
            // Lowered for the tests only; other attributes are written under their original name,
            // because SVG names such as viewBox are case-sensitive.
            const std::string name = Lower(attribute.name());
            const std::string_view value = attribute.value();
            // Namespaced names (xlink's link is read below), handlers, the page's own marks and
            // the attributes that name a document to fetch.
            if (name.find(':') != std::string::npos || name == "xmlns" || name.starts_with("on") ||
                name.starts_with("data-op-") || name == "src" || name == "srcdoc" ||
                name == "action" || name == "formaction" || name == "href")
                continue;
            if (name == "style") {
                // Kept until the loop is over, so the position of style among the attributes does
                // not matter: with style="fill:red" and fill="blue" in either order, fill ends as
                // red.
                styled = StyleDeclarations(value);
                continue;
            }
            if (name == "id") {
                Set(to, "id", kDrawingIdPrefix + std::string(value));
                continue;
            }
            if (Contains(Lower(value), "javascript:"))
                continue;
            if (Contains(Lower(value), "url(")) {
                if (auto clean = CleanCss(value))
                    Set(to, attribute.name(), *clean);
                continue;
            }
            Set(to, attribute.name(), std::string(value));
        }
        // A style's declaration outweighs the element's attribute of the same name.
        for (const auto& [property, value] : styled)
            Set(to, property, value);
        // The plain href wins over xlink's; when it is present but refused below, xlink's is not
        // tried instead.
        pugi::xml_attribute link = from.attribute("href");
        if (!link)
            link = names_.Attribute(from, velor::svg::kXlinkNamespace, "href");
        if (link) {
            // Whichever of the two was read, the link is written as a plain href.
            if (auto inside = FragmentLink(link.value()))
                Set(to, "href", *inside);
            else if (EmbeddedRaster(link.value()))
                Set(to, "href", link.value());
            else if (element == "image")
                if (auto inlined = Inlined(link.value()))
                    Set(to, "href", *inlined);
        }
        // The map is keyed by pugixml's internal pointer of the source node, so the lookup uses
        // from; the copy has a pointer of its own.
        if (const auto found = ids_.find(from.internal_object()); found != ids_.end())
            Set(to, "data-op-id", *found->second);
    }

    // Replaces a value already there, since appending again would repeat the attribute, which XML
    // forbids.
    static void Set(pugi::xml_node to, const std::string& name, const std::string& value) {
        pugi::xml_attribute attribute = to.attribute(name.c_str());
        if (!attribute)
            attribute = to.append_attribute(name.c_str());
        attribute.set_value(value.c_str());
    }

    /// A linked image beside the drawing, as a data address; each link is read once.
    std::optional<std::string> Inlined(const std::string& link) {
        // A failed read is stored too, as nullopt, so the same link is not tried again.
        auto found = inlined_.find(link);
        if (found == inlined_.end()) {
            // The limit for a first read shrinks with what is left: with the full 64 MiB it is 48
            // MiB, or kMaxInlinedImageBytes if that is less.
            const std::size_t room = std::min(kMaxInlinedImageBytes, budget_ / 4 * 3);
            found = inlined_.emplace(link, InlinedImage(link, folder_, room)).first;
        }
        if (!found->second || found->second->size() > budget_)
            return std::nullopt;
        // Each use is charged, not each file: an image of 20 MiB of text used three times leaves 4
        // MiB, and a fourth use gets none.
        budget_ -= found->second->size();
        return found->second;
    }

    void StyleElement(pugi::xml_node from) {
        std::string css;
        // Joined before cleaning, so that a word divided between text and CDATA nodes is seen
        // whole.
        for (pugi::xml_node child : from.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                css += child.value();
        if (auto clean = CleanStyleSheet(css))
            css_ += *clean + "\n";
    }

    const Ids& ids_;
    const std::filesystem::path folder_;
    std::unordered_map<std::string, std::optional<std::string>> inlined_;
    std::size_t budget_ = kInlinedImagesBudget;
    velor::svg::Namespaces names_;
    std::string css_;
    int depth_ = 0;
};

std::string Text(const pugi::xml_document& out) {
    std::ostringstream text;
    // Raw output adds no whitespace, which would otherwise count as text in the drawing, and an
    // XML declaration has no place inside a page.
    out.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

} // namespace

SanitisedDrawing SanitisedSvg(const velor::SvgDrawing& drawing) {
    Ids ids;
    ids.reserve(drawing.Objects().size());
    // The map points at the ids held by the drawing's nodes instead of copying them, so the
    // drawing must stay unchanged until the copy is done.
    for (const velor::SvgDrawing::Object& object : drawing.Objects())
        ids.emplace(object.element.internal_object(), &object.node->Id());
    pugi::xml_document out;
    // Made absolute first: the parent path of a bare "a.svg" is empty, and an empty folder means
    // no linked images.
    Copier copier(ids, std::filesystem::absolute(drawing.File()).parent_path());
    // The doctype precedes the root in document order, so names_ has read it when Element starts.
    for (pugi::xml_node node : drawing.Tree().children()) {
        if (node.type() == pugi::node_doctype)
            copier.Doctype(node);
        else if (node.type() == pugi::node_element && node == drawing.Root())
            copier.Element(node, out);
    }
    return {Text(out), copier.Css()};
}

std::string SanitisedMarkup(pugi::xml_node svg) {
    // A named map, as the Copier keeps a reference to it. Being empty, it yields no data-op-id,
    // and the empty folder below stands for no linked images.
    const Ids none;
    pugi::xml_document out;
    // The Copier's Css is not read here, so style elements inside svg are missing from the result.
    Copier(none, {}).Element(svg, out);
    return Text(out);
}

} // namespace opdock

/*
 * Turns SVG text into a document of layers and objects, with the parsed tree and its source kept
 * beside it for a later save. The text is parsed and its ids indexed, then one depth-first walk
 * makes a layer, group or leaf per drawn element, handing inherited style and the map to document
 * units down by value and boxes and visibility back up. Boxes of `use` elements come from a second
 * recursion that makes no objects. Namespace scope, caches and warnings are shared state of a
 * reader that serves one drawing, and failures leave as DrawingError.
 */
#include "platform/svg/SvgReader.h"

#include "host/units/Units.h"
#include "platform/document/ObjectKinds.h"
#include "platform/document/TextStatistics.h"
#include "platform/drawing/DrawingError.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/RegularFile.h"
#include "platform/svg/SvgBounds.h"
#include "platform/svg/SvgConditions.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgElementWalk.h"
#include "platform/svg/SvgFilterReader.h"
#include "platform/svg/SvgFilterUse.h"
#include "platform/svg/SvgImage.h"
#include "platform/svg/SvgKinds.h"
#include "platform/svg/SvgLength.h"
#include "platform/svg/SvgNamespaceScope.h"
#include "platform/svg/SvgNamespaces.h"
#include "platform/svg/SvgNumbers.h"
#include "platform/svg/SvgShapes.h"
#include "platform/svg/SvgStyle.h"
#include "platform/svg/SvgText.h"
#include "platform/svg/SvgTransform.h"
#include "platform/svg/SvgViewport.h"
#include "platform/utils/Counted.h"
#include "platform/utils/Text.h"

#include <2geom/transforms.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <unordered_map>

namespace velor {
namespace {

using svg::kMaxDepth;
/// References followed through `use` elements, in all: a few uses of uses of uses multiply.
constexpr std::size_t kReferenceBudget = 1'000'000;
// The first target of a `use` counts as 1, so a chain of 32 uses is followed and the 33rd gives a
// warning and no box. A `use` that leads back to itself ends here too.
constexpr int kMaxUseDepth = 32;
// 512 shifted left by 20 bits is 536,870,912 bytes, or 512 MiB.
constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;
/// Warnings listed one by one; the rest are counted.
constexpr std::size_t kListedWarnings = 20;
// A CSS pixel is 1/96 of an inch, whatever the screen.
constexpr double kDocUnitsPerPixel = kDocUnitsPerInch / 96.0;

/// What an element takes from its ancestors.
struct Inherited {
    /// From the element's parent's user space to document units.
    Geom::Affine toDoc = Geom::identity();
    // The font size and viewport that em and percentage lengths resolve against. Both change on
    // the way down, so a length must be read with the context of its own element.
    svg::LengthContext lengths;
    // Unlike display, visibility can be turned on again by a descendant, so it travels down as a
    // state and does not settle the matter for a whole subtree.
    bool visibilityHidden = false;
    /// Hidden by an `a` around it (whose display is none), which makes no object of its own.
    bool hiddenByWrapper = false;
    // This and the views below point into style text without copying it, so that text must live
    // until the walk of the element's descendants is over. The starting values hold where no
    // ancestor sets the property; a shape with no fill anywhere is black.
    std::string_view anchor = "start";
    std::string_view fill = "black";
    std::string_view stroke = "none";
    std::string_view strokeWidth = "1";
    std::string_view fontFamily;
};

/// Where new objects go.
struct Place {
    // Null at the top of a layer. A group element marked as a layer becomes one only while this is
    // null.
    Node* group = nullptr;
    // Index into the document's layers; 0 is the one Run puts there before the walk.
    std::int32_t layer = 0;
    /// The `a` whose link the objects made here carry.
    pugi::xml_node link;
};

/// What a walk made: the box of what it draws, and whether any of it is shown.
struct Made {
    // In document units, and empty when nothing is drawn. Hidden objects count towards it, so
    // hiding a member does not shrink its group.
    Geom::OptRect box;
    bool anyVisible = false;

    void Add(const Made& other) {
        box.unionWith(other.box);
        anyVisible = anyVisible || other.anyVisible;
    }
};

// All four corners are mapped because a rotation or skew can make any of them an extreme. A 10 by
// 10 box turned by 45 degrees comes out about 14.14 wide and high, which two opposite corners
// alone would miss.
Geom::OptRect Across(const Geom::OptRect& box, const Geom::Affine& map) {
    if (!box)
        return {};
    Geom::Rect out(box->corner(0) * map, box->corner(1) * map);
    out.expandTo(box->corner(2) * map);
    out.expandTo(box->corner(3) * map);
    return out;
}

// Rulers have no quarter millimetres, so Q shows as millimetres. Px, a bare number and units
// without a case here fall to pixels.
UNIT_CODE RulerUnitOf(svg::LengthUnit unit) {
    switch (unit) {
    case svg::LengthUnit::Pt:
        return UNIT_CODE::Points;
    case svg::LengthUnit::Pc:
        return UNIT_CODE::Picas;
    case svg::LengthUnit::Mm:
    case svg::LengthUnit::Q:
        return UNIT_CODE::Millimeters;
    case svg::LengthUnit::Cm:
        return UNIT_CODE::Centimeters;
    case svg::LengthUnit::In:
        return UNIT_CODE::Inches;
    default:
        return UNIT_CODE::Pixels;
    }
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char past ASCII can be.
std::string LowerFirst(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Reads one drawing and is then spent: Run moves the tree, the SvgDrawing and the warnings out of
// it.
class Reader {
public:
    // Only a view of text is kept, so the caller's buffer must outlive the reader. The name goes
    // into messages and gives the title when the file has none; base is what image references are
    // resolved from.
    Reader(std::string_view text, std::string name, std::filesystem::path base)
        : text_(text), name_(std::move(name)), base_(std::move(base)) {}

    Drawing Run() {
        auto tree = std::make_unique<pugi::xml_document>();
        // load_buffer parses a copy and leaves text_ as it was, which is why the original bytes
        // can still be searched for lines and kept as the source.
        const pugi::xml_parse_result parsed = tree->load_buffer(
            text_.data(), text_.size(), SvgDrawing::kParseOptions, pugi::encoding_auto);
        if (!parsed)
            throw DrawingError(name_, LineAt(parsed.offset),
                               "malformed XML: " + LowerFirst(parsed.description()));
        const pugi::xml_node root = tree->document_element();
        if (!root)
            throw DrawingError(name_, 0, "not an SVG drawing: there is no root element");
        for (pugi::xml_node n = tree->first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_doctype)
                names_.ReadDoctype(n.value());
        // There is no matching Leave: the root's bindings stay in force for the whole read. The
        // check of the root's name just below needs them, and so does Extent, which reads
        // referenced elements far from where they stand.
        names_.Enter(root);
        if (names_.SvgName(root) != "svg")
            throw DrawingError(
                name_, LineOf(root),
                fmt::format("not an SVG drawing: the root element is <{}>", root.name()));
        // The whole tree is indexed before the walk because a `use` or a filter may name an
        // element further down, and because a generated id must not take one that appears later in
        // the file.
        const std::size_t elements = IndexIds(root);

        // Without a title the file's stem is used, so "plans/house.svg" is called "house".
        const std::string title = TitleOf(root);
        auto document = std::make_unique<Document>(
            FromUtf8(title.empty() ? std::filesystem::path(name_).stem().string() : title));
        // A plain pointer for the walk. It stays good when document is moved into the result,
        // since moving a unique_ptr does not move what it owns.
        doc_ = document.get();
        // The tree changes owner but not address, so root, the node handles and the id views in
        // byId_ remain valid.
        svg_ = std::make_unique<SvgDrawing>(std::filesystem::path(name_), std::move(tree));
        svg_->Reserve(elements);
        // A file that says Latin-1 and holds ASCII alone parses to the same bytes.
        const bool utf8 = parsed.encoding == pugi::encoding_utf8;
        const bool ascii = std::all_of(text_.begin(), text_.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // The source is copied because text_ is only borrowed. UTF-8 passes true and false, a
        // Latin-1 file of pure ASCII passes true and true, and anything else passes false and
        // true.
        svg_->SetSource(std::string(text_),
                        utf8 || (parsed.encoding == pugi::encoding_latin1 && ascii), !utf8);
        // This is layer 0, where Place starts. The document's layers and those of svg_ are matched
        // by position, so each one added here or in WalkLayer is added to both, in the same order.
        doc_->ReplaceLayers({Layer{L"Drawing"}});
        svg_->AddLayer({root});

        Inherited top = RootViewport(root);
        const svg::ElementStyle style(root);
        // Done after RootViewport, whose own sizes count an em as 16 pixels, and before the walk,
        // so that the root's font size and paint reach its children.
        Inherit(style, top);
        WalkChildren(root, top, Place{}, 1);

        Drawing out;
        // Taken once the walk is over, as any element may still add a warning or an unknown kind
        // until then.
        out.warnings = TakeWarnings();
        document->SetSvg(std::move(svg_));
        out.document = std::move(document);
        return out;
    }

private:
    // ---- lines and warnings ----

    int LineAt(std::ptrdiff_t offset) {
        // Lines count from 1, so 0 is free to mean that no place is known; messages then leave the
        // line out.
        if (offset < 0)
            return 0;
        // The table is built on the first request, so a drawing without warnings never pays for
        // the scan.
        if (lineStarts_.empty()) {
            lineStarts_.push_back(0);
            for (std::size_t i = 0; i < text_.size(); ++i)
                if (text_[i] == '\n')
                    lineStarts_.push_back(i + 1);
        }
        // The first line start beyond the offset has the line number as its index. With starts 0
        // and 2 for "a\nbc", offset 0 gives 1 and offset 2 gives 2.
        const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(),
                                         static_cast<std::size_t>(offset));
        return static_cast<int>(it - lineStarts_.begin());
    }

    int LineOf(pugi::xml_node element) { return LineAt(element.offset_debug()); }

    // Past the listing limit only the count grows, so a file with thousands of bad elements costs
    // neither message text nor line lookups for them.
    void Warn(pugi::xml_node element, const std::string& what) {
        if (listed_.size() >= kListedWarnings) {
            ++unlisted_;
            return;
        }
        const int line = LineOf(element);
        listed_.push_back(line > 0 ? fmt::format("{}:{}: {}", name_, line, what)
                                   : fmt::format("{}: {}", name_, what));
    }

    // Only reports. The caller must still return without making an object.
    void Skip(pugi::xml_node element, std::string_view localName, const std::string& why) {
        Warn(element, fmt::format("the <{}> is left out: {}", localName, why));
    }

    // To be called once, since it empties the list. With 25 warnings the answer holds 20 of them
    // and a line for the other 5; unknown kinds add at most one more line, in alphabetical order
    // because unknown_ is a sorted map.
    std::vector<std::string> TakeWarnings() {
        std::vector<std::string> out = std::move(listed_);
        if (unlisted_ > 0)
            out.push_back(
                fmt::format("{}: {} like these", name_, Counted(unlisted_, "more warning")));
        if (!unknown_.empty()) {
            std::size_t count = 0;
            std::string kinds;
            for (const auto& [kind, n] : unknown_) {
                count += n;
                kinds += (kinds.empty() ? "" : ", ") + kind;
            }
            out.push_back(fmt::format("{}: {} of kinds the editor does not know: {}", name_,
                                      Counted(count, "element"), kinds));
        }
        return out;
    }

    // ---- ids and references ----

    /// Indexes the ids and answers how many elements there are (at most the objects to come).
    std::size_t IndexIds(pugi::xml_node root) {
        // The keys are views into the tree's own text, so byId_ is good only while the tree lives
        // and its id attributes are unchanged. Elements that are never drawn are indexed as well,
        // since they can be referred to; empty ids are not.
        std::size_t elements = 0;
        svg::ForEachElement(root, [&](pugi::xml_node n) {
            ++elements;
            if (const pugi::xml_attribute id = n.attribute("id"); id && *id.value())
                byId_.emplace(std::string_view(id.value()), n); // the first one stands
        });
        return elements;
    }

    // A plain href wins over xlink:href when an element has both. With neither, the attribute is
    // empty and its value reads as "".
    pugi::xml_attribute Href(pugi::xml_node e) const {
        if (const pugi::xml_attribute a = e.attribute("href"))
            return a;
        return names_.Attribute(e, svg::kXlinkNamespace, "href");
    }

    /// The element a local reference ("#id") names; empty for any other reference.
    pugi::xml_node Referenced(std::string_view reference) const {
        // Blanks around the reference are dropped. A lone "#" looks up the empty id, which
        // IndexIds never stores, and so finds nothing.
        reference = svg::Trim(reference);
        if (!reference.starts_with('#'))
            return {};
        const auto it = byId_.find(reference.substr(1));
        return it == byId_.end() ? pugi::xml_node() : it->second;
    }

    // One counter serves all names, so a rect and then a path may become "rect-1" and "path-2".
    // Both tests are needed: byId_ knows the file's ids, including those not walked yet, and
    // FindNode the ids already given out.
    std::string NewId(std::string_view localName) {
        std::string id;
        do {
            id = fmt::format("{}-{}", localName, ++generated_);
        } while (byId_.contains(std::string_view(id)) || doc_->FindNode(id));
        return id;
    }

    // Looks at direct children alone and takes the first that matches, even if it is empty.
    std::string ChildText(pugi::xml_node e, std::string_view localName) const {
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && names_.SvgName(c) == localName)
                return std::string(svg::Trim(c.text().get()));
        return {};
    }

    std::string TitleOf(pugi::xml_node root) const { return ChildText(root, "title"); }

    // ---- properties ----

    Inherited RootViewport(pugi::xml_node root) {
        // Settles the size of the page in pixels, then the map from user units to document units,
        // and the viewport that percentages refer to.
        Inherited top;
        // Relative sizes such as 100% count as missing, because there is no outer viewport here to
        // measure them against. So do zero, negative and infinite ones.
        const auto size = [&](const char* name) -> std::optional<svg::Length> {
            const auto length = svg::ParseLength(root.attribute(name).value());
            if (!length || !length->IsAbsolute() || !(length->value > 0) ||
                !std::isfinite(length->Pixels(16, 0)))
                return std::nullopt;
            return length;
        };
        const auto width = size("width");
        const auto height = size("height");
        const auto box = svg::ParseViewBox(root.attribute("viewBox").value());
        // Zero stands for a missing size from here on; size lets only positive values through, so
        // the two cannot be confused.
        double w = width ? width->Pixels(16, 0) : 0;
        double h = height ? height->Pixels(16, 0) : 0;
        if (box) {
            // A missing size follows the viewBox's proportions, or its size.
            if (!w && !h) {
                w = box->width;
                h = box->height;
            } else if (!w) {
                // With a viewBox of 200 by 100, a height of 50 alone gives a width of 50 * 200 /
                // 100 = 100.
                w = h * box->width / box->height;
            } else if (!h) {
                h = w * box->height / box->width;
            }
        }
        // Without a viewBox one user unit is one pixel.
        Geom::Affine toViewport = Geom::identity();
        if (box)
            toViewport =
                svg::ViewBoxTransform(*box, w, h, root.attribute("preserveAspectRatio").value());
        // Maps are applied from left to right: first viewBox units to pixels, then pixels to
        // document units. The same order holds for the products below.
        top.toDoc = toViewport * Geom::Scale(kDocUnitsPerPixel);
        // Percentages are measured in user units, so the viewBox's size counts and not the pixel
        // size: 50% across a viewBox 200 wide is 100, however large the page.
        top.lengths.viewport = box ? Geom::Point(box->width, box->height) : Geom::Point(w, h);
        if (width) {
            // The width's unit sets both rulers, so a page 10cm wide shows centimetres even if its
            // height is given otherwise. Without a usable width the preferences stay as they are.
            const UNIT_CODE unit = RulerUnitOf(width->unit);
            doc_->Prefs().SetRulerUnits(unit, unit);
        }
        return top;
    }

    // Both em and percentages are relative to the parent's size: 150% of 16 is 24. Values that are
    // no length, or come out as zero, negative or infinite, leave the inherited size, so the
    // result stays positive.
    static double FontSize(const svg::ElementStyle& style, double inherited) {
        const auto value = style.Get("font-size");
        if (!value)
            return inherited;
        const auto length = svg::ParseLength(*value);
        if (!length)
            return inherited;
        // Percentages are worked out here because Pixels is given a percentage base of 0.
        const double px = length->unit == svg::LengthUnit::Percent ? length->value * inherited / 100
                                                                   : length->Pixels(inherited, 0);
        return std::isfinite(px) && px > 0 ? px : inherited;
    }

    // Overlays an element's own properties on a copy of its parent's, and must run before any
    // length of the element is read, since em depends on the font size set here. Display, opacity
    // and filter do not inherit, so their users ask the style directly.
    static void Inherit(const svg::ElementStyle& style, Inherited& into) {
        const auto take = [&](std::string_view property, std::string_view& value) {
            if (const auto v = style.Get(property); v && *v != "inherit")
                value = *v;
        };
        // A property that is absent or says "inherit" leaves the parent's value standing.
        take("fill", into.fill);
        take("stroke", into.stroke);
        take("stroke-width", into.strokeWidth);
        take("text-anchor", into.anchor);
        take("font-family", into.fontFamily);
        if (const auto v = style.Get("visibility")) {
            if (*v == "hidden" || *v == "collapse")
                into.visibilityHidden = true;
            else if (*v == "visible")
                into.visibilityHidden = false;
        }
        into.lengths.fontSize = FontSize(style, into.lengths.fontSize);
    }

    // The attribute locks by being there: any value except "false" and "0" counts, even an empty
    // one.
    bool IsLocked(pugi::xml_node e) const {
        const pugi::xml_attribute a = names_.Attribute(e, svg::kSodipodiNamespace, "insensitive");
        if (!a)
            return false;
        const std::string_view v = svg::Trim(a.value());
        return v != "false" && v != "0";
    }

    bool IsLayer(pugi::xml_node e) const {
        const pugi::xml_attribute mode = names_.Attribute(e, svg::kInkscapeNamespace, "groupmode");
        return mode && svg::Trim(mode.value()) == "layer";
    }

    // ---- the walk ----

    Made WalkChildren(pugi::xml_node parent, const Inherited& inherited, const Place& place,
                      int depth) {
        // The union of the children's boxes, and visible as soon as one child is. The same
        // inherited values go to each, so nothing one child sets reaches its siblings.
        Made made;
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                made.Add(WalkElement(c, inherited, place, depth));
        return made;
    }

    /// A switch draws its first child whose conditions hold.
    Made WalkSwitch(pugi::xml_node parent, const Inherited& inherited, const Place& place,
                    int depth) {
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            // The child's own namespace declarations must be in force to read its name. They are
            // undone before WalkElement, which enters the element again for itself.
            const std::size_t bound = names_.Enter(c);
            const std::string_view name = names_.SvgName(c);
            const bool drawn = !name.empty() &&
                               svg::KindOfElement(name).role != svg::ElementRole::Silent &&
                               svg::ConditionsHold(c);
            names_.Leave(bound);
            if (drawn)
                return WalkElement(c, inherited, place, depth);
        }
        // No child qualified: the switch draws nothing and its box is empty.
        return {};
    }

    // Keeps Enter and Leave paired around WalkBound, whose many early returns would otherwise each
    // have to restore the scope. An exception skips Leave, but it also ends the whole read.
    Made WalkElement(pugi::xml_node e, const Inherited& inherited, const Place& place, int depth) {
        const std::size_t bound = names_.Enter(e);
        Made made = WalkBound(e, inherited, place, depth);
        names_.Leave(bound);
        return made;
    }

    Made WalkBound(pugi::xml_node e, const Inherited& inherited, const Place& place, int depth) {
        // The tests run from cheapest to most particular: foreign, silent and unknown elements
        // drop out with their whole subtree before any style is parsed.
        const std::string_view name = names_.SvgName(e);
        // Elements of other namespaces are editors' and tools' own data: kept, not drawn.
        if (name.empty())
            return {};
        const svg::ElementKind kind = svg::KindOfElement(name);
        if (kind.role == svg::ElementRole::Silent)
            return {};
        if (kind.role == svg::ElementRole::Unknown) {
            // Counted by kind instead of warned about one by one, so a file full of one unknown
            // element gives a single line in TakeWarnings.
            ++unknown_[std::string(name)];
            return {};
        }
        // The walk is recursive, so this limit also keeps a deeply nested file from using up the
        // stack.
        if (depth > kMaxDepth) {
            Skip(e, name, fmt::format("it is nested deeper than {} elements", kMaxDepth));
            return {};
        }
        const svg::ElementStyle style(e);
        Inherited own = inherited;
        Inherit(style, own);
        if (const pugi::xml_attribute t = e.attribute("transform")) {
            const auto map = svg::ParseTransform(t.value());
            // Drawing the element without its transform would put it in the wrong place, so it is
            // left out along with everything in it.
            if (!map) {
                Skip(e, name, "its transform cannot be read");
                return {};
            }
            // The element's own transform comes first, then its parent's map. Under a parent that
            // scales by 2, translate(10) takes x = 0 to 10 and then to 20.
            own.toDoc = *map * inherited.toDoc;
        }
        const bool displayNone = style.Get("display") == "none";

        // No object is made: the children land in the same group and layer as the element would,
        // carrying its link. Of nested links the innermost wins, as it replaces the outer one
        // here.
        if (kind.role == svg::ElementRole::Transparent) {
            Place inner = place;
            inner.link = e;
            own.hiddenByWrapper = own.hiddenByWrapper || displayNone;
            return WalkChildren(e, own, inner, depth + 1);
        }
        // A layer inside a group has no place in the layer list, so there the same element is read
        // as an ordinary group.
        if (name == "g" && !place.group && IsLayer(e))
            return WalkLayer(e, style, own, place, depth, displayNone);

        std::string_view fileKind = kind.fileKind;
        if (name == "text" && IsWrapped(style))
            fileKind = "paragraphText";
        // A file kind without codes makes value() throw, which Read turns into an error for the
        // whole drawing.
        const ObjectCodes codes = CodesOfFileKind(fileKind).value();
        if (name == "g" || name == "svg" || name == "switch")
            return WalkGroup(e, name, codes, style, own, place, depth, displayNone);
        return MakeLeaf(e, name, codes, style, own, place, depth, displayNone);
    }

    Made WalkLayer(pugi::xml_node e, const svg::ElementStyle&, const Inherited& own,
                   const Place& place, int depth, bool displayNone) {
        // This refers into the document's own list of layers, so it is used only before AddLayer
        // adds to that list.
        const Layer& outer = doc_->LayerAt(place.layer);
        Layer layer;
        if (const auto label = names_.Attribute(e, svg::kInkscapeNamespace, "label"))
            layer.name = FromUtf8(label.value());
        if (layer.name.empty())
            layer.name = FromUtf8(e.attribute("id").value());
        // The count is taken before the new layer is added: with only "Drawing" there, the first
        // unnamed one becomes "Layer 1".
        if (layer.name.empty())
            layer.name = L"Layer " + std::to_wstring(doc_->Layers().size());
        // A sublayer is a layer of its own, shown and unlocked only where its layer is.
        layer.visible = outer.visible && !displayNone && !own.visibilityHidden;
        layer.locked = outer.locked || IsLocked(e);
        // The document and svg_ each get one entry here, before any child is walked, which keeps
        // nested layers at the same index in both.
        const std::int32_t index = doc_->AddLayer(std::move(layer));
        svg_->AddLayer({e});
        // The group is null again, so objects sit at the top of this layer and layers may nest
        // further. A link around the layer still reaches its objects.
        Place inner{nullptr, index, place.link};
        Inherited contents = own;
        contents.hiddenByWrapper = false; // the layer's own flag says it
        return WalkChildren(e, contents, inner, depth + 1);
    }

    Made WalkGroup(pugi::xml_node e, std::string_view name, ObjectCodes codes,
                   const svg::ElementStyle& style, const Inherited& own, const Place& place,
                   int depth, bool displayNone) {
        // The group's node is made before its members because they need it as their parent. The
        // reference is used again after they are walked, so it relies on AddNode leaving existing
        // nodes where they are.
        Node& node = MakeNode(e, name, codes, place);
        node.MakeGroup();
        // Must come before the members are walked: Effects writes to the object added last, which
        // is still this group.
        Effects(node, e, name, style);
        Inherited inner = own;
        // The group's own hidden flag carries this, so its members keep only what they say
        // themselves.
        inner.hiddenByWrapper = false;
        if (name == "svg") {
            // A nested viewport: placed at x, y, sized by width and height (100% by default).
            std::string problem;
            const auto length = [&](const char* attribute, int axis, double fallback) {
                return svg::LengthAttribute(e, attribute, axis, own.lengths, fallback, problem)
                    .value_or(fallback);
            };
            // Percentages here refer to the viewport outside, as own.lengths has not been changed
            // yet. A missing or unreadable value takes its fallback without a warning.
            const double x = length("x", 0, 0), y = length("y", 1, 0);
            const double w = length("width", 0, own.lengths.viewport.x());
            const double h = length("height", 1, own.lengths.viewport.y());
            Geom::Affine toViewport = Geom::identity();
            const auto box = svg::ParseViewBox(e.attribute("viewBox").value());
            if (box && w > 0 && h > 0)
                toViewport =
                    svg::ViewBoxTransform(*box, w, h, e.attribute("preserveAspectRatio").value());
            // With viewBox "0 0 100 100", a size of 200 by 200 and x = 10, a member's x = 50
            // becomes 100 in the viewport and 110 in the parent's space, before the parent's own
            // map.
            inner.toDoc = toViewport * Geom::Affine(Geom::Translate(x, y)) * own.toDoc;
            inner.lengths.viewport = box ? Geom::Point(box->width, box->height) : Geom::Point(w, h);
        }
        // The link stays behind on the group's object, so the members do not repeat it.
        const Place members{&node, place.layer, {}};
        const Made made = name == "switch" ? WalkSwitch(e, inner, members, depth + 1)
                                           : WalkChildren(e, inner, members, depth + 1);
        node.bounds = DocRect(made.box, own.toDoc, e, name);
        // Display none hides the group whatever it holds. Visibility hidden does so only if no
        // member has made itself visible again, which is known only after the walk.
        node.hidden =
            displayNone || own.hiddenByWrapper || (own.visibilityHidden && !made.anyVisible);
        // The box goes up even for a hidden group, so the parent's bounds do not depend on what is
        // shown.
        return {made.box, !node.hidden};
    }

    Made MakeLeaf(pugi::xml_node e, std::string_view name, ObjectCodes codes,
                  const svg::ElementStyle& style, const Inherited& own, const Place& place,
                  int depth, bool displayNone) {
        // The geometry is worked out before the node is made, so an element that is left out
        // leaves no half-made object in the document.
        std::string problem;
        Geom::OptRect box;
        std::optional<svg::TextReading> text;
        svg::ImageSource image;
        if (name == "text" || name == "flowRoot") {
            text = ReadTextOf(e, name, style, own);
            box = Across(text->box, own.toDoc);
        } else if (name == "image") {
            // Also reads the pixels, as a missing width or height comes from the picture itself.
            const auto found = ImageBox(e, own, &image, problem);
            if (!found) {
                Skip(e, name, problem);
                return {};
            }
            box = Across(*found, own.toDoc);
        } else if (name == "use") {
            box = UseBox(e, own, depth);
        } else {
            const auto outline = svg::ShapeOutline(name, e, own.lengths, problem);
            if (!outline) {
                Skip(e, name, problem);
                return {};
            }
            // The curves are mapped before they are measured. That gives the exact box under a
            // rotation, where mapping the corners of an unrotated box would give one too large.
            Geom::PathVector paths = *outline;
            paths *= own.toDoc;
            box = svg::ExactBox(paths);
        }

        Node& node = MakeNode(e, name, codes, place);
        node.bounds = DocRect(box, own.toDoc, e, name);
        node.hidden = displayNone || own.hiddenByWrapper || own.visibilityHidden;
        // A `use` has no shape of its own to paint; what it refers to has its own style.
        if (name != "use")
            Paint(node, name, style, own);
        // Relies on MakeNode having just added this element's object: no other object may be added
        // between the two calls.
        Effects(node, e, name, style);
        if (text) {
            TextFacts facts;
            facts.content = FromUtf8(text->content);
            facts.statistics = CountText(facts.content);
            if (const std::string font = FirstFamily(own.fontFamily); !font.empty())
                facts.statistics.fonts.push_back(FromUtf8(font));
            node.Facts().text = std::move(facts);
        }
        if (name == "image") {
            // An image without pixels is still an object, with its box and a warning, so it is not
            // lost from the drawing.
            if (!image.problem.empty())
                Warn(e, "the <image> has no pixels: " + image.problem);
            if (!image.link.empty()) {
                // The bitmap is used without a test for null, here and below, even when a problem
                // was reported, so ReadImageSource has to supply one every time.
                image.bitmap->record.linkIndex = ExternalBitmapIndex(image.link);
                WSourceLinkProp source;
                source.id = OBJPROP_SOURCE_LINK;
                source.linkText = image.link;
                node.Facts().sourceLink = std::move(source);
            }
            // The record points at the image beside it in the same bitmap, so that bitmap must not
            // be copied or relocated afterwards.
            image.bitmap->record.image = &image.bitmap->image;
            node.Facts().bitmap = std::move(image.bitmap);
        }
        return {box, !node.hidden};
    }

    // ---- objects ----

    Node& MakeNode(pugi::xml_node e, std::string_view name, ObjectCodes codes, const Place& place) {
        // fileId stays set only if the node carries the id written in the file. If two elements
        // are both "a", the first keeps it and the second gets a new id such as "rect-1" with
        // fileId empty.
        std::string fileId = e.attribute("id").value();
        std::string id = fileId;
        // Ids are UTF-8 wherever they go (the page, snapshots): other bytes make one anew.
        if (id.empty() || !IsUtf8(id) || doc_->FindNode(id)) {
            id = NewId(name);
            fileId.clear();
        }
        Node& node = doc_->AddNode(id, codes.classCode, codes.typeCode, place.group);
        node.layer = place.layer;
        node.applicable = DefaultApplicableCategories(codes.classCode, codes.typeCode);
        node.locked = IsLocked(e);
        // Ties the node to its element in the tree, along with what was read from it.
        SvgDrawing::Object object;
        object.node = &node;
        object.element = e;
        // Both start out equal; only link is meant to differ from what was read once the drawing
        // is edited.
        object.link = object.linkAsRead = place.link;
        object.title = ChildText(e, "title");
        object.description = ChildText(e, "desc");
        object.fileId = std::move(fileId);
        if (place.link) {
            // The facts are shared by every object under the same `a`, while the node receives a
            // copy of its own.
            object.MakeAsRead().link = LinkAt(place.link);
            node.Facts().link = *object.asRead->link;
        }
        if (const pugi::xml_attribute bookmark =
                names_.Attribute(e, svg::kDrawingNamespace, "bookmark")) {
            if (std::wstring read = FromUtf8(bookmark.value()); !read.empty()) {
                node.Facts().anchor = read;
                object.MakeAsRead().bookmark = std::move(read);
            }
        }
        // The object goes in last and complete, because Effects expects to find it at the end of
        // the list.
        svg_->AddObject(std::move(object));
        return node;
    }

    /// The link of an `a`, read once for all the objects it holds.
    const std::shared_ptr<const LinkFacts>& LinkAt(pugi::xml_node a) {
        // A null pointer means not read yet. The map is keyed by node and its entries do not move,
        // so the returned reference survives later links.
        auto& link = links_[a];
        if (!link)
            link = std::make_shared<const LinkFacts>(LinkOf(a));
        return link;
    }

    LinkFacts LinkOf(pugi::xml_node a) const {
        LinkFacts link;
        link.url = FromUtf8(svg::Trim(Href(a).value()));
        link.targetFrame = FromUtf8(svg::Trim(a.attribute("target").value()));
        // The alternative text is the first of these that is not empty: xlink:title, then
        // aria-label, then a title child.
        std::string alt(names_.Attribute(a, svg::kXlinkNamespace, "title").value());
        if (alt.empty())
            alt = a.attribute("aria-label").value();
        if (alt.empty())
            alt = ChildText(a, "title");
        link.altText = FromUtf8(svg::Trim(alt));
        return link;
    }

    /// A box in document units; an object that draws nothing is a point at its user space's
    /// origin. Coordinates beyond the 32-bit range are cut to it, with a warning.
    CRect DocRect(const Geom::OptRect& box, const Geom::Affine& toDoc, pugi::xml_node e,
                  std::string_view name) {
        Geom::Rect r =
            box ? *box : Geom::Rect(Geom::Point(0, 0) * toDoc, Geom::Point(0, 0) * toDoc);
        bool cut = false;
        // The value is brought into range before rounding, because lround has no defined result
        // for what does not fit: 3e9 becomes 2147483647, and NaN, which clamp cannot handle,
        // becomes 0.
        const auto coordinate = [&](double v) {
            constexpr double lo = std::numeric_limits<std::int32_t>::min();
            constexpr double hi = std::numeric_limits<std::int32_t>::max();
            if (!std::isfinite(v) || v < lo || v > hi) {
                cut = true;
                v = std::isnan(v) ? 0.0 : std::clamp(v, lo, hi);
            }
            return static_cast<std::int32_t>(std::lround(v));
        };
        const CRect out{coordinate(r.left()), coordinate(r.top()), coordinate(r.right()),
                        coordinate(r.bottom())};
        // One warning per box, however many of its four coordinates were cut.
        if (cut)
            Warn(e, fmt::format("the <{}> reaches beyond the drawing's range; its box is cut to it",
                                name));
        return out;
    }

    // The index is the list's length before the file is added, so the first file gets 0. A file
    // used again gets the index it had, which holds as long as the list is only appended to.
    std::int32_t ExternalBitmapIndex(const std::wstring& file) {
        auto& list = doc_->ExternalLinkedBitmaps();
        const auto [it, added] = bitmapIndex_.emplace(file, static_cast<std::int32_t>(list.size()));
        if (added)
            list.push_back(file);
        return it->second;
    }

    // "'Some Font', serif" gives Some Font. The length test keeps a single quote mark from being
    // taken as both the opening and the closing one.
    static std::string FirstFamily(std::string_view families) {
        std::string_view first = svg::Trim(families.substr(0, families.find(',')));
        if (first.size() >= 2 && (first.front() == '\'' || first.front() == '"') &&
            first.back() == first.front())
            first = first.substr(1, first.size() - 2);
        return std::string(first);
    }

    /// The fill, outline and transparency an element shows, as the docker's style categories.
    void Paint(Node& node, std::string_view name, const svg::ElementStyle& style,
               const Inherited& own) {
        // The keys are static so that they are built once and not for every object.
        static const Styles::PropertyKey color(L"Color");
        static const Styles::PropertyKey width(L"Width");
        static const Styles::PropertyKey opacityKey(L"Opacity");
        const bool filled = name != "image" && name != "line" && name != "polyline";
        Styles::Style* s = nullptr;
        // The style is created on first use, so an object with nothing to show in any category
        // gets none from here.
        const auto category = [&](Category c) {
            if (!s)
                s = node.GetStyle(true);
            return s->GetSubstyle(CategoryKey(c), true);
        };
        if (filled && own.fill != "none")
            category(Category::Fill)->SetProperty(color, FromUtf8(own.fill));
        // Stroke starts as "none" in Inherited, so an outline appears only where the element or an
        // ancestor asks for one.
        if (own.stroke != "none" && !own.stroke.empty()) {
            Styles::Style* outline = category(Category::Outline);
            outline->SetProperty(color, FromUtf8(own.stroke));
            // In millimetres, as the drawing files give outline widths.
            if (const auto w = svg::ParseLength(own.strokeWidth))
                if (const double px = w->Pixels(own.lengths.fontSize, 0); std::isfinite(px))
                    outline->SetProperty(width, px * 25.4 / 96.0);
        }
        // Read from the element's own style because opacity does not inherit. 50% becomes 0.5,
        // negative values become 0, and 1 or more is opaque and adds no category.
        if (const auto o = style.Get("opacity")) {
            if (const auto length = svg::ParseLength(*o)) {
                const double v =
                    length->unit == svg::LengthUnit::Percent ? length->value / 100 : length->value;
                if (std::isfinite(v) && v < 1)
                    category(Category::Transparency)->SetProperty(opacityKey, std::max(0.0, v));
            }
        }
    }

    /// The effects of the filter an object uses, as its stack, so that the effects list shows
    /// them as rows. A filter the effects mapping does not recognise gives none: the object keeps
    /// it as the file has it.
    void Effects(Node& node, pugi::xml_node e, std::string_view name,
                 const svg::ElementStyle& style) {
        const auto value = style.Get("filter");
        if (!value)
            return;
        const auto reference = svg::FilterReference(*value);
        if (!reference)
            return;
        const pugi::xml_node filter = Referenced(*reference);
        // Tested before the object's categories, so a dangling reference is reported for every
        // kind of object. The object itself is kept.
        if (!filter || names_.SvgName(filter) != "filter") {
            Warn(e, fmt::format("the <{}> refers to '{}' as its filter, which is not a filter in "
                                "the drawing",
                                name, reference->substr(0, 80)));
            return;
        }
        if (!(node.applicable & Bit(Category::Effects)))
            return;
        const FilterRead& read = FilterRows(filter);
        // Empty rows mean that the filter was not recognised, which is no error and gives no
        // warning.
        if (read.rows.empty())
            return;
        node.GetStyle(true)->SetSubstyle(CategoryKey(Category::Effects),
                                         svg::StackOfRows(read.rows));
        // The object was the last one added: a save compares its stack with these rows.
        svg_->MutableObjects().back().MakeAsRead().rows = read.listed;
    }

    // One filter in two forms: rows builds a fresh stack for each object, while listed is shared
    // by all of them as the state to compare with.
    struct FilterRead {
        std::vector<svg::SvgEffectRow> rows;
        /// The rows as the stack made of them lists them.
        std::shared_ptr<const std::vector<svg::SvgEffectRow>> listed;
    };

    /// A filter's rows, read once however many objects use it; none when it is not recognised.
    const FilterRead& FilterRows(pugi::xml_node filter) {
        // The entry is made before the filter is read, so one that is not recognised is remembered
        // as empty and not tried again. References into a std::map hold while others are added.
        const auto [it, added] = filterRows_.try_emplace(filter);
        if (added) {
            const std::string inherited = svg::InheritedColourInterpolation(filter);
            svg::SvgFilterReadOptions options;
            options.inheritedColourInterpolation = inherited;
            svg::SvgFilterRead read = svg::ReadSvgFilter(filter, options);
            if (read.recognised && !read.rows.empty()) {
                it->second.rows = std::move(read.rows);
                // The rows go through a stack and back, so that a later comparison sees them as a
                // stack lists them and finds no change where there was none.
                it->second.listed = std::make_shared<const std::vector<svg::SvgEffectRow>>(
                    svg::RowsOfStack(*svg::StackOfRows(it->second.rows)));
            }
        }
        return it->second;
    }

    // ---- geometry of particular kinds ----

    static bool IsWrapped(const svg::ElementStyle& style) {
        // An inline-size that is zero or no length does not wrap the text; shape-inside is then
        // still looked at, and counts only if it names a shape by url.
        if (const auto size = style.Get("inline-size"))
            if (const auto length = svg::ParseLength(*size); length && length->value > 0)
                return true;
        if (const auto shape = style.Get("shape-inside"))
            return shape->starts_with("url(");
        return false;
    }

    /// The first coordinate of a text's x or y list.
    static double FirstCoordinate(pugi::xml_node e, const char* name, const svg::LengthContext& l,
                                  int axis) {
        const std::string_view list = svg::Trim(e.attribute(name).value());
        // "10 20 30" and "10,20" both give 10. A missing attribute gives an empty list, which is
        // no length, and so 0.
        const auto length = svg::ParseLength(list.substr(0, list.find_first_of(" ,\t\r\n")));
        if (!length)
            return 0;
        const double v = length->Pixels(l.fontSize, axis == 0 ? l.viewport.x() : l.viewport.y());
        return std::isfinite(v) ? v : 0;
    }

    /// The frame a paragraph text flows in, in the text's user space: a flowRoot's flowRegion
    /// shape, or the shape a shape-inside names.
    Geom::OptRect FrameOf(pugi::xml_node e, std::string_view name, const svg::ElementStyle& style,
                          const Inherited& own) {
        // The first match stands: the loops stop at the first drawable element inside a
        // flowRegion. If no shape is found or it cannot be outlined, there is no frame and the
        // text is laid out from its x and y.
        pugi::xml_node shape;
        if (name == "flowRoot") {
            for (pugi::xml_node c = e.first_child(); c && !shape; c = c.next_sibling())
                if (c.type() == pugi::node_element && names_.SvgName(c) == "flowRegion")
                    for (pugi::xml_node s = c.first_child(); s && !shape; s = s.next_sibling())
                        if (s.type() == pugi::node_element && !names_.SvgName(s).empty())
                            shape = s;
        } else if (const auto inside = style.Get("shape-inside")) {
            std::string_view ref = *inside;
            // For "url(#a)", 7 characters long, substr(4, 2) leaves "#a".
            if (ref.starts_with("url(") && ref.ends_with(")"))
                shape = Referenced(svg::Trim(ref.substr(4, ref.size() - 5)));
        }
        if (!shape)
            return {};
        std::string problem;
        const auto outline = svg::ShapeOutline(names_.SvgName(shape), shape, own.lengths, problem);
        if (!outline)
            return {};
        Geom::PathVector paths = *outline;
        // The shape's own transform is part of the frame; an unreadable one is passed over here
        // without a warning.
        if (const auto t = svg::ParseTransform(shape.attribute("transform").value()))
            paths *= *t;
        return svg::ExactBox(paths);
    }

    svg::TextReading ReadTextOf(pugi::xml_node e, std::string_view name,
                                const svg::ElementStyle& style, const Inherited& own) {
        // Gathers where the text starts and how wide it may run. A frame, if there is one,
        // overrides what x, y, inline-size and the anchor say.
        svg::TextLayout layout;
        layout.fontSize = own.lengths.fontSize;
        layout.anchor = own.anchor;
        layout.x = FirstCoordinate(e, "x", own.lengths, 0);
        layout.y = FirstCoordinate(e, "y", own.lengths, 1);
        if (const auto size = style.Get("inline-size"))
            if (const auto length = svg::ParseLength(*size))
                layout.wrapWidth =
                    std::max(0.0, length->Pixels(own.lengths.fontSize, own.lengths.viewport.x()));
        const Geom::OptRect frame = FrameOf(e, name, style, own);
        if (frame) {
            layout.x = frame->left();
            // y is a baseline, not a top edge, so it is set below the frame's top: with a top of
            // 100 and a font size of 20 it is 116.
            layout.y = frame->top() + 0.8 * layout.fontSize;
            layout.wrapWidth = frame->width();
            layout.anchor = "start";
        }
        svg::TextReading reading = svg::ReadText(e, names_, layout);
        if (frame)
            reading.box = frame; // a paragraph's box is its frame
        return reading;
    }

    /// An image's place in its user space; with source, its pixels are read too (a width or
    /// height left out is the picture's own, at 96 pixels to the inch).
    std::optional<Geom::OptRect> ImageBox(pugi::xml_node e, const Inherited& own,
                                          svg::ImageSource* source, std::string& problem) {
        // Two kinds of nothing are told apart: nullopt means that a length could not be read and
        // the image is to be left out, an empty box that it has no area but is still an object.
        const auto x = svg::LengthAttribute(e, "x", 0, own.lengths, 0, problem);
        const auto y = svg::LengthAttribute(e, "y", 1, own.lengths, 0, problem);
        // -1 marks a size that was left out. Without a source it stays negative, and the box comes
        // out empty.
        auto w = svg::LengthAttribute(e, "width", 0, own.lengths, -1, problem);
        auto h = svg::LengthAttribute(e, "height", 1, own.lengths, -1, problem);
        if (!x || !y || !w || !h)
            return std::nullopt;
        if (source) {
            *source = svg::ReadImageSource(Href(e).value(), base_);
            // For a picture of 200 by 100 pixels, a width of 50 alone gives a height of 50 * 100 /
            // 200 = 25. A picture without pixels gives 0 instead of a division by zero.
            const _RIMAGE& raster = source->bitmap->image.base;
            if (*w < 0 && *h < 0) {
                *w = raster.width;
                *h = raster.height;
            } else if (*w < 0) {
                *w = raster.height ? *h * raster.width / raster.height : 0;
            } else if (*h < 0) {
                *h = raster.width ? *w * raster.height / raster.width : 0;
            }
        }
        // Written as a negated comparison so that NaN is caught too.
        if (!(*w > 0) || !(*h > 0))
            return Geom::OptRect();
        return Geom::OptRect(Geom::Rect(Geom::Point(*x, *y), Geom::Point(*x + *w, *y + *h)));
    }

    // A target that is missing leaves the box empty: the `use` is still made, as a point at its
    // origin.
    Geom::OptRect UseBox(pugi::xml_node e, const Inherited& own, int depth) {
        const std::string_view reference = Href(e).value();
        const pugi::xml_node target = Referenced(reference);
        if (!target) {
            Warn(e, fmt::format("the <use> refers to '{}', which is not in the drawing",
                                std::string_view(reference).substr(0, 80)));
            return {};
        }
        // What is reported here is dropped; an unreadable x or y counts as 0.
        std::string problem;
        const double x = svg::LengthAttribute(e, "x", 0, own.lengths, 0, problem).value_or(0);
        const double y = svg::LengthAttribute(e, "y", 1, own.lengths, 0, problem).value_or(0);
        const Geom::Affine placed = Geom::Affine(Geom::Translate(x, y)) * own.toDoc;
        return Extent(target, e, placed, own, depth, 1);
    }

    /// The box, in document units, of a referenced element drawn through map (from its parent's
    /// user space); use: the `use` that draws it, whose width and height size a symbol.
    Geom::OptRect Extent(pugi::xml_node e, pugi::xml_node use, const Geom::Affine& map,
                         const Inherited& inherited, int depth, int uses) {
        // The count runs over the whole drawing and is never reset. Depth alone would not bound
        // the work: six levels of ten uses each already reach a million visits. Once it is spent,
        // later uses get an empty box, and only the first one warns.
        if (++referenceWork_ > kReferenceBudget) {
            if (!budgetWarned_)
                Warn(use, "the drawing's uses repeat their references too often: boxes leave "
                          "some of them out");
            budgetWarned_ = true;
            return {};
        }
        if (uses > kMaxUseDepth || depth > kMaxDepth) {
            Warn(use, "the <use> refers to itself, or through too many others");
            return {};
        }
        // A referenced element is read with the namespaces in scope at the use: files bind them
        // on the root.
        const std::string_view name = names_.SvgName(e);
        if (name.empty())
            return {};
        const svg::ElementStyle style(e);
        // Hidden by display, the element takes no room. One hidden by visibility still adds to the
        // box, as it does in the walk.
        if (style.Get("display") == "none")
            return {};
        Inherited own = inherited;
        Inherit(style, own);
        own.toDoc = map;
        if (const pugi::xml_attribute t = e.attribute("transform")) {
            const auto local = svg::ParseTransform(t.value());
            if (!local)
                return {};
            own.toDoc = *local * map;
        }
        std::string problem;
        if (name == "symbol" || name == "svg") {
            const auto box = svg::ParseViewBox(e.attribute("viewBox").value());
            const auto size = [&](const char* attribute, int axis, double fallback) {
                // A width or height on the `use` goes before the one on the symbol or svg it
                // draws; each is looked up separately.
                const pugi::xml_node from = use.attribute(attribute) ? use : e;
                return svg::LengthAttribute(from, attribute, axis, own.lengths, fallback, problem)
                    .value_or(fallback);
            };
            // 100% of the viewport unless the use (or the svg itself) sizes it.
            const double w = size("width", 0, own.lengths.viewport.x());
            const double h = size("height", 1, own.lengths.viewport.y());
            // Only a nested svg is placed by its own x and y; for a symbol they are not read.
            if (name == "svg") {
                const double x =
                    svg::LengthAttribute(e, "x", 0, own.lengths, 0, problem).value_or(0);
                const double y =
                    svg::LengthAttribute(e, "y", 1, own.lengths, 0, problem).value_or(0);
                own.toDoc = Geom::Affine(Geom::Translate(x, y)) * own.toDoc;
            }
            // Without a viewBox, or with no area to fit it into, the contents keep the scale and
            // viewport of what is around them.
            if (box && w > 0 && h > 0) {
                own.toDoc =
                    svg::ViewBoxTransform(*box, w, h, e.attribute("preserveAspectRatio").value()) *
                    own.toDoc;
                own.lengths.viewport = Geom::Point(box->width, box->height);
            }
        }
        const svg::ElementKind kind = svg::KindOfElement(name);
        if (name == "g" || name == "a" || name == "symbol" || name == "svg" || name == "switch") {
            Geom::OptRect box;
            for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element)
                    continue;
                // Skipped children do not end the search: the break below comes only after a child
                // that was measured.
                if (name == "switch" && (names_.SvgName(c).empty() || !svg::ConditionsHold(c)))
                    continue;
                // Plain nesting raises depth but not uses, so the two limits are counted apart.
                box.unionWith(Extent(c, use, own.toDoc, own, depth + 1, uses));
                if (name == "switch")
                    break;
            }
            return box;
        }
        // Definitions and the like draw nothing where they stand, even when a `use` names them.
        if (kind.role != svg::ElementRole::Object)
            return {};
        if (name == "use") {
            const pugi::xml_node target = Referenced(Href(e).value());
            if (!target)
                return {};
            const double x = svg::LengthAttribute(e, "x", 0, own.lengths, 0, problem).value_or(0);
            const double y = svg::LengthAttribute(e, "y", 1, own.lengths, 0, problem).value_or(0);
            // Both counts go up, so a circle of references comes to an end at whichever limit it
            // meets first.
            return Extent(target, e, Geom::Affine(Geom::Translate(x, y)) * own.toDoc, own,
                          depth + 1, uses + 1);
        }
        if (name == "text" || name == "flowRoot")
            return Across(ReadTextOf(e, name, style, own).box, own.toDoc);
        if (name == "image") {
            // No source is asked for, so measuring a `use` never loads a picture; an image that
            // leaves out a size adds nothing to the box.
            const auto box = ImageBox(e, own, nullptr, problem);
            return box ? Across(*box, own.toDoc) : Geom::OptRect();
        }
        const auto outline = svg::ShapeOutline(name, e, own.lengths, problem);
        if (!outline)
            return {};
        Geom::PathVector paths = *outline;
        paths *= own.toDoc;
        return svg::ExactBox(paths);
    }

    // Borrowed from the caller of Read, and what the offsets in LineAt are counted in.
    std::string_view text_;
    std::string name_;
    std::filesystem::path base_;
    // Holds the bindings in scope at the element being walked. Names read outside an Enter and
    // Leave pair resolve with what is in force at that moment.
    svg::Namespaces names_;
    Document* doc_ = nullptr;
    // Set in Run before the walk and given to the document after it; in between it owns the tree
    // that the handles and views here point into.
    std::unique_ptr<SvgDrawing> svg_;
    std::unordered_map<std::string_view, pugi::xml_node> byId_;
    std::unordered_map<std::wstring, std::int32_t> bitmapIndex_;
    std::map<pugi::xml_node, FilterRead> filterRows_;
    std::map<pugi::xml_node, std::shared_ptr<const LinkFacts>> links_;
    std::size_t generated_ = 0;
    std::vector<std::size_t> lineStarts_;
    std::vector<std::string> listed_;
    std::size_t unlisted_ = 0;
    // Local name to number of elements.
    std::map<std::string, std::size_t> unknown_;
    std::size_t referenceWork_ = 0;
    bool budgetWarned_ = false;
};

// The two bytes are the signature of gzip; the size is tested first so that shorter text is not
// read past its end.
Drawing Read(std::string_view text, const std::string& name, const std::filesystem::path& base) {
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1f &&
        static_cast<unsigned char>(text[1]) == 0x8b)
        throw DrawingError(name, 0, "a compressed drawing (svgz) cannot be read: unpack it first");
    try {
        return Reader(text, name, base).Run();
    } catch (const DrawingError&) {
        // Passed on unchanged, because the handler below would replace its line number with 0.
        throw;
    } catch (const std::exception& e) {
        // What the model refuses, or memory running out, still names the file.
        throw DrawingError(name, 0, e.what());
    }
}

} // namespace

Drawing SvgReader::ReadFile(const std::filesystem::path& file) const {
    // A file that cannot be read is told through problem and not by an exception, so it has to be
    // tested before the bytes are used.
    const svg::LinkedBytes read = svg::ReadRegularFile(file, kMaxFileBytes);
    if (!read.problem.empty())
        throw DrawingError(file.string(), 0, "cannot open the drawing: " + read.problem);
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    // The view points into read, which lives until the end of the function. Image references are
    // resolved from the file's own folder.
    Drawing drawing = Read(text, file.string(), file.parent_path());
    // The stamp comes from the same read as the bytes, so it describes the content that was
    // parsed. A drawing read from text gets none here.
    drawing.document->Svg()->SetStamp(read.stamp);
    return drawing;
}

// Nothing is opened for the drawing itself: name serves for messages and the title, and base for
// the images it refers to.
Drawing SvgReader::ReadText(std::string_view text, const std::string& name,
                            const std::filesystem::path& base) const {
    return Read(text, name, base);
}

} // namespace velor

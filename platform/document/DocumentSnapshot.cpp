/*
 * Writes a document's state as JSON text, so that two states can be compared as strings. Small
 * helpers turn styles, rectangles, rasters and objects into JSON, and SnapshotText puts their
 * results together with the title, preferences, layers and colour styles. The content snapshot
 * stops before the selection, while the full one goes on with the selected ids, the stated counts
 * and the override object. Nothing in the document is changed on the way.
 */
#include "platform/document/Document.h"

#include "platform/styles/AnyValue.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace velor {
namespace {

using json = nlohmann::json;

/// A style value as JSON. The drawing files' own types (bool, int, double, wide text) stand as
/// themselves; any other names its type beside the value, so a value that comes back from an
/// undo as another type (an int64 for an int) does not pass for the one it replaced.
json TypedValue(const VlrUtils::Any& value) {
    json plain = ValueToJson(value);
    if (value.IsEmpty() || value.Is<bool>() || value.Is<int>() || value.Is<double>() ||
        value.Is<std::wstring>() || plain.is_object())
        return plain;
    // An int 5 is written as a bare 5, while an int64 5 becomes an object with its type name and
    // the 5, so the two texts differ.
    return {{"type", value.Type().name()}, {"value", std::move(plain)}};
}

// Calls itself for each substyle, so the JSON nests as deeply as the style does. Properties and
// substyles are keyed by name and hold an empty object when there are none.
json StyleJson(const Styles::Style& style) {
    json out = json::object();
    out["category"] = ToUtf8(style.GetCategoryName().Text());
    out["name"] = ToUtf8(style.GetCategoryUIName());
    json props = json::object();
    for (const auto& [key, value] : style.Properties())
        props[ToUtf8(key.Text())] = TypedValue(value);
    out["properties"] = std::move(props);
    json subs = json::object();
    // An empty substyle is the same as none.
    for (const auto& [key, sub] : style.Substyles())
        if (!sub->IsEmpty())
            subs[ToUtf8(key.Text())] = StyleJson(*sub);
    out["substyles"] = std::move(subs);
    return out;
}

// The order is left, top, right, bottom; a comparison depends on it staying fixed.
json Rect(const CRect& r) {
    return json::array({r.left, r.top, r.right, r.bottom});
}

// Describes a raster by its measures alone: the pixels are represented by their byte count and the
// palette by its number of entries. Rasters with equal measures therefore give equal JSON.
json Raster(const _RIMAGE& r) {
    json out = {{"width", r.width},
                {"height", r.height},
                {"type", r.type},
                {"planes", r.planes},
                {"bits", r.bitsPerPlane},
                {"bytes", r.pixels.size()},
                {"xPerMeter", r.xPixelsPerMeter},
                {"yPerMeter", r.yPixelsPerMeter}};
    if (r.palette)
        out["palette"] = r.palette->count;
    return out;
}

// Optional parts are left out when they are absent, not written as null, so a snapshot shows a
// part appearing or vanishing as well as changing. Other objects are named by id and never nested,
// which keeps links between objects from recursing.
json NodeJson(const Node& node) {
    json out = {{"id", node.Id()},       {"class", node.ClassCode()},    {"type", node.TypeCode()},
                {"layer", node.layer},   {"bounds", Rect(node.bounds)},  {"locked", node.locked},
                {"hidden", node.hidden}, {"applicable", node.applicable}};
    if (node.Parent())
        out["group"] = node.Parent()->Id();
    // Tests whether a value was stated, not what it is: a stated false is written, and differs
    // from no statement at all.
    if (node.statedActive)
        out["active"] = *node.statedActive;
    // An empty style is treated like a missing one, so a style object that was created but holds
    // nothing makes no difference to the text.
    if (const auto* style = node.FindStyle(); style && !style->IsEmpty())
        out["style"] = StyleJson(*style);
    if (const auto* f = node.FindFacts()) {
        if (!f->link.IsEmpty())
            out["link"] = {{"url", ToUtf8(f->link.url)},
                           {"targetFrame", ToUtf8(f->link.targetFrame)},
                           {"altText", ToUtf8(f->link.altText)}};
        if (!f->anchor.empty())
            out["anchor"] = ToUtf8(f->anchor);
        // Three cases stay apart: no source link leaves the key out, a link without text gives
        // null, and a link with text gives that text, even if it is empty.
        if (f->sourceLink)
            out["sourceLink"] =
                f->sourceLink->linkText ? json(ToUtf8(*f->sourceLink->linkText)) : json(nullptr);
        if (f->text)
            out["text"] = {{"content", ToUtf8(f->text->content)},
                           {"words", f->text->statistics.words},
                           {"html", f->text->html}};
        if (f->ole)
            out["ole"] = {{"type", ToUtf8(f->ole->type)}, {"location", ToUtf8(f->ole->location)}};
        if (f->polygon)
            out["polygon"] = {f->polygon->sides, f->polygon->sharpness, f->polygon->star,
                              f->polygon->complexStar};
        // Zero flags are left out, so the key appears only when at least one bit is set.
        if (f->logicalPathFlags)
            out["logicalPath"] = f->logicalPathFlags;
        if (f->mediaDependent)
            out["mediaFor"] = f->mediaDependent->Id();
        if (f->bitmap) {
            const auto& image = f->bitmap->image;
            out["bitmap"] = {{"base", Raster(image.base)},
                             {"mask", image.mask ? Raster(*image.mask) : json(nullptr)},
                             {"deviceN", image.deviceN},
                             {"duotone", image.duotone},
                             {"linked", image.externallyLinked},
                             {"linkIndex", f->bitmap->record.linkIndex}};
        }
    }
    return out;
}

} // namespace

std::string Document::ContentSnapshot() const {
    return SnapshotText(false);
}

std::string Document::Snapshot() const {
    return SnapshotText(true);
}

std::string Document::SnapshotText(bool withSelection) const {
    // A json object of this library keeps its keys sorted, so the order of these assignments does
    // not affect the text. The order of array elements does.
    json out;
    out["title"] = ToUtf8(title_);
    out["prefs"] = {{"x", static_cast<int>(prefs_.GetXRulerUnits())},
                    {"y", static_cast<int>(prefs_.GetYRulerUnits())},
                    {"scale", prefs_.GetWorldScale()},
                    {"h", prefs_.GetHPixelResolution()},
                    {"v", prefs_.GetVPixelResolution()},
                    {"origin", {prefs_.GetDrawingOrigin().x, prefs_.GetDrawingOrigin().y}}};
    json layers = json::array();
    for (const auto& l : layers_)
        layers.push_back({{"name", ToUtf8(l.name)}, {"visible", l.visible}, {"locked", l.locked}});
    out["layers"] = std::move(layers);
    json colours = json::array();
    // Each colour style is an array of name, model number and components, in the order in which
    // the sheet lists them.
    for (const auto& [name, value] : colorStyles_.GetColorStyles())
        colours.push_back({ToUtf8(name), static_cast<int>(value.model), value.components});
    out["colorStyles"] = std::move(colours);
    json defaults = json::array();
    for (const auto& style : defaultStyles_)
        defaults.push_back(StyleJson(*style));
    out["defaultStyles"] = std::move(defaults);
    json external = json::array();
    for (const auto& e : externalBitmaps_)
        external.push_back(ToUtf8(e));
    out["externalBitmaps"] = std::move(external);
    json objects = json::array();
    // Objects come in the order of their ordinals, with group members in the same flat list;
    // membership shows only in the "group" key of each member.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        objects.push_back(NodeJson(nodes_.At(i)));
    out["objects"] = std::move(objects);
    // Whatever is added below this line is missing from ContentSnapshot. State that undo must
    // restore belongs above it.
    if (!withSelection)
        return out.dump(1);
    // The ids keep the order of the selection, so the same objects selected in another order give
    // a different text.
    json selection = json::array();
    for (WNodeHandle* h : selection_.GetObjects())
        selection.push_back(Node::Of(h).Id());
    out["selection"] = std::move(selection);
    // Counts are written only if they were stated, whereas "override" is present in every full
    // snapshot, as null when there is none.
    if (auto counts = selection_.StatedCounts())
        out["counts"] = *counts;
    out["override"] = override_ ? json(override_->Id()) : json(nullptr);
    // The indent of one puts each value on its own line, so a difference between two snapshots can
    // be found line by line.
    return out.dump(1);
}

} // namespace velor

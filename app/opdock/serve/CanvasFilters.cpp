#include "app/opdock/serve/CanvasFilters.h"

#include "app/opdock/serve/SanitisedSvg.h"
#include "platform/document/Node.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgFilterWriter.h"
#include "platform/svg/SvgNamespaces.h"

#include <pugixml.hpp>

#include <map>
#include <span>

namespace opdock {
namespace {

using nlohmann::json;
using velor::svg::SvgEffectRow;

/// The filter of these rows as the canvas shows it: written as a save writes it, then sanitised.
/// Rows that draw alike (a hidden row, or one SVG cannot draw, beside the same others) give the
/// same text, as they are not drawn.
std::string ShownFilter(std::span<const SvgEffectRow> rows) {
    pugi::xml_document scratch;
    pugi::xml_node svg = scratch.append_child("svg");
    svg.append_attribute("xmlns") = std::string(velor::svg::kSvgNamespace).c_str();
    velor::svg::WriteSvgFilter(rows, svg.append_child("filter"));
    return SanitisedMarkup(svg);
}

std::vector<SvgEffectRow> CurrentRows(const velor::Node& node) {
    const Styles::Style* style = node.FindStyle();
    const Styles::Style* stack =
        style ? style->FindSubstyle(velor::CategoryKey(velor::Category::Effects)) : nullptr;
    return stack ? velor::svg::RowsOfStack(*stack) : std::vector<SvgEffectRow>();
}

} // namespace

CanvasFilters::CanvasFilters(const velor::SvgDrawing& drawing) {
    for (const velor::SvgDrawing::Object& object : drawing.Objects())
        if (object.asRead && object.asRead->rows)
            shown_.emplace(object.node, object.asRead->rows);
}

void CanvasFilters::Touch(const velor::SvgDrawing& drawing, const velor::Node& node) {
    if (const velor::SvgDrawing::Object* object = drawing.Find(node))
        touched_.insert(static_cast<std::size_t>(object - drawing.Objects().data()));
}

json CanvasFilters::Changed(const velor::SvgDrawing& drawing) const {
    json filters = json::array();
    json objects = json::array();
    std::map<std::string, std::size_t> numbered;  // each filter's text, once
    std::map<const Rows*, std::string> shownText; // what the copy's stacks draw
    const std::string none = ShownFilter({});
    for (const std::size_t place : touched_) {
        const velor::SvgDrawing::Object& object = drawing.Objects()[place];
        const auto found = shown_.find(object.node);
        const Rows* before = found == shown_.end() ? nullptr : found->second.get();
        auto known = shownText.find(before);
        if (known == shownText.end())
            known = shownText.emplace(before, before ? ShownFilter(*before) : none).first;
        std::string now = ShownFilter(CurrentRows(*object.node));
        if (now == known->second)
            continue;
        const auto [filter, added] = numbered.emplace(std::move(now), filters.size());
        if (added)
            filters.push_back(filter->first);
        objects.push_back({{"id", object.node->Id()}, {"filter", filter->second}});
    }
    return {{"filters", std::move(filters)}, {"objects", std::move(objects)}};
}

} // namespace opdock

#include "app/opdock/serve/CanvasFilters.h"

#include "app/opdock/serve/SanitisedSvg.h"
#include "platform/document/Node.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgFilterWriter.h"
#include "platform/svg/SvgNamespaces.h"

#include <pugixml.hpp>

#include <span>
#include <sstream>
#include <unordered_map>

namespace opdock {
namespace {

using nlohmann::json;
using velor::svg::SvgEffectRow;

/// The filters of rows as the canvas shows them: written as a save writes them, then sanitised.
/// Rows that draw alike (a hidden row, or one SVG cannot draw, beside the same others) give the
/// same text, as they are not drawn. Each filter written is sanitised once: an edit of many
/// objects writes one stack many times.
class ShownFilters {
public:
    const std::string& Of(std::span<const SvgEffectRow> rows) {
        pugi::xml_document scratch;
        pugi::xml_node svg = scratch.append_child("svg");
        svg.append_attribute("xmlns") = std::string(velor::svg::kSvgNamespace).c_str();
        velor::svg::WriteSvgFilter(rows, svg.append_child("filter"));
        std::ostringstream written;
        scratch.save(written, "", pugi::format_raw | pugi::format_no_declaration);
        auto found = sanitised_.find(written.str());
        if (found == sanitised_.end())
            found = sanitised_.emplace(written.str(), SanitisedMarkup(svg)).first;
        return found->second;
    }

    /// Of an object's effects stack (null for none). Stacks of the same content as one met before
    /// (the few an edit of many objects makes) are not written again.
    const std::string& OfStack(const Styles::Style* stack) {
        for (const auto& [seen, text] : stacks_)
            if (seen == stack || (seen && stack && seen->SameContent(*stack)))
                return *text;
        const std::string& text =
            Of(stack ? velor::svg::RowsOfStack(*stack) : std::vector<SvgEffectRow>());
        if (stacks_.size() < kStacksKept)
            stacks_.emplace_back(stack, &text);
        return text;
    }

private:
    static constexpr std::size_t kStacksKept = 8;
    std::unordered_map<std::string, std::string> sanitised_;
    std::vector<std::pair<const Styles::Style*, const std::string*>> stacks_;
};

const Styles::Style* EffectsStack(const velor::Node& node) {
    const Styles::Style* style = node.FindStyle();
    return style ? style->FindSubstyle(velor::CategoryKey(velor::Category::Effects)) : nullptr;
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
    ShownFilters shown;
    std::unordered_map<std::string, std::size_t> numbered; // each filter's text, once
    std::unordered_map<const Rows*, std::string> before;   // what the copy's stacks draw
    for (const std::size_t place : touched_) {
        const velor::SvgDrawing::Object& object = drawing.Objects()[place];
        const auto found = shown_.find(object.node);
        const Rows* read = found == shown_.end() ? nullptr : found->second.get();
        auto drawn = before.find(read);
        if (drawn == before.end())
            drawn = before.emplace(read, read ? shown.Of(*read) : shown.Of({})).first;
        const std::string& now = shown.OfStack(EffectsStack(*object.node));
        if (now == drawn->second)
            continue;
        const auto [filter, added] = numbered.emplace(now, filters.size());
        if (added)
            filters.push_back(filter->first);
        objects.push_back({{"id", object.node->Id()}, {"filter", filter->second}});
    }
    return {{"filters", std::move(filters)}, {"objects", std::move(objects)}};
}

} // namespace opdock

/*
 * Rewrites a filter element in place from a list of effect rows and works out the area the result
 * covers. The element is emptied, then each row with a style becomes one child: a primitive when
 * it renders, else an element in the editor's own namespace. Both carry the row's key and style
 * record, from which the reader rebuilds the row. One test decides for writer and region alike
 * which rows render, so the two agree.
 */
#include "platform/svg/SvgFilterWriter.h"

#include "platform/svg/SvgEffectTable.h"
#include "platform/svg/SvgEscapedText.h"
#include "platform/svg/SvgNamespaceScope.h"
#include "platform/svg/SvgNumberText.h"
#include "platform/svg/SvgStyleRecord.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velor::svg {
namespace {

// The form a row renders with and its settings' values; nullopt when it renders nothing.
std::optional<SvgFormMatch> Rendered(const SvgEffectRow& row) {
    if (!row.visible || !row.style)
        return std::nullopt;
    const SvgEffectForm* form = FindSvgEffectForm(row.Type());
    if (!form)
        return std::nullopt;
    // Without values the row is not lost: WriteRow keeps it as a record, as it does a hidden one.
    std::optional<std::vector<double>> values = SettingValues(*form, *row.style);
    if (!values)
        return std::nullopt;
    return SvgFormMatch{form, std::move(*values)};
}

// The prefix of SVG elements at the filter: its own, when it has one bound to SVG.
std::string SvgPrefix(pugi::xml_node filter) {
    const std::string_view name = filter.name();
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {};
    const std::string_view prefix = name.substr(0, colon);
    // A prefix bound to another namespace gives none, so the primitives are then written
    // unprefixed.
    return NamespaceScope::At(filter).Lookup(prefix) == kSvgNamespace ? std::string(prefix)
                                                                      : std::string();
}

// Removes the filter's attributes that change how its primitives are read.
void DropMeaningAttributes(pugi::xml_node filter) {
    // Names are copied first and removed after the loop, as removing an attribute while walking
    // the list would break the walk.
    std::vector<std::string> drop;
    {
        const NamespaceScope scope = NamespaceScope::At(filter);
        for (const pugi::xml_attribute a : filter.attributes()) {
            const QualifiedName name = scope.AttributeName(a);
            if (!name.bound)
                continue;
            if ((name.local == "href" && (name.uri.empty() || name.uri == kXlinkNamespace)) ||
                (name.uri.empty() && name.local == "primitiveUnits"))
                drop.emplace_back(a.name());
        }
    }
    for (const std::string& name : drop)
        filter.remove_attribute(name.c_str());
}

void SetAttribute(pugi::xml_node element, const char* name, const std::string& value) {
    // Reuses an attribute already there, since the reader refuses a filter that gives one twice.
    pugi::xml_attribute a = element.attribute(name);
    if (!a)
        a = element.append_attribute(name);
    a.set_value(value.c_str());
}

pugi::xml_node Append(pugi::xml_node parent, const SvgElement& element, const std::string& svg) {
    pugi::xml_node node = parent.append_child(PrefixedName(svg, element.name).c_str());
    for (const auto& [name, value] : element.attributes)
        node.append_attribute(name.c_str()) = value.c_str();
    for (const SvgElement& child : element.children)
        Append(node, child, svg);
    return node;
}

class FilterWriter {
public:
    explicit FilterWriter(pugi::xml_node filter) : filter_(filter) {}

    SvgFilterWritten Write(std::span<const SvgEffectRow> rows) {
        svg_ = SvgPrefix(filter_);
        DropMeaningAttributes(filter_);
        filter_.remove_children();
        own_ = EffectsPrefixAt(filter_);
        for (const SvgEffectRow& row : rows)
            if (row.style)
                WriteRow(row);
        // Reached with no rows or with kept ones only. SVG shows nothing for an object whose
        // filter has no primitive, while an offset with neither dx nor dy leaves the picture
        // unchanged.
        if (written_.rendered == 0) {
            pugi::xml_node pass = filter_.append_child(PrefixedName(svg_, "feOffset").c_str());
            pass.append_attribute(Own("role").c_str()) = "pass-through";
        }
        return written_;
    }

private:
    std::string Own(std::string_view local) const { return PrefixedName(own_, local); }

    void WriteRow(const SvgEffectRow& row) {
        const std::optional<SvgFormMatch> rendered = Rendered(row);
        pugi::xml_node node;
        if (rendered) {
            node = Append(filter_, rendered->form->write(rendered->values), svg_);
            // Without this the primitive could inherit linearRGB, which changes its colours and
            // makes the reader refuse it.
            if (rendered->form->colourSensitive)
                node.append_attribute("color-interpolation-filters") = "sRGB";
            ++written_.rendered;
        } else {
            node = filter_.append_child(Own("effect").c_str());
            ++written_.kept;
        }
        const auto mark = [&](std::string_view local, const std::string& value) {
            // On a primitive the marks need the editor's prefix to stay apart from SVG's own
            // attributes; on the editor's element they go unprefixed, as the reader refuses
            // namespaced ones there.
            const std::string name = rendered ? Own(local) : std::string(local);
            node.append_attribute(name.c_str()) = value.c_str();
        };
        mark("key", EscapeText(row.key));
        const std::wstring name = row.style->GetCategoryUIName();
        if (name != row.key)
            mark("name", EscapeText(name));
        // A rendered row is visible by definition and the reader assumes so; a kept row must say
        // whether it was hidden.
        if (!rendered)
            mark("visible", row.visible ? "true" : "false");
        if (row.sourceOffsetX)
            mark("source-offset-x", std::to_string(*row.sourceOffsetX));
        if (row.sourceOffsetY)
            mark("source-offset-y", std::to_string(*row.sourceOffsetY));
        // Rendered rows get the record too: the reader leaves it as it is while it still renders
        // like the primitive, and otherwise takes the primitive's values.
        written_.valuesLeftOut += WriteStyleRecord(*row.style, node, own_);
    }

    pugi::xml_node filter_;
    std::string svg_;
    std::string own_;
    SvgFilterWritten written_;
};

} // namespace

SvgFilterWritten WriteSvgFilter(std::span<const SvgEffectRow> rows, pugi::xml_node filter,
                                const SvgFilterWriteOptions& options) {
    if (!filter || filter.type() != pugi::node_element)
        return {};
    SvgFilterWritten written = FilterWriter(filter).Write(rows);
    if (options.objectBox) {
        // The region is in user units, so filterUnits must say so; by default SVG takes the
        // numbers as fractions of the object's box.
        const SvgBox region = SvgFilterRegion(rows, *options.objectBox);
        SetAttribute(filter, "filterUnits", "userSpaceOnUse");
        SetAttribute(filter, "x", FormatSvgNumber(region.x));
        SetAttribute(filter, "y", FormatSvgNumber(region.y));
        SetAttribute(filter, "width", FormatSvgNumber(region.width));
        SetAttribute(filter, "height", FormatSvgNumber(region.height));
    }
    return written;
}

SvgFilterWritten WriteSvgFilter(const Styles::Style& stack, pugi::xml_node filter,
                                const SvgFilterWriteOptions& options) {
    const std::vector<SvgEffectRow> rows = RowsOfStack(stack);
    return WriteSvgFilter(rows, filter, options);
}

SvgBox SvgFilterRegion(std::span<const SvgEffectRow> rows, const SvgBox& box) {
    double left = box.x, top = box.y, right = box.x + box.width, bottom = box.y + box.height;
    // These four follow the picture from one primitive to the next, while left to bottom hold the
    // union of every stage, the object included. A box at 0,0 of 100 by 50, blurred with 2, spans
    // -6 to 106 and -6 to 56; an offset of 10,0 then moves it to 4 to 116 across, so the result is
    // x -6, y -6, width 122, height 62.
    double x0 = left, y0 = top, x1 = right, y1 = bottom;
    for (const SvgEffectRow& row : rows) {
        const std::optional<SvgFormMatch> rendered = Rendered(row);
        if (!rendered)
            continue;
        if (rendered->form->primitive == "feGaussianBlur") {
            const double spread = 3 * rendered->values[0];
            x0 -= spread, y0 -= spread, x1 += spread, y1 += spread;
        } else if (rendered->form->primitive == "feOffset") {
            x0 += rendered->values[0], x1 += rendered->values[0];
            y0 += rendered->values[1], y1 += rendered->values[1];
        }
        left = std::min(left, x0), top = std::min(top, y0);
        right = std::max(right, x1), bottom = std::max(bottom, y1);
    }
    return SvgBox{left, top, right - left, bottom - top};
}

} // namespace velor::svg

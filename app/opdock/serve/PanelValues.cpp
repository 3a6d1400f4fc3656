/*
 * Turns the selected object into rows of label, value and swatch for one panel, picked by its
 * exact title. PanelValues takes the first selected object, going down into groups, and then
 * branches: a style category's title leads to a recursive listing of that substyle, an object
 * panel's title to the bounding box in millimetres and the numbers of its kind. Colours are
 * resolved by SwatchOf, which FillOf also uses for an object's fill. Nothing is kept between
 * calls, and the document is read through const references.
 */
#include "app/opdock/serve/PanelValues.h"

#include "app/opdock/text/ValueText.h"
#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/styles/CategoryBits.h"
#include "platform/utils/Text.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace opdock {
namespace {

// The panels of the style categories, by the titles the host's resources give them.
constexpr std::array<std::pair<std::string_view, velor::Category>, 7> kCategoryPanels = {{
    {"Outline", velor::Category::Outline},
    {"Fill", velor::Category::Fill},
    {"Transparency", velor::Category::Transparency},
    {"Halo", velor::Category::Halo},
    {"Character", velor::Category::Character},
    {"Paragraph", velor::Category::Paragraph},
    {"Frame", velor::Category::Frame},
}};

// The panels about one kind of object.
constexpr std::array<std::string_view, 14> kObjectPanels = {
    "Curve",     "Ellipse", "Rectangle", "Polygon",    "Star",  "Complex Star", "Symbol",
    "Dimension", "Bitmap",  "Guideline", "OLE Object", "Table", "Blend",        "Contour"};

/// A number as a person reads it on a panel: at most three decimals, no trailing zeros.
std::string Decimals(double value) {
    // Three fixed decimals guarantee a point, so for a finite number the loop stops there at the
    // latest and zeros before the point survive: 100 gives "100.000", then "100.", then "100".
    std::string text = fmt::format("{:.3f}", value);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // -0.0001 rounds to "-0.000" and is stripped to "-0", so the sign is taken off here.
    return text == "-0" ? "0" : text;
}

/// Document units (254,000 to the inch) in millimetres, as the drawing files give them.
std::string Millimetres(std::int64_t units) {
    // An inch is 25.4 mm, hence 10,000 units to the millimetre: 254000 gives "25.4 mm".
    return Decimals(static_cast<double>(units) / 10000.0) + " mm";
}

/// The first selected object, or for a group the first object in it: whose style the panels show.
const velor::Node* FirstObject(const velor::Document& document) {
    const auto selection = document.Selection().GetObjects();
    if (selection.empty())
        return nullptr;
    const velor::Node* node = &velor::Node::Of(selection.front());
    // Groups can be nested, so this descends until it meets something that is not a group; an
    // empty group has nothing to descend to and is returned itself.
    while (node->IsGroup() && !node->Members().empty())
        node = node->Members().front();
    return node;
}

std::optional<velor::Category> CategoryOf(std::string_view panel) {
    for (const auto& [title, category] : kCategoryPanels)
        if (title == panel)
            return category;
    return std::nullopt;
}

bool IsObjectPanel(std::string_view panel) {
    for (std::string_view title : kObjectPanels)
        if (title == panel)
            return true;
    return false;
}

std::string Hex(std::uint32_t rgb) {
    // The mask keeps the low 24 bits, so the result has six digits whatever sits above them:
    // 0xff0000ff gives "#0000ff".
    return fmt::format("#{:06x}", rgb & 0xffffffu);
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Lists a style's own properties first and then those of its substyles, at whatever depth, adding
// each substyle's key to the prefix: property B in substyle A is labelled "A B".
void StyleValues(const velor::Document& document, const Styles::Style& style,
                 const std::string& prefix, const ValueText& values, std::vector<PanelValue>& out) {
    for (const auto& [key, value] : style.Properties()) {
        const std::string label = prefix + velor::ToUtf8(key.GetString());
        // A unit converted (an SVG's pixels in millimetres) leaves more digits than mean anything.
        const std::string text =
            value.Is<double>() ? Decimals(value.Get<double>()) : values.Plain(value);
        // The swatch is sought for every value, so one whose text happens to equal a colour
        // style's name gets a swatch too.
        out.push_back({label, text, SwatchOf(document, text)});
    }
    for (const auto& [key, substyle] : style.Substyles())
        if (substyle)
            StyleValues(document, *substyle, prefix + velor::ToUtf8(key.GetString()) + " ", values,
                        out);
}

} // namespace

std::string SwatchOf(const velor::Document& document, std::string_view text) {
    if (text.empty())
        return {};
    if (text.front() == '#') {
        const std::string_view digits = text.substr(1);
        for (char c : digits)
            if (!IsHexDigit(c))
                return {};
        std::string lower;
        for (char c : digits)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Each digit of the short form is doubled: "#F80" is "f80" by now and becomes "ff8800". A
        // length other than three or six ends as empty.
        if (lower.size() == 3)
            lower = {lower[0], lower[0], lower[1], lower[1], lower[2], lower[2]};
        return lower.size() == 6 ? "#" + lower : std::string();
    }
    const VlrClr::ColorStyleSheet* sheet = document.GetColorStyleSheet();
    if (!sheet)
        return {};
    const auto& styles = sheet->GetColorStyles();
    const auto found = styles.find(velor::FromUtf8(std::string(text)));
    return found == styles.end() ? std::string() : Hex(found->second.ToRGB());
}

std::string FillOf(const velor::Node& node) {
    const Styles::Style* style = node.FindStyle();
    if (!style)
        return {};
    const Styles::Style* fill = style->FindSubstyle(velor::CategoryKey(velor::Category::Fill));
    if (!fill)
        return {};
    const VlrUtils::Any* color = fill->GetProperty(Styles::PropertyKey(L"Color"));
    if (!color || !color->Is<std::wstring>())
        return {};
    return SwatchOf(node.GetDocument(), velor::ToUtf8(color->Get<std::wstring>()));
}

std::vector<PanelValue> PanelValues(const velor::Document& document, std::string_view panel,
                                    const ValueText& values) {
    std::vector<PanelValue> out;
    const velor::Node* node = FirstObject(document);
    if (!node)
        return out;
    if (const auto category = CategoryOf(panel)) {
        const Styles::Style* style = node->FindStyle();
        const Styles::Style* own =
            style ? style->FindSubstyle(velor::CategoryKey(*category)) : nullptr;
        if (own)
            StyleValues(document, *own, "", values, out);
        // Tells a category that sets nothing from a panel with no rows: it applies when the object
        // has no style, no such substyle, or one that yields no values.
        if (out.empty())
            out.push_back({"Style", "none set", {}});
        return out;
    }
    if (!IsObjectPanel(panel))
        return out;
    // With a group selected, this is the box of the object FirstObject reached, not that of the
    // group.
    const CRect& box = node->bounds;
    out.push_back({"X", Millimetres(box.left), {}});
    out.push_back({"Y", Millimetres(box.top), {}});
    out.push_back({"Width", Millimetres(box.Width()), {}});
    out.push_back({"Height", Millimetres(box.Height()), {}});
    if (const velor::NodeFacts* facts = node->FindFacts()) {
        if (facts->polygon) {
            out.push_back({"Sides", std::to_string(facts->polygon->sides), {}});
            out.push_back({"Sharpness", std::to_string(facts->polygon->sharpness), {}});
        }
        if (facts->text)
            out.push_back({"Characters", std::to_string(facts->text->content.size()), {}});
    }
    return out;
}

} // namespace opdock

/*
 * Fills a Document with synthetic objects in a single loop over their index. Each pass opens a new
 * group when one is due, adds the object under it, derives position, flags and optional style from
 * the index, and lets Furnish attach the facts its kind needs. The group's bounds then grow to
 * cover the new member. Nothing is random, so the same plan gives the same drawing.
 */
#include "platform/drawing/LargeDrawing.h"

#include "platform/document/ObjectKinds.h"
#include "platform/document/TextStatistics.h"
#include "platform/styles/CategoryBits.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace velor {
namespace {

void Furnish(Node& node, std::size_t n) {
    if (IsTextType(node.ClassCode(), node.TypeCode())) {
        TextFacts text;
        text.content = L"Object " + std::to_wstring(n) + L" says hello";
        text.statistics = CountText(text.content);
        node.Facts().text = std::move(text);
    } else if (node.ClassCode() == ClassCode::Drawing && node.TypeCode() == TypeCode::Bitmap) {
        auto bitmap = std::make_unique<BitmapFacts>();
        bitmap->image.base.width = bitmap->image.base.height = 64;
        bitmap->record.id = OBJPROP_BITMAP;
        // The record points into the BitmapFacts that holds it; that object is on the heap, so the
        // pointer survives the move below.
        bitmap->record.image = &bitmap->image;
        node.Facts().bitmap = std::move(bitmap);
    } else if (node.ClassCode() == ClassCode::Drawing && node.TypeCode() == TypeCode::Polygon) {
        node.Facts().polygon = SYMPOLY_PROP_DATA{5, 50, n % 2 == 0, 0};
    }
}

} // namespace

std::unique_ptr<Document> BuildLargeDrawing(const LargeDrawingSpec& plan) {
    auto document = std::make_unique<Document>(L"Large drawing");
    const auto fill = CategoryKey(Category::Fill);
    const auto colour = Styles::PropertyKey(L"Color");
    Node* group = nullptr;
    std::size_t groups = 0;
    // An empty list falls back to one kind, which keeps the modulo by kinds.size() below from
    // dividing by zero.
    const auto kinds = plan.kinds.empty() ? decltype(plan.kinds){{1, 1}} : plan.kinds;
    for (std::size_t i = 0; i < plan.objects; ++i) {
        // With groupSize 3 and 7 objects, groups start at 0, 3 and 6, and the last holds one
        // object.
        if (plan.groupSize && i % plan.groupSize == 0) {
            group = &document->AddNode(fmt::format("g{}", groups++), ClassCode::Drawing,
                                       TypeCode::Group);
            group->MakeGroup();
        }
        const auto [classCode, typeCode] = kinds[i % kinds.size()];
        Node& node = document->AddNode(fmt::format("o{}", i), classCode, typeCode, group);
        node.applicable = DefaultApplicableCategories(classCode, typeCode);
        // Laid out on a grid of 1 cm cells, 1000 to a row.
        const auto x = static_cast<std::int32_t>(i % 1000) * 100000;
        // Rows wrap after 20000, so object 20,000,000 lands on the first again; y + 60000 thus
        // peaks at 1,999,960,000, within 32 bits.
        const auto y = static_cast<std::int32_t>(i / 1000 % 20000) * 100000;
        node.bounds = CRect{x, y, x + 80000, y + 60000};
        // With lockEvery 3 this picks objects 2, 5, 8; zero stops before the modulo.
        node.locked = plan.lockEvery && i % plan.lockEvery == plan.lockEvery - 1;
        node.hidden = plan.hideEvery && i % plan.hideEvery == plan.hideEvery - 1;
        if (plan.styles)
            node.GetStyle(true)
                ->GetSubstyle(fill, true)
                ->SetProperty(colour, std::wstring(L"#3366cc"));
        Furnish(node, i);
        // The first member replaces the group's initial bounds, which would otherwise count in the
        // union.
        if (group && group->Members().size() == 1) {
            group->bounds = node.bounds;
        } else if (group) {
            CRect& b = group->bounds;
            b = CRect{std::min(b.left, node.bounds.left), std::min(b.top, node.bounds.top),
                      std::max(b.right, node.bounds.right), std::max(b.bottom, node.bounds.bottom)};
        }
    }
    if (plan.selectAll)
        document->Select(
            std::vector<WNodeHandle*>(document->TopLevel().begin(), document->TopLevel().end()));
    return document;
}

} // namespace velor

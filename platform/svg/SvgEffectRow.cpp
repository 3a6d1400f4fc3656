/*
 * Converts an effects stack, a style that holds effects as substyles and their stacking data as
 * properties beside them, to a flat list of rows and back. RowsOfStack drains the effects queue
 * into rows; StackOfRows rebuilds the order by numbering rows by position. Both clone the effect
 * styles, so the rows and the stack can change independently.
 */
#include "platform/svg/SvgEffectRow.h"

#include "host/effects/OrderedBitmapEffect.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"

namespace velor::svg {
namespace {

constexpr std::wstring_view kOffsetXSuffix = L"_Effect_Source_Offset_X";
constexpr std::wstring_view kOffsetYSuffix = L"_Effect_Source_Offset_Y";

} // namespace

std::int32_t SvgEffectRow::Type() const {
    return style ? fx::PropertyAs<int>(*style, fx::EffectTypeKey()).value_or(0) : 0;
}

// The style is a unique_ptr, which rules out an implicit copy, so a field added to the row must be
// copied here too.
SvgEffectRow SvgEffectRow::Clone() const {
    SvgEffectRow copy;
    copy.key = key;
    copy.style = style ? style->CreateStyleCloneWithNoDependencyOnOwner() : nullptr;
    copy.visible = visible;
    copy.sourceOffsetX = sourceOffsetX;
    copy.sourceOffsetY = sourceOffsetY;
    return copy;
}

std::vector<SvgEffectRow> RowsOfStack(const Styles::Style& stack) {
    std::vector<SvgEffectRow> rows;
    VlrFX::EffectsQueue queue = VlrFX::MakeEffectsQueue(&stack);
    rows.reserve(queue.size());
    for (; !queue.empty(); queue.pop()) {
        const VlrFX::OrderedBitmapEffect& effect = queue.top();
        if (!effect.style || effect.deleted)
            continue;
        SvgEffectRow row;
        row.key = effect.style->GetKeyInContainer().GetString();
        row.style = effect.style->CreateStyleCloneWithNoDependencyOnOwner();
        row.visible = effect.visible;
        // The offsets belong to the stack, not the effect's own style, under a name built from the
        // row's key.
        row.sourceOffsetX = fx::PropertyAs<int>(stack, fx::SideKey(row.key, kOffsetXSuffix));
        row.sourceOffsetY = fx::PropertyAs<int>(stack, fx::SideKey(row.key, kOffsetYSuffix));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::unique_ptr<Styles::Style> StackOfRows(std::span<const SvgEffectRow> rows) {
    auto stack = std::make_unique<Styles::Style>(CategoryKey(Category::Effects));
    int z = 0;
    for (const SvgEffectRow& row : rows) {
        if (!row.style || row.key.empty())
            continue;
        stack->SetSubstyle(Styles::PropertyKey(row.key),
                           row.style->CreateStyleCloneWithNoDependencyOnOwner());
        // Only kept rows take a number: of three rows whose middle one has no style, the others
        // get 0 and 1.
        stack->SetProperty(fx::SideKey(row.key, fx::kZIndexSuffix), z++);
        stack->SetProperty(fx::SideKey(row.key, fx::kVisibleSuffix), row.visible);
        if (row.sourceOffsetX)
            stack->SetProperty(fx::SideKey(row.key, kOffsetXSuffix), *row.sourceOffsetX);
        if (row.sourceOffsetY)
            stack->SetProperty(fx::SideKey(row.key, kOffsetYSuffix), *row.sourceOffsetY);
    }
    return stack;
}

} // namespace velor::svg

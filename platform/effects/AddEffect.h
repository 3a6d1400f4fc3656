#pragma once

#include "host/styles/Style.h"
#include "platform/effects/EffectCatalog.h"

#include <span>
#include <string>

class IDazoDocComponent;

namespace velor::fx {

/// The key a new instance of the effect takes in all these stacks: its category, or the first
/// of category2, category3, ... that none of them uses (as an effect, its stacking data or a
/// deletion mark).
std::wstring FreeEffectKey(std::span<Styles::Style* const> stacks, std::wstring_view category);

/// The z-index that puts a new effect above every effect of these stacks; 0 when they are empty.
int NextZIndex(std::span<Styles::Style* const> stacks);

/// Adds the effect with its default settings on top of every stack (null ones are skipped), as one
/// undo step of document named after the effect; raises "ObjectStyleChanged". False when nothing
/// was changed (no document, no stack). The stacks may be rebuilt by the event's handlers: callers
/// must not use them afterwards.
bool AddEffect(IDazoDocComponent* document, std::span<Styles::Style* const> stacks,
               const EffectInfo& effect);

} // namespace velor::fx

#pragma once

#include "host/effects/EffectType.h"
#include "host/styles/PropertyKey.h"
#include "host/utils/Any.h"

class DataContext;
namespace Styles {
class Style;
} // namespace Styles

namespace VlrFX {

/// Brings up the effect for the context: with a style, the effect joins that effects stack; with
/// null, the stacks of the selected objects of the active document. The change is one undo step.
void InvokeEffectDialog(DataContext* context, EffectType type, Styles::Style* style);

/// Whether the effect of that category has no settings dialog.
bool IsEffectDialogless(const Styles::PropertyKey& category);

/// The effect of that category in the stack, as a Styles::Style* (empty when the stack has none).
/// fromParent is set when the effect comes from a parent style rather than the stack itself.
VlrUtils::Any GetEffectProperty(Styles::Style* stack, const Styles::PropertyKey& category,
                                bool& fromParent);

} // namespace VlrFX

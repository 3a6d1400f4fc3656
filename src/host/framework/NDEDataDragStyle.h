#pragma once

#include <string_view>

class IDazoDocComponent;
namespace Styles {
class Style;
} // namespace Styles

/// The format name of the data of a drag of effects.
inline constexpr std::wstring_view EffectsDragFormat = L"application/x-velorndedata";

/// Starts a drag of the style out of the document's user interface; its drop data offers
/// EffectsDragFormat. The style stays the caller's: the drag works on a copy.
void NDEDataDragStyle(IDazoDocComponent* document, const Styles::Style* style);

#pragma once

#include "host/geometry/CPoint.h"
#include "host/geometry/CRect.h"

namespace VlrMath {

/// The centre of the rectangle, rounded toward minus infinity; exact for any 32-bit edges.
CPoint GetRectCenter(const CRect& rect);

} // namespace VlrMath

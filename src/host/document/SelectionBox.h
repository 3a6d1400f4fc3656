#pragma once

#include "host/geometry/CRect.h"

#include <cstdint>

class IDazoDocComponent;

/// Fills box with the bounds of the selected objects, in document coordinates, and answers true;
/// with nothing selected (or a null document) box is the empty rectangle and the answer false.
/// flags and reserved are passed as 0.
bool STACalculateSelectionBox(IDazoDocComponent* document, CRect& box, std::int32_t flags,
                              std::int32_t reserved);

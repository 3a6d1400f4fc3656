#pragma once

#include <string_view>

namespace opdock {

/// Why reading a bound property changes its data source, or null when a read only answers. The
/// data sources' block lists such a property without reading it: a list control's read (a list
/// that resets, an image list filled with what the list shows) is the control's to make, and a
/// look at the values must leave what a person set as it was.
const char* WhyReadingChanges(std::wstring_view source, std::wstring_view property);

} // namespace opdock

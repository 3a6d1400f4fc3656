#pragma once

#include "host/xml/WXmlNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Styles {
class Style;
} // namespace Styles

namespace Framework {

/// What a drag offers a control: the format names of its data, the list item node under the
/// pointer, and the drop effect the control answers (0: none).
class DropData {
public:
    std::vector<std::wstring> formats;
    WXmlNode item;
    std::int32_t effect = 0;
    /// The dragged style for drags of styles (not owned), else null.
    const Styles::Style* style = nullptr;
};

using DropDataPtr = std::shared_ptr<DropData>;

} // namespace Framework

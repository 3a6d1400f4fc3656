/*
 * Holds a layer's name and the two flags its objects also obey.
 */
#pragma once

#include <string>

namespace velor {

struct Layer {
    std::wstring name;
    bool visible = true;
    bool locked = false;
};

} // namespace velor

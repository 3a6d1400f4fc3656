#pragma once

#include "host/styles/PooledString.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Styles {

/// The pool of style names. Entries live until the process ends, so a key never dangles.
class StringPool {
public:
    struct Entry {
        std::wstring text;
        std::uint32_t id = 0;
        /// Bit of the category in an object's category masks, or -1 for a name that is no
        /// style category of the drawing model.
        std::int32_t categoryBit = -1;
    };

    /// The entry of text, made on first use; null for the empty text. Thread-safe.
    static const Entry* Intern(std::wstring_view text);
};

/// Names a style category or a style property.
using PropertyKey = VlrUtils::PooledString<StringPool>;

} // namespace Styles

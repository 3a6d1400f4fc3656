#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace VlrUtils {

/// A 128-bit identifier, written as 36 hexadecimal characters with four hyphens
/// ("7dcdf4a4-267a-11d4-b6b9-009027586c66"), optionally inside braces.
/// Text that is not a GUID parses to the empty (all-zero) GUID.
class Guid {
public:
    constexpr Guid() = default;

    /// Parses either case, with or without braces; anything else gives the empty GUID.
    static Guid Parse(std::wstring_view text);
    static Guid Parse(std::string_view text);

    bool IsEmpty() const { return bytes_ == std::array<std::uint8_t, 16>{}; }

    /// The 36-character form in lower case, without braces; empty text for the empty GUID.
    std::wstring ToString() const;

    auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace VlrUtils

/// Interface identifiers of the component protocol.
using GUID = VlrUtils::Guid;

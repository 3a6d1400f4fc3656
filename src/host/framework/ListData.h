#pragma once

#include <cstdint>
#include <string>

namespace Framework::ListData {

/// What happened to a row of a list control; the host's codes (1, 2, 4, ...).
enum class Event : std::int32_t {};

/// The part of a row an event concerns: the item's type and its id.
struct Item {
    std::wstring type;
    std::wstring id;
};

} // namespace Framework::ListData

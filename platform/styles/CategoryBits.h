#pragma once

#include "host/styles/PropertyKey.h"
#include "host/styles/StyleCategorySet.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace velor {

/// The style categories of the drawing model, each with a bit in an object's category masks, so
/// that asking whether a category applies is one mask test: the host's own categories.
using Category = ::StyleCategory;
inline constexpr int kCategoryCount = 8;
static_assert(static_cast<int>(Category::Effects) + 1 == kCategoryCount);

inline constexpr std::array<std::wstring_view, kCategoryCount> kCategoryNames = {
    L"Fill",      L"Outline",   L"Transparency", L"Halo",
    L"Character", L"Paragraph", L"Frame",        L"StackedBitmapEffects",
};

/// The short names the drawing files use for the categories.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryFileNames = {
    "fill", "outline", "transparency", "halo", "character", "paragraph", "frame", "effects",
};

constexpr std::uint32_t Bit(Category c) {
    return std::uint32_t{1} << static_cast<int>(c);
}

/// The bit of a key in the category masks; -1 for a key that is no category of the model.
inline int CategoryBitOf(const Styles::PropertyKey& key) {
    const auto* entry = key.GetEntry();
    return entry ? entry->categoryBit : -1;
}

inline Styles::PropertyKey CategoryKey(Category c) {
    return Styles::PropertyKey(kCategoryNames[static_cast<int>(c)]);
}

} // namespace velor

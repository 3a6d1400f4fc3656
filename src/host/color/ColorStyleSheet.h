#pragma once

#include "host/color/CLR_COLORSPEC.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace VlrClr {

/// Orders names without regard to the case of ASCII letters (A-Z compare as a-z; every other
/// character by its code), then by the exact text, so names differing only in case stay apart.
struct CaseInsensitiveLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

/// The named colour styles of a document.
class ColorStyleSheet {
public:
    using StyleMap = std::map<std::wstring, CLR_COLORSPEC, CaseInsensitiveLess>;

    /// The colour styles by name, ordered without regard to case.
    const StyleMap& GetColorStyles() const { return styles_; }
    /// The sheet's own index of the name (the order the styles were defined in), or -1.
    std::int32_t GetIndexOfColorStyleName(std::wstring_view name) const;

    /// Adds the style, or changes the colour of the style of that name.
    void SetColorStyle(const std::wstring& name, const CLR_COLORSPEC& color);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view name) const {
            return std::hash<std::wstring_view>()(name);
        }
    };

    StyleMap styles_;
    /// The index of each name (exactly as given): a sheet of many styles is asked for each.
    std::unordered_map<std::wstring, std::int32_t, NameHash, std::equal_to<>> indices_;
};

} // namespace VlrClr

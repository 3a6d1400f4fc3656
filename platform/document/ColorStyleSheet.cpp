/*
 * Defines an ordering of names that puts ASCII case second to spelling, and the storage of named
 * colour styles with a number for each name. A style may be replaced at any time; its number
 * stays.
 */
#include "host/color/ColorStyleSheet.h"

#include <algorithm>

namespace VlrClr {

bool CaseInsensitiveLess::operator()(const std::wstring& a, const std::wstring& b) const {
    // One fixed rule, whatever the locale: only ASCII letters fold (A-Z as a-z); every other
    // character compares by its code.
    const auto lower = [](wchar_t c) {
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    };
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                     [&](wchar_t x, wchar_t y) { return lower(x) < lower(y); });
    if (less)
        return true;
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                     [&](wchar_t x, wchar_t y) { return lower(x) < lower(y); });
    // Names that differ only in case still need an order, or they would count as the same key.
    // Their exact text decides: "Red" comes before "red", as 'R' is 82 and 'r' is 114.
    return !greater && a < b;
}

std::int32_t ColorStyleSheet::GetIndexOfColorStyleName(std::wstring_view name) const {
    auto it = indices_.find(name);
    return it == indices_.end() ? -1 : it->second;
}

void ColorStyleSheet::SetColorStyle(const std::wstring& name, const CLR_COLORSPEC& color) {
    auto [it, added] = styles_.insert_or_assign(name, color);
    // The number is the count before insertion: a third name gets 2.
    if (added)
        indices_.emplace(name, static_cast<std::int32_t>(indices_.size()));
}

} // namespace VlrClr

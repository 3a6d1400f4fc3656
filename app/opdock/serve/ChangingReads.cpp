#include "app/opdock/serve/ChangingReads.h"

#include <array>

namespace opdock {
namespace {

struct ChangingRead {
    std::wstring_view source;
    std::wstring_view property;
    const char* why;
};

// The module's getters that do more than answer. Reads that build a fresh answer and keep
// nothing another read or write sees (the behaviour's placeholder content, the behaviour rows
// built once) are not here.
constexpr std::array kChangingReads = {
    ChangingRead{L"EffectsPropertiesDS", L"EffectsList",
                 "reading it resets the list: VirtualCommand becomes \"reset\", announced"},
    ChangingRead{L"ObjectPropertiesDS", L"ColorResourceList",
                 "reading it sets how many colour styles the list shows and draws their swatches "
                 "into ColorImages"},
    ChangingRead{L"ObjectPropertiesDS", L"MoreColorResourcesListContent",
                 "reading it draws the further colour styles' swatches into ColorImages"},
    ChangingRead{L"InternetPropertiesDS", L"CurrentBehaviour",
                 "reading it makes the current behaviour's row the current item"},
};

} // namespace

const char* WhyReadingChanges(std::wstring_view source, std::wstring_view property) {
    for (const ChangingRead& read : kChangingReads)
        if (read.source == source && read.property == property)
            return read.why;
    return nullptr;
}

} // namespace opdock

/*
 * Tells whether an announcement of comma-separated names covers one property, comparing whole
 * names exactly, with "*" covering any property.
 */
#include "host/binding/IBroadcaster.h"

bool AnnouncementCovers(std::wstring_view names, std::wstring_view property) {
    if (names == L"*")
        return true;
    while (!names.empty()) {
        // Without a further comma, npos makes substr take the whole rest, so the last name is
        // still compared before the loop ends.
        const auto comma = names.find(L',');
        if (names.substr(0, comma) == property)
            return true;
        if (comma == std::wstring_view::npos)
            break;
        names.remove_prefix(comma + 1);
    }
    return false;
}

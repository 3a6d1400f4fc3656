/*
 * Probes the candidates in list order and stops at the first hit; a place whose check fails with
 * an error counts as absent instead of throwing, and an empty list yields an empty path.
 */
#include "platform/utils/FirstExistingPlace.h"

#include <system_error>

namespace velor {

std::filesystem::path FirstExistingPlace(const std::filesystem::path& folder,
                                         std::initializer_list<std::string_view> relatives) {
    std::filesystem::path first;
    for (const std::string_view relative : relatives) {
        const std::filesystem::path place = (folder / relative).lexically_normal();
        if (first.empty())
            first = place;
        std::error_code error;
        if (std::filesystem::exists(place, error))
            return place;
    }
    return first;
}

} // namespace velor

#include "platform/utils/Counted.h"

#include <fmt/format.h>

#include <cwctype>

namespace velor {
namespace {

template <typename Char> std::basic_string<Char> Plural(std::basic_string_view<Char> noun) {
    std::basic_string<Char> plural(noun);
    const auto lower = [](Char c) { return static_cast<Char>(std::towlower(c)); };
    const auto endsWith = [&](std::string_view ending) {
        if (plural.size() < ending.size())
            return false;
        for (std::size_t i = 0; i < ending.size(); ++i)
            if (lower(plural[plural.size() - ending.size() + i]) != static_cast<Char>(ending[i]))
                return false;
        return true;
    };
    const auto vowel = [&](Char c) {
        const Char l = lower(c);
        return l == 'a' || l == 'e' || l == 'i' || l == 'o' || l == 'u';
    };
    const auto append = [&](std::string_view ending) {
        for (char c : ending)
            plural.push_back(static_cast<Char>(c));
    };
    if (plural.size() >= 2 && endsWith("y") && !vowel(plural[plural.size() - 2])) {
        plural.pop_back();
        append("ies");
    } else if (endsWith("s") || endsWith("x") || endsWith("z") || endsWith("ch") ||
               endsWith("sh")) {
        append("es");
    } else if (!plural.empty()) {
        append("s");
    }
    return plural;
}

} // namespace

std::string Counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + (count == 1 ? std::string(noun) : Plural(noun));
}

std::wstring Counted(std::size_t count, std::wstring_view noun) {
    // std::to_wstring goes through vswprintf, the costliest part of a selection's description.
    const fmt::format_int digits(count);
    std::wstring text(digits.data(), digits.data() + digits.size());
    text += L' ';
    text += count == 1 ? std::wstring(noun) : Plural(noun);
    return text;
}

} // namespace velor

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// What the data sources' bound names are built with: announcements of several names joined at
/// compile time from the names' own constants, and a check that a layout's binding expression
/// binds the constant it is meant to.
namespace BoundNames {

/// The announcement of every property of a data source.
inline constexpr std::wstring_view All = L"*";

namespace Detail {

template <const std::wstring_view&... Names> struct Joined {
    static_assert(sizeof...(Names) > 0);
    static_assert(
        ((!Names.empty() && Names.find(L',') == std::wstring_view::npos && Names != All) && ...),
        "each part of an announcement is one bound name");

    static constexpr std::size_t length = (Names.size() + ...) + sizeof...(Names) - 1;
    static constexpr std::array<wchar_t, length + 1> text = [] {
        std::array<wchar_t, length + 1> joined{};
        std::size_t at = 0;
        const auto append = [&](std::wstring_view name) {
            if (at != 0)
                joined[at++] = L',';
            for (const wchar_t c : name)
                joined[at++] = c;
        };
        (append(Names), ...);
        return joined;
    }();
};

} // namespace Detail

/// One announcement of several names: "A,B,C", commas without blanks, as listeners expect it.
template <const std::wstring_view&... Names>
inline constexpr std::wstring_view Join{Detail::Joined<Names...>::text.data(),
                                        Detail::Joined<Names...>::length};

/// Whether a binding expression ("*Bind(DataSource=D;Path=P...)", possibly inside "*Not" or
/// "*If") binds property path of dataSource.
constexpr bool Binds(std::wstring_view expression, std::wstring_view dataSource,
                     std::wstring_view path) {
    constexpr std::wstring_view sourceKey = L"DataSource=";
    constexpr std::wstring_view pathKey = L";Path=";
    for (std::size_t at = expression.find(sourceKey); at != std::wstring_view::npos;
         at = expression.find(sourceKey, at + 1)) {
        std::wstring_view rest = expression.substr(at + sourceKey.size());
        if (!rest.starts_with(dataSource))
            continue;
        rest.remove_prefix(dataSource.size());
        if (!rest.starts_with(pathKey))
            continue;
        rest.remove_prefix(pathKey.size());
        if (rest.starts_with(path) && rest.size() > path.size() &&
            (rest[path.size()] == L';' || rest[path.size()] == L')'))
            return true;
    }
    return false;
}

} // namespace BoundNames

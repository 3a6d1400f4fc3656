#pragma once

#include <cstddef>
#include <string_view>

namespace opdock {

/// One file of the page of `opdock serve`, carried inside the program (app/opdock/web/).
struct PageAsset {
    const char* name; ///< its path under the page's prefix; "index.html" is the page itself
    const char* type; ///< the Content-Type it is served with
    const char* text;
};

extern const PageAsset kPageAssets[];
extern const std::size_t kPageAssetCount;

/// The asset served at `route` ("" is the page), or null.
inline const PageAsset* FindPageAsset(std::string_view route) {
    if (route.empty())
        route = "index.html";
    for (std::size_t i = 0; i < kPageAssetCount; ++i)
        if (route == kPageAssets[i].name)
            return &kPageAssets[i];
    return nullptr;
}

} // namespace opdock

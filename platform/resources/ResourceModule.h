#pragma once

#include "host/resources/ResourceHandle.h"

#include <string>
#include <unordered_map>

/// The display texts of one component in one language, as its resource table gives them.
struct ResourceModule {
    /// The language the table says it is written in; empty when it does not say.
    std::wstring language;
    /// Texts by GUID-string key, the keys in lower case.
    std::unordered_map<std::wstring, std::wstring> texts;
};

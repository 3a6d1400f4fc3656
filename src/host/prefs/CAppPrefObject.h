#pragma once

#include "host/prefs/CAppPrefManager.h"
#include "host/prefs/CPrefObject.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace VlrPref {

/// The first part of a full preference key, before the "/".
struct KeyPrefix {
    std::wstring_view text;
};

/// The prefix of this component's preferences.
inline constexpr KeyPrefix kComponentPrefix{L"ObjectProperties"};

} // namespace VlrPref

/// A preference of the application's store: it registers with CAppPrefManager when made and
/// withdraws when destroyed, and the manager attaches and detaches the store. Its full key is a
/// prefix, "/" and its name: CAppPrefObject<bool>(L"WidgetVisibility") is
/// "ObjectProperties/WidgetVisibility", with the default value true.
template <class T> class CAppPrefObject : public CPrefObject<T, CAppPrefManager> {
public:
    CAppPrefObject(VlrPref::KeyPrefix prefix, std::wstring_view name, T defaultValue)
        : CPrefObject<T, CAppPrefManager>(FullKey(prefix, name), std::move(defaultValue)) {
        CAppPrefManager::GetInstance().Register(*this);
    }
    CAppPrefObject(std::wstring_view name, T defaultValue)
        : CAppPrefObject(VlrPref::kComponentPrefix, name, std::move(defaultValue)) {}
    /// A boolean preference of this component, true by default.
    explicit CAppPrefObject(std::wstring_view name) requires std::is_same_v<T, bool>
        : CAppPrefObject(VlrPref::kComponentPrefix, name, true) {}

    ~CAppPrefObject() override { CAppPrefManager::GetInstance().Withdraw(*this); }

private:
    static std::wstring FullKey(VlrPref::KeyPrefix prefix, std::wstring_view name) {
        std::wstring key(prefix.text);
        key += L'/';
        key += name;
        return key;
    }
};

#pragma once

#include "host/prefs/IAppPrefObject.h"
#include "host/prefs/PrefStore.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The application's preference manager: it knows every preference object of the process,
/// attaches its store to each of them, and persists a change when one is announced.
///
/// Preference objects are statics of modules: they register at load and withdraw at unload. The
/// manager itself is never destroyed, so it is there for every object however late it goes.
class CAppPrefManager {
public:
    static CAppPrefManager& GetInstance();

    CAppPrefManager(const CAppPrefManager&) = delete;
    CAppPrefManager& operator=(const CAppPrefManager&) = delete;

    /// Adds an object (from its constructor); with a store attached the object is attached to it
    /// at once. Registering twice changes nothing.
    void Register(IAppPrefObject& object);
    /// Removes an object (from its destructor), detaching it from the store first.
    void Withdraw(IAppPrefObject& object);
    /// An object's value changed: the store is saved and the change listeners are told. A failed
    /// save is not thrown at the object; it becomes a warning (TakeWarnings).
    void NotifyChanged(IAppPrefObject& object);

    /// Host side: persists the preferences in file from now on. Any store attached before is
    /// detached first; the file is read (see PrefStore::Load) and every registered object is
    /// attached. The store is attached even when the file could not be read, empty.
    VlrPref::LoadStatus AttachStore(const std::filesystem::path& file);
    /// Detaches every object and drops the store; objects then read their defaults.
    void DetachStore();
    bool HasStore() const;

    /// Reads a preference by full key as text (see PrefStore::GetText). Throws StoreError when no
    /// store is attached.
    std::optional<VlrPref::PrefStore::TextReading> GetPrefText(std::wstring_view key) const;
    /// Writes a preference by full key as text (see PrefStore::SetText), saves the store and tells
    /// the change listeners. Throws StoreError without a store, and SaveError (a StoreError) when
    /// the save failed: the value has then taken effect for this run and the listeners were told.
    void SetPrefText(std::wstring_view key, std::wstring_view text);
    /// Every key of the attached store; empty without one.
    std::vector<std::wstring> GetPrefKeys() const;

    using ChangeListener = std::function<void(const std::wstring& key)>;
    /// Calls listener with the key of every announced change; answers an id for
    /// RemoveChangeListener.
    std::size_t AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(std::size_t id);

    /// Problems met since the last call: failed saves, and the store's own warnings.
    std::vector<std::string> TakeWarnings();

private:
    CAppPrefManager();
    ~CAppPrefManager();

    void TellListeners(const std::wstring& key);

    mutable std::mutex mutex_;
    std::vector<IAppPrefObject*> objects_;
    std::unique_ptr<VlrPref::PrefStore> store_;
    std::vector<std::pair<std::size_t, ChangeListener>> listeners_;
    std::size_t nextListenerId_ = 1;
    std::vector<std::string> warnings_;
};

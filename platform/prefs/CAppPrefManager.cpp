/*
 * Connects preference objects, the store file that keeps their values and the listeners that want
 * to hear of changes. Objects and store may arrive in either order: Register attaches an object to
 * a store already present, and AttachStore attaches the objects already registered. One mutex
 * guards the object list, store, warnings and listeners, but listeners are called after it is
 * released.
 */
#include "host/prefs/CAppPrefManager.h"

#include "host/prefs/PrefExceptions.h"

#include <algorithm>
#include <optional>

CAppPrefManager& CAppPrefManager::GetInstance() {
    // Never destroyed: preference objects of modules unloaded at exit withdraw after every
    // ordinary static of this library may be gone.
    static auto* instance = new CAppPrefManager();
    return *instance;
}

CAppPrefManager::CAppPrefManager() = default;

CAppPrefManager::~CAppPrefManager() = default;

void CAppPrefManager::Register(IAppPrefObject& object) {
    std::lock_guard lock(mutex_);
    // Registering twice has no effect, so one Withdraw is enough to remove an object.
    if (std::find(objects_.begin(), objects_.end(), &object) != objects_.end())
        return;
    objects_.push_back(&object);
    if (store_)
        object.AttachStore(*store_);
}

void CAppPrefManager::Withdraw(IAppPrefObject& object) {
    std::lock_guard lock(mutex_);
    const auto found = std::find(objects_.begin(), objects_.end(), &object);
    if (found == objects_.end())
        return;
    // Detached while the store still exists, and before the entry goes: later store changes no
    // longer reach this object.
    if (store_)
        object.DetachStore(*store_);
    objects_.erase(found);
}

void CAppPrefManager::NotifyChanged(IAppPrefObject& object) {
    {
        std::lock_guard lock(mutex_);
        if (store_) {
            try {
                store_->Save();
            } catch (const VlrPref::StoreError& e) {
                // A failed save does not reach the caller here; it is kept for TakeWarnings, and
                // the listeners are still told.
                warnings_.push_back(e.what());
            }
        }
    }
    TellListeners(object.GetKey());
}

VlrPref::LoadStatus CAppPrefManager::AttachStore(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    // The objects let go of the old store before it is destroyed. If loading the new one throws,
    // the manager is left with no store.
    if (store_) {
        for (auto* object : objects_)
            object->DetachStore(*store_);
        store_.reset();
    }
    auto store = std::make_unique<VlrPref::PrefStore>(file);
    auto status = store->Load();
    store_ = std::move(store);
    for (auto* object : objects_)
        object->AttachStore(*store_);
    return status;
}

void CAppPrefManager::DetachStore() {
    std::lock_guard lock(mutex_);
    if (!store_)
        return;
    for (auto* object : objects_)
        object->DetachStore(*store_);
    // Collected before the reset, because the store's warnings would go with it.
    for (auto& warning : store_->TakeWarnings())
        warnings_.push_back(std::move(warning));
    store_.reset();
}

bool CAppPrefManager::HasStore() const {
    std::lock_guard lock(mutex_);
    return store_ != nullptr;
}

std::optional<VlrPref::PrefStore::TextReading>
CAppPrefManager::GetPrefText(std::wstring_view key) const {
    std::lock_guard lock(mutex_);
    if (!store_)
        throw VlrPref::StoreError("no preference store is attached");
    return store_->GetText(key);
}

void CAppPrefManager::SetPrefText(std::wstring_view key, std::wstring_view text) {
    std::optional<VlrPref::SaveError> failure;
    {
        std::lock_guard lock(mutex_);
        if (!store_)
            throw VlrPref::StoreError("no preference store is attached");
        store_->SetText(key, text);
        try {
            store_->Save();
        } catch (const VlrPref::SaveError& e) {
            // Kept instead of thrown at once, so that the lock is released and the listeners are
            // told first.
            failure = e;
        }
    }
    // The value took effect whether or not it was saved: listeners hear of it either way.
    TellListeners(std::wstring(key));
    if (failure)
        throw *failure;
}

std::vector<std::wstring> CAppPrefManager::GetPrefKeys() const {
    std::lock_guard lock(mutex_);
    return store_ ? store_->GetKeys() : std::vector<std::wstring>();
}

std::size_t CAppPrefManager::AddChangeListener(ChangeListener listener) {
    std::lock_guard lock(mutex_);
    // Ids only count up, so an old id does not come to mean a newer listener.
    const auto id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void CAppPrefManager::RemoveChangeListener(std::size_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> CAppPrefManager::TakeWarnings() {
    std::lock_guard lock(mutex_);
    auto warnings = std::exchange(warnings_, {});
    if (store_)
        for (auto& warning : store_->TakeWarnings())
            warnings.push_back(std::move(warning));
    return warnings;
}

void CAppPrefManager::TellListeners(const std::wstring& key) {
    // Works on a copy, so listeners may add or remove entries during the round. One removed
    // meanwhile can still get this call; one added hears only of the next change.
    std::vector<ChangeListener> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, listener] : listeners_)
            listeners.push_back(listener);
    }
    // Outside the lock: a listener may read or write preferences itself.
    for (const auto& listener : listeners)
        listener(key);
}

#pragma once

#include "host/prefs/ConversionPolicy.h"
#include "host/prefs/IAppPrefObject.h"
#include "host/prefs/PrefExceptions.h"
#include "host/prefs/PrefStore.h"
#include "host/prefs/Validator.h"
#include "host/utils/Any.h"
#include "host/utils/Delegate.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

/// A preference of type T kept in the store that Manager attaches. It neither registers nor
/// withdraws itself; the object type the host gives out (CAppPrefObject) does.
///
/// Reading: without a store, the default provider's answer when there is one, else the default
/// value. With a store: a key the store does not hold throws VlrPref::PrefNotFound; while the key
/// has no value of its own the answer is as without a store; otherwise the stored value (one of
/// another type than T throws std::bad_cast).
///
/// Writing: with a store, a value that differs from the current reading becomes the store's
/// value, if the validator accepts it, and the change is announced to Manager. Without a store,
/// or with the same value, nothing happens.
template <class T, class Manager> class CPrefObject : public IAppPrefObject {
public:
    CPrefObject(std::wstring key, T defaultValue)
        : key_(std::move(key)), defaultValue_(std::move(defaultValue)) {}
    CPrefObject(const CPrefObject&) = delete;
    CPrefObject& operator=(const CPrefObject&) = delete;

    ~CPrefObject() override = default;

    void AttachStore(VlrPref::PrefStore& store) override {
        if (store_ == &store)
            return;
        if (store_ != nullptr)
            DetachStore(*store_);
        store.Enter(key_, *this, VlrUtils::Any(defaultValue_),
                    validator_ ? validator_ : std::make_shared<VlrPref::NullValidator<T>>(),
                    std::make_unique<VlrPref::Detail::ConversionPolicy<T>>());
        store_ = &store;
    }

    void DetachStore(VlrPref::PrefStore& store) override {
        if (store_ != &store)
            return;
        store.Leave(key_, *this);
        store_ = nullptr;
        validator_.reset();
    }

    std::wstring GetKey() const override { return key_; }

    runtime_type GetValueType() const override { return runtime_type::of<T&>(); }
    runtime_type GetGetterType() const override { return runtime_type::of<T()>(); }
    runtime_type GetSetterType() const override { return runtime_type::of<void(const T&)>(); }

    VlrUtils::Delegate GetGetter() override {
        return VlrUtils::Delegate::Of<T()>([this] { return Get(); });
    }
    VlrUtils::Delegate GetReader() override {
        return VlrUtils::Delegate::Of<T(T)>([this](T fallback) { return Read(fallback); });
    }
    VlrUtils::Delegate GetSetter() override {
        return VlrUtils::Delegate::Of<void(const T&)>([this](const T& value) { Set(value); });
    }

    /// The current reading.
    T Get() const { return Read(defaultValue_); }

    /// Reads like Get, with fallback in place of the default value.
    T Read(const T& fallback) const {
        if (store_ != nullptr) {
            auto reading = store_->Read(key_);
            if (reading.hasOwnValue)
                return reading.value.template Get<T>();
        }
        return defaultProvider_ ? defaultProvider_() : fallback;
    }

    void Set(const T& value) {
        if (store_ == nullptr || value == Get())
            return;
        if (store_->Write(key_, VlrUtils::Any(value)))
            Manager::GetInstance().NotifyChanged(*this);
    }

    bool IsAttached() const { return store_ != nullptr; }
    const T& GetDefaultValue() const { return defaultValue_; }

    /// Answers the default in place of the default value from now on; an empty provider goes
    /// back to the default value.
    void SetDefaultProvider(std::function<T()> provider) { defaultProvider_ = std::move(provider); }
    /// The validator the next attach hands to the store; detaching clears it.
    void SetValidator(std::shared_ptr<VlrPref::Validator> validator) {
        validator_ = std::move(validator);
    }

private:
    std::wstring key_;
    VlrPref::PrefStore* store_ = nullptr;
    std::shared_ptr<VlrPref::Validator> validator_;
    std::function<T()> defaultProvider_;
    T defaultValue_;
};

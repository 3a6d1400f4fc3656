#pragma once

#include "host/utils/Delegate.h"
#include "host/utils/RuntimeType.h"

#include <string>

namespace VlrPref {
class PrefStore;
}

/// A preference object as the preference manager sees it: a key whose value lives in the store
/// the manager attaches, reached by reflection.
class IAppPrefObject {
public:
    virtual ~IAppPrefObject() = default;

    /// Records the store and enters the key in it.
    virtual void AttachStore(VlrPref::PrefStore& store) = 0;
    /// Leaves the store (the store forgets the key once no attached object uses it).
    virtual void DetachStore(VlrPref::PrefStore& store) = 0;
    /// The full key ("ObjectProperties/WidgetVisibility").
    virtual std::wstring GetKey() const = 0;

    /// The reflection types of the value (T&), of the getter (T()) and of the setter
    /// (void(T const&)).
    virtual runtime_type GetValueType() const = 0;
    virtual runtime_type GetGetterType() const = 0;
    virtual runtime_type GetSetterType() const = 0;

    /// Reads the value: T().
    virtual VlrUtils::Delegate GetGetter() = 0;
    /// Reads the value with its argument in place of the default value: T(T).
    virtual VlrUtils::Delegate GetReader() = 0;
    /// Writes the value: void(T const&).
    virtual VlrUtils::Delegate GetSetter() = 0;
};

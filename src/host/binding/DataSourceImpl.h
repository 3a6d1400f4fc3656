#pragma once

#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IReflectable.h"
#include "host/utils/PostConstructible.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DataContext;
class DataSourceProvider;

/// The host's base of every data source: its provider, its reflection map, and its listeners.
class DataSourceImpl : public VlrUtils::PostConstructible,
                       public IDataSource,
                       public IBroadcaster,
                       public IReflectable {
public:
    DataSourceImpl();
    // A copy or a move takes the provider but neither the reflection map (its delegates are bound
    // to the original object) nor the listeners (they listen to the original).
    DataSourceImpl(const DataSourceImpl& other);
    DataSourceImpl(DataSourceImpl&& other) noexcept;
    DataSourceImpl& operator=(const DataSourceImpl& other);
    DataSourceImpl& operator=(DataSourceImpl&& other) noexcept;
    ~DataSourceImpl() override;

    void SetDataSourceProvider(DataSourceProvider* provider) { provider_ = provider; }
    DataSourceProvider* GetDataSourceProvider() const { return provider_; }

    // IDataSource
    bool FindInterfaceByIID(const GUID& iid, void** out) override;
    DataContext* GetDataContext() const override;

    // IBroadcaster
    void UpdateListeners(const std::wstring& names) override;
    /// The same for a name constant. A template so that a literal still goes to the override
    /// above rather than being ambiguous between the two.
    template <std::same_as<std::wstring_view> Names> void UpdateListeners(Names names) {
        UpdateListeners(std::wstring(names));
    }
    [[nodiscard]] ListenerConnection AddChangeListener(ChangeHandler handler) override;

    // IReflectable
    void _AddDelegate(const std::wstring& name, VlrUtils::Delegate delegate) override;
    void _AddType(const std::wstring& name, runtime_type type) override;
    const VlrUtils::Delegate* _FindDelegate(std::wstring_view name) const override;
    const runtime_type* _FindType(std::wstring_view name) const override;

    /// Property names in the order their types were registered.
    std::vector<std::wstring> PropertyNames() const;
    /// Command names in the order they were registered.
    std::vector<std::wstring> CommandNames() const;

protected:
    // The reflection scheme in one place: a property's getter under "get_" + name, a writable
    // one's setter under "put_" + name, then its type under the bare name (const when read-only),
    // taken from the getter; a command under its bare name.
    template <class C, class Getter>
    void AddReadOnlyProperty(std::wstring_view name, C* self, Getter getter) {
        VlrUtils::Delegate get = VlrUtils::Delegate::Bind(self, getter);
        const runtime_type type{get.Result().type, true, false};
        _AddDelegate(Prefixed(L"get_", name), std::move(get));
        _AddType(std::wstring(name), type);
    }
    template <class C, class Getter, class Setter>
    void AddProperty(std::wstring_view name, C* self, Getter getter, Setter setter) {
        VlrUtils::Delegate get = VlrUtils::Delegate::Bind(self, getter);
        const runtime_type type{get.Result().type, false, false};
        _AddDelegate(Prefixed(L"get_", name), std::move(get));
        _AddDelegate(Prefixed(L"put_", name), VlrUtils::Delegate::Bind(self, setter));
        _AddType(std::wstring(name), type);
    }
    template <class C, class Handler>
    void AddCommand(std::wstring_view name, C* self, Handler handler) {
        _AddDelegate(std::wstring(name), VlrUtils::Delegate::Bind(self, handler));
    }

private:
    struct Listeners;

    static std::wstring Prefixed(std::wstring_view prefix, std::wstring_view name) {
        std::wstring text(prefix);
        text += name;
        return text;
    }

    DataSourceProvider* provider_ = nullptr;
    std::vector<std::pair<std::wstring, VlrUtils::Delegate>> delegates_;
    std::vector<std::pair<std::wstring, runtime_type>> types_;
    std::shared_ptr<Listeners> listeners_;
};

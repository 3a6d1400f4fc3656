#pragma once

#include "host/binding/DataListener.h"
#include "host/binding/DataSourceProvider.h"
#include "host/binding/IDataSourceBase.h"
#include "host/binding/PartialDataSource.h"
#include "host/binding/RegisteredName.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// The base of every data source class T: its registered name, its creation for a provider, and
/// the host interface it answers with.
template <class T> class DataSource : public PartialDataSource<T>, public IDataSourceBase {
public:
    DataSource() = default;
    DataSource(const DataSource&) = default;
    DataSource& operator=(const DataSource&) = default;
    DataSource& operator=(DataSource&& other) noexcept {
        DataSourceImpl::operator=(std::move(other));
        return *this;
    }
    ~DataSource() override = default;

    /// The class name of T, made once and kept for as long as the module is loaded.
    static const std::wstring& GetRegisteredDataSourceName() {
        static const std::wstring& name = DataBinding::RegisteredName(typeid(T));
        return name;
    }

    /// Makes T for the provider and post-constructs it; null when no object was made.
    static T* CreateDataSourceInstance(DataSourceProvider* provider) {
        T* object = new T();
        object->DataSourceImpl::SetDataSourceProvider(provider);
        if constexpr (std::is_base_of_v<DataSourceListener<T>, T>)
            object->DataListener::SetDataSourceProvider(provider);
        object->PostConstruct();
        return object;
    }

    /// Instances exist only when a factory made one; nothing is made here.
    static void AutoCreateInstance(DataSourceProvider*) {}

    const std::wstring& GetDataSourceName() const override { return GetRegisteredDataSourceName(); }
    IDataSourceBase* GetDataSourceBaseImpl() override { return this; }

protected:
    /// The provider's instance of T, or null when it holds none.
    static T* GetDataSource(DataSourceProvider* provider) {
        if (!provider)
            return nullptr;
        IDataSource* source = provider->GetDataSource(GetRegisteredDataSourceName());
        return source ? dynamic_cast<T*>(source->GetDataSourceBase()) : nullptr;
    }
};

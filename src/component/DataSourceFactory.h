#pragma once

#include "host/binding/DataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"

#include <new>
#include <string>

/// Registers data source class T with the host while it lives: one static object per class, made
/// at module load and withdrawn at unload.
template <class T> class DataSourceFactory final : public IDataSourceFactory {
public:
    explicit DataSourceFactory(const wchar_t* category) {
        try {
            category_ = category;
        } catch (const std::bad_alloc&) {
            return; // without its category the factory is not offered at all
        }
        IDataSourceRegistrar::GetInstance().RegisterFactory(this);
    }
    DataSourceFactory(const DataSourceFactory&) = delete;
    DataSourceFactory& operator=(const DataSourceFactory&) = delete;

    ~DataSourceFactory() override {
        try {
            IDataSourceRegistrar::GetInstance().WithdrawFactory(this);
        } catch (...) {
            // Unloading must go on.
        }
    }

    void Reserved1() override {}
    void Reserved2() override {}

    const std::wstring& GetDataSourceName() const override {
        return DataSource<T>::GetRegisteredDataSourceName();
    }

    IDataSource* CreateDataSource(DataSourceProvider* provider) override {
        T* made = DataSource<T>::CreateDataSourceInstance(provider);
        return made ? static_cast<IDataSource*>(made) : nullptr;
    }

    void Reserved3() override {}

    const std::wstring& GetCategory() const override { return category_; }

private:
    std::wstring category_;
};

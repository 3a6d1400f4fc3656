#pragma once

#include "host/binding/DataSourceImpl.h"

#include <utility>

/// Arranges for T::FillDataSourceMap to run at post-construction. Only the default constructor
/// does: a copy never registers its properties a second time.
template <class T> class PartialDataSource : public virtual DataSourceImpl {
public:
    PartialDataSource() {
        CallOnPostConstruct([this] { static_cast<T*>(this)->FillDataSourceMap(); });
    }
    PartialDataSource(const PartialDataSource&) = default;
    PartialDataSource& operator=(const PartialDataSource&) = default;
    // Spelled out: a defaulted move would assign the virtual base once per path to it.
    PartialDataSource& operator=(PartialDataSource&& other) noexcept {
        DataSourceImpl::operator=(std::move(other));
        return *this;
    }
    ~PartialDataSource() override = default;
};

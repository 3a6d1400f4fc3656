#pragma once

#include "host/binding/IDataSourceBase.h"
#include "host/utils/Guid.h"

#include <string>

class DataContext;

/// A data source as the host's framework holds it.
class IDataSource {
public:
    virtual ~IDataSource() = default;

    virtual bool FindInterfaceByIID(const GUID& iid, void** out) = 0;
    virtual const std::wstring& GetDataSourceName() const = 0;
    virtual DataContext* GetDataContext() const = 0;
    virtual IDataSourceBase* GetDataSourceBaseImpl() = 0;

    IDataSourceBase* GetDataSourceBase() { return GetDataSourceBaseImpl(); }
};

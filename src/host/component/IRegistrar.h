#pragma once

class DataContext;

namespace ObjectProperties {

class IPropertyEditor;

/// Where other modules register their property editors with the object-properties docker.
class IRegistrar {
public:
    /// Adds the editor in the order of its sort value; an editor already present is not added
    /// twice.
    virtual void Register(IPropertyEditor* editor) = 0;
    /// The data context of the docker's data source; null while the docker is not open.
    virtual DataContext* GetDataContext() = 0;

protected:
    ~IRegistrar() = default;
};

} // namespace ObjectProperties

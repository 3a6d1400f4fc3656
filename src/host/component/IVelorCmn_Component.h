#pragma once

#include "host/HostApi.h"
#include "host/resources/ResourceHandle.h"
#include "host/utils/Guid.h"

#include <cstdint>
#include <string>

class IVelorCmn_App;

/// The root of the component protocol: interface lookup by identifier.
class IVelorGeneric {
public:
    /// Writes the interface for iid to *out and answers true; false (and *out untouched) for an
    /// identifier the object does not know or a null out.
    virtual bool FindInterfaceByIID(const GUID& iid, void** out) = 0;

protected:
    ~IVelorGeneric() = default;
};

/// A component of the editor, as the host loads and initialises it.
class IVelorCmn_Component : public IVelorGeneric {
public:
    virtual std::int32_t Initialize(IVelorCmn_App* app) = 0;
    virtual std::int32_t Uninitialize() = 0;
    virtual GUID GetComponentID() const = 0;
    virtual std::wstring GetComponentName() const = 0;
    virtual ResourceHandle GetResourceHandle() const = 0;
    virtual ~IVelorCmn_Component() = default;
};

/// The one export of a component module: the host finds it by this name in a module it loaded.
extern "C" VLR_HOST_API IVelorCmn_Component* CreateVelorComponent();
using CreateVelorComponentFn = IVelorCmn_Component* (*)();

#pragma once

#include "host/utils/Guid.h"

class ICmnUI_FrameWrkMgr;
namespace VlrUtils {
class Any;
}

/// The application interface handed to a component at initialisation.
class IVelorCmn_App {
public:
    virtual ~IVelorCmn_App() = default;
    virtual ICmnUI_FrameWrkMgr* GetFrameworkManager() const = 0;

    /// Whether the application offers the service of that GUID.
    virtual bool QueryService(const GUID& service) const = 0;
    /// Fetches the service: first holds its interface pointer, which the caller then owns; second
    /// is for services that answer two values. False when there is no such service.
    virtual bool GetService(const GUID& service, VlrUtils::Any& first, VlrUtils::Any& second) = 0;
};

namespace VlrComponent {
/// The running application's interface; null when the host has none.
IVelorCmn_App* GetAppInterface();
} // namespace VlrComponent

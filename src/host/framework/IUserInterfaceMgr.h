#pragma once

#include "host/framework/WCmnUI_Guid.h"

#include <cstdint>

/// The host's manager of dockers and windows.
class IUserInterfaceMgr {
public:
    virtual ~IUserInterfaceMgr() = default;

    /// Asks the docker known by guid to do what value and flag say; the host's answer.
    virtual std::int32_t DockerRequest(const WCmnUI_Guid& docker, std::int64_t value,
                                       bool flag) = 0;
    /// Whether the docker known by guid is open (mode 0: open and shown).
    virtual bool IsDockerOpen(const WCmnUI_Guid& docker, int mode) const = 0;
    /// Redraws the user interface from what its bound data sources read now.
    virtual void RefreshUI() = 0;
};

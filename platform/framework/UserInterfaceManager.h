#pragma once

#include "host/framework/IUserInterfaceMgr.h"

#include <functional>
#include <map>
#include <vector>

namespace velor {

/// The sandbox's docker manager: it knows which dockers are open and records the requests made of
/// them, so a host or a test can see what a component asked for.
class UserInterfaceManager final : public IUserInterfaceMgr {
public:
    struct Request {
        WCmnUI_Guid docker;
        std::int64_t value;
        bool flag;
    };

    std::int32_t DockerRequest(const WCmnUI_Guid& docker, std::int64_t value, bool flag) override;
    bool IsDockerOpen(const WCmnUI_Guid& docker, int mode) const override;
    void RefreshUI() override;

    void SetDockerOpen(const WCmnUI_Guid& docker, bool open);
    const std::vector<Request>& Requests() const { return requests_; }
    /// The answer the next requests get (the host's; 1 unless set).
    void SetRequestAnswer(std::int32_t answer) { answer_ = answer; }
    /// How many times the user interface was refreshed.
    int RefreshCount() const { return refreshes_; }

private:
    std::map<VlrUtils::Guid, bool> open_;
    std::vector<Request> requests_;
    std::int32_t answer_ = 1;
    int refreshes_ = 0;
};

} // namespace velor

#include "platform/framework/UserInterfaceManager.h"

#include "platform/trace/HostCallTrace.h"

namespace velor {

std::int32_t UserInterfaceManager::DockerRequest(const WCmnUI_Guid& docker, std::int64_t value,
                                                 bool flag) {
    requests_.push_back({docker, value, flag});
    return answer_;
}

bool UserInterfaceManager::IsDockerOpen(const WCmnUI_Guid& docker, int) const {
    auto found = open_.find(docker.Value());
    return found != open_.end() && found->second;
}

void UserInterfaceManager::SetDockerOpen(const WCmnUI_Guid& docker, bool open) {
    open_[docker.Value()] = open;
}

void UserInterfaceManager::RefreshUI() {
    ++refreshes_;
    trace::ReportHostCall("refresh");
}

} // namespace velor

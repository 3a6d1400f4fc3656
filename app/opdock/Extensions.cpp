#include "app/opdock/Extensions.h"

#include "app/opdock/DockerSection.h"
#include "app/opdock/Session.h"

namespace opdock {

void InstallExtensions(Session& session) {
    InstallDocker(session);
}

} // namespace opdock

#pragma once

#include "app/opdock/host/Host.h"

#include <string>
#include <vector>

namespace opdock {

/// What `opdock serve` was told.
struct ServeOptions {
    HostOptions host;
    int port = 8765;
    std::vector<std::string> drawings; // none: the embedded sample
    std::string samplesFolder;         // where the embedded sample's images are
};

/// Serves the docker's page until SIGINT or SIGTERM; answers the exit status (0 after a signal,
/// 1 when the first drawing cannot be opened, 2 when the module cannot be loaded or the port
/// cannot be had). Prints "serving http://127.0.0.1:PORT/?token=TOKEN" once it listens.
int Serve(const ServeOptions& options);

} // namespace opdock

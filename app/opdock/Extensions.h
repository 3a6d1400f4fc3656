#pragma once

namespace opdock {

class Session;

/// Adds what each area of the docker brings to a session: its `show` section and its commands.
void InstallExtensions(Session& session);

} // namespace opdock

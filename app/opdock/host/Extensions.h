#pragma once

namespace opdock {

class Session;

/// Adds what each area of the docker brings to a session: its `show` section and its commands.
void InstallExtensions(Session& session);

/// `editor add|remove|list`: stand-in property editors registered through the host's registrar.
void InstallEditors(Session& session);

} // namespace opdock

#pragma once

namespace opdock {

class Session;

/// `show docker`: the button bar and the panels in order with their titles and fields, the
/// collapse mode and the panel scrolled to, as the framework builds them from the docker's layout.
void InstallDocker(Session& session);

} // namespace opdock

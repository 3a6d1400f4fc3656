/*
 * Adds `show docker`, which reads the docker's state afresh at each call and prints it, and the
 * `docker` command, which opens or closes it through the host. Any other word is refused before
 * the host is touched.
 */
#include "app/opdock/DockerSection.h"

#include "app/opdock/Session.h"
#include "app/opdock/view/SectionViews.h"

#include <ostream>

namespace opdock {
void InstallDocker(Session& session) {
    session.AddShowSection("docker",
                           [&session](std::ostream& out) { Print(ReadDocker(session), out); });
    session.Define(
        "docker", 1, 1, "docker open|close",
        [&session](const Session::Words& w) {
            if (w[1] != "open" && w[1] != "close")
                throw CommandError("docker takes open or close, not '" + w[1] + "'");
            session.GetHost().SetDockerOpen(w[1] == "open");
        },
        "shows or hides the docker, as the host's window menu does");
}

} // namespace opdock

/*
 * Adds a `show docker` section and a `docker` command that opens or closes the docker through the
 * host; one word list serves the command's check, its error and its completion.
 */
#include "app/opdock/sections/DockerSection.h"

#include "app/opdock/session/FixedWords.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"

#include <ostream>

namespace opdock {
namespace {

const std::vector<std::string> kDockerStates = {"open", "close"};

} // namespace

void InstallDocker(Session& session) {
    session.AddShowSection("docker",
                           [&session](std::ostream& out) { Print(ReadDocker(session), out); });
    session.Define(
        "docker", 1, 1, "docker open|close",
        [&session](const Session::Words& w) {
            // Once this check has passed, a word other than "open" can only be "close", so one
            // comparison below is enough.
            if (!IsOneOf(w[1], kDockerStates))
                throw NotOneOf("docker", w[1], kDockerStates);
            session.GetHost().SetDockerOpen(w[1] == "open");
        },
        "shows or hides the docker, as the host's window menu does");
    session.CompleteWith("docker", FirstWordFrom(kDockerStates));
}

} // namespace opdock

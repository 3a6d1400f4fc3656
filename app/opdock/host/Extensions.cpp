/*
 * Runs the installers of the docker's areas, one after another, on the same session; as `show`
 * prints sections in the order added, the order of calls matters.
 */
#include "app/opdock/host/Extensions.h"

#include "app/opdock/sections/BitmapSection.h"
#include "app/opdock/sections/DockerSection.h"
#include "app/opdock/sections/EffectsSection.h"
#include "app/opdock/sections/InternetSection.h"
#include "app/opdock/sections/SummarySection.h"
#include "app/opdock/session/Session.h"

namespace opdock {

void InstallExtensions(Session& session) {
    InstallDocker(session);
    InstallSummary(session);
    InstallInternet(session);
    InstallBitmap(session);
    InstallEffects(session);
    InstallEditors(session);
}

} // namespace opdock

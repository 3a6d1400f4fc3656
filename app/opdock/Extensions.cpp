/*
 * Runs the installer of each docker area on a session, from the session's constructor. Define
 * keeps the last definition of a name, so the order decides between equal names.
 */
#include "app/opdock/Extensions.h"

#include "app/opdock/BitmapSection.h"
#include "app/opdock/DockerSection.h"
#include "app/opdock/EffectsSection.h"
#include "app/opdock/InternetSection.h"
#include "app/opdock/Session.h"
#include "app/opdock/SummarySection.h"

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

/*
 * Registers a callback that reads the summary when run, not at install time.
 */
#include "app/opdock/sections/SummarySection.h"

#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"

#include <ostream>

namespace opdock {

void InstallSummary(Session& session) {
    // Captured by reference, so session must outlive the callback.
    session.AddShowSection("summary",
                           [&session](std::ostream& out) { Print(ReadSummary(session), out); });
}

} // namespace opdock

#pragma once

namespace opdock {

class Session;

/// `show summary`: what the summary section of the docker shows of the selection: count, layer,
/// types, size, centres, word count, OLE facts and whether it can be locked or unlocked.
void InstallSummary(Session& session);

} // namespace opdock

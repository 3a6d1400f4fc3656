#pragma once

namespace opdock {

class Session;

/// `show effects` and the commands that drive the effects list as its list control would:
/// `rows`, `call`, `hold`, `click`, `dblclick`, `drag`, `key` and `edit-style`.
void InstallEffects(Session& session);

} // namespace opdock

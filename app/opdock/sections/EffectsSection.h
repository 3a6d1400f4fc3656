#pragma once

#include <string_view>

namespace opdock {

class Session;

/// `show effects` and the commands that drive the effects list as its list control would:
/// `rows`, `call`, `hold`, `click`, `dblclick`, `drag`, `key` and `edit-style`.
void InstallEffects(Session& session);

/// Whether `key` knows the key by that name (Delete, Enter, ...), not only by its code.
bool IsKeyName(std::string_view name);

} // namespace opdock

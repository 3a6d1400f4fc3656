#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace velor::shell {

/// Opens a link that passed the checks of VlrUtils::ShellUtils::ExecuteW (UTF-8 text); answers
/// whether it was started.
using Opener = std::function<bool(const std::string& link)>;

/// Replaces the opener of this process (tests, and hosts that show links rather than open them);
/// an empty function brings back the desktop's opener, xdg-open. Call it on the thread that opens
/// links.
void SetOpener(Opener opener);

/// Whether ExecuteW would hand the link to the opener.
bool IsOpenableLink(std::wstring_view link);

/// Starts program (looked up on PATH unless it holds a "/") with the link as its one argument,
/// without a shell, its input from /dev/null; a background thread reaps it when it ends. The
/// child's process id, or -1 when it could not be started.
pid_t SpawnOpener(const std::string& program, const std::string& link);

} // namespace velor::shell

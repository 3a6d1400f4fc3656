#pragma once

#include <stdexcept>

namespace velor::binding {

/// A data source announced a name it never registered: a programming error, since every listener
/// of that name would wait in vain.
class AnnouncementError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The environment variable that switches the check for a process: "0" off, anything else on.
inline constexpr const char* kAnnouncementCheckVariable = "VELOR_CHECK_ANNOUNCEMENTS";

/// The setting a process starts with, given the variable's value (null when it is not set): "0"
/// off, any other value on; unset or empty, on in debug builds only.
bool InitialAnnouncementCheck(const char* variable);

/// Whether UpdateListeners checks every announced name against the data source's reflection map
/// (a property type, a command or a delegate of that name; "*" always passes) and throws
/// AnnouncementError for one it does not hold. Starts as InitialAnnouncementCheck of the
/// environment variable; SetAnnouncementCheck switches it at any time.
bool AnnouncementCheckEnabled();
void SetAnnouncementCheck(bool enabled);

} // namespace velor::binding

/*
 * Holds one process-wide flag, seeded from the environment on first access and afterwards changed
 * only by the setter.
 */
#include "platform/binding/AnnouncementCheck.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace velor::binding {
namespace {

std::atomic<bool>& Setting() {
    // Initialised once, even when the first access is a store, so later environment changes go
    // unnoticed.
    static std::atomic<bool> enabled{
        InitialAnnouncementCheck(std::getenv(kAnnouncementCheckVariable))};
    return enabled;
}

} // namespace

bool InitialAnnouncementCheck(const char* variable) {
    // Only the exact text "0" disables: "00" and "false" both enable.
    if (variable && *variable)
        return std::string_view(variable) != "0";
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool AnnouncementCheckEnabled() {
    return Setting().load(std::memory_order_relaxed);
}

void SetAnnouncementCheck(bool enabled) {
    Setting().store(enabled, std::memory_order_relaxed);
}

} // namespace velor::binding

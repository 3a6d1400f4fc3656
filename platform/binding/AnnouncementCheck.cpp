#include "platform/binding/AnnouncementCheck.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace velor::binding {
namespace {

bool InitialSetting() {
    if (const char* value = std::getenv(kAnnouncementCheckVariable))
        return std::string_view(value) != "0";
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::atomic<bool>& Setting() {
    static std::atomic<bool> enabled{InitialSetting()};
    return enabled;
}

} // namespace

bool AnnouncementCheckEnabled() {
    return Setting().load(std::memory_order_relaxed);
}

void SetAnnouncementCheck(bool enabled) {
    Setting().store(enabled, std::memory_order_relaxed);
}

} // namespace velor::binding

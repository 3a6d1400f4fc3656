/*
 * Keeps one process-wide set of the virtual keys that are down: SetKeyDown and ReleaseAllKeys
 * change it, and GetKeyContext hands out that same object, so a pointer fetched earlier sees later
 * changes.
 */
#include "platform/input/KeyState.h"

#include "host/framework/KeyContext.h"

#include <set>

namespace velor::input {
namespace {

class KeyContext final : public IKeyContext {
public:
    std::uint16_t GetKeyState(int virtualKey) const override {
        // A key that was not set counts as up.
        return down_.count(virtualKey) ? DownBit : 0;
    }
    void Set(int virtualKey, bool down) {
        if (down)
            down_.insert(virtualKey);
        else
            down_.erase(virtualKey);
    }
    void Clear() { down_.clear(); }

private:
    std::set<int> down_;
};

KeyContext& Keys() {
    static KeyContext keys;
    return keys;
}

} // namespace

void SetKeyDown(int virtualKey, bool down) {
    Keys().Set(virtualKey, down);
}

void ReleaseAllKeys() {
    Keys().Clear();
}

} // namespace velor::input

IKeyContext* GetKeyContext() {
    return &velor::input::Keys();
}

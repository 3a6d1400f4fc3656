// Feeds arbitrary text to the session reader: the line splitter, then the commands that only read
// or change the in-memory drawing and data sources (none that name files), against the real
// module loaded with dlopen.
#include "SessionHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the platform's registries it reaches at destruction are gone by then.
    static auto* const harness = new fuzzing::SessionHarness(
        {"get",   "set",        "run",     "expect",   "select",      "tool",    "event",
         "undo",  "redo",       "show",    "context",  "datasources", "feature", "close",
         "trace", "rows",       "click",   "dblclick", "drag",        "key",     "hold",
         "call",  "edit-style", "heading", "help",     "docker"},
        false);
    harness->Run(data, size);
    return 0;
}

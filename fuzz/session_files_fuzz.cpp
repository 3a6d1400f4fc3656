// Session commands that read and write files (open, image, pref) besides the others, confined to a
// scratch folder of this process: a line naming a file that resolves anywhere else is skipped
// before it runs. The preference store is a file there too, so pref writes really save.
#include "SessionHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the platform's registries it reaches at destruction are gone by then.
    static auto* const harness = new fuzzing::SessionHarness(
        {"open",   "image",      "pref",        "get",     "set",   "run",
         "expect", "select",     "tool",        "event",   "undo",  "redo",
         "show",   "context",    "datasources", "feature", "close", "trace",
         "rows",   "click",      "dblclick",    "drag",    "key",   "hold",
         "call",   "edit-style", "docker",      "heading", "help"},
        true);
    harness->Run(data, size);
    return 0;
}

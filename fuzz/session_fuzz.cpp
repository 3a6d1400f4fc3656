// Feeds arbitrary text to the session reader: the line splitter, then the commands that only read
// or change the in-memory drawing and data sources (none that write files), against the real
// module loaded with dlopen.
#include "app/opdock/Host.h"
#include "app/opdock/Session.h"
#include "app/opdock/SessionLine.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    static std::ostringstream out, err;
    static opdock::Session session{host, out, err};
    static const std::set<std::string> safe{
        "get",   "set",      "run",     "expect",      "select",  "tool",  "event",     "undo",
        "redo",  "show",     "context", "datasources", "feature", "close", "trace",     "rows",
        "click", "dblclick", "drag",    "key",         "hold",    "call",  "edit-style"};
    static bool opened = false;
    if (!opened) {
        host.Editor().OpenDrawing(OP_SAMPLES_DIR "/default.json");
        opened = true;
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        try {
            const auto words = opdock::SplitSessionLine(line);
            if (!words.empty() && safe.contains(words[0]))
                session.Execute(words);
        } catch (const std::exception&) {
            // Every bad line is an error the session reports; none may crash it.
        }
    }
    out.str("");
    err.str("");
    return 0;
}

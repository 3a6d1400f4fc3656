#include "platform/trace/HostCallTrace.h"

namespace velor::trace {
namespace {

HostCallSink& Sink() {
    static HostCallSink sink;
    return sink;
}

} // namespace

void SetHostCallSink(HostCallSink sink) {
    Sink() = std::move(sink);
}

void ReportHostCall(const std::string& line) {
    if (const HostCallSink& sink = Sink())
        sink(line);
}

} // namespace velor::trace

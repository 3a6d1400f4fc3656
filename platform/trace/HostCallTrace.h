#pragma once

#include <functional>
#include <string>

namespace velor::trace {

/// Where the platform reports host calls of interest (effects invoked, drags started, data sources
/// joining a context, ...): one line each, without the leading "@ ". Nothing is reported while no
/// sink is set.
using HostCallSink = std::function<void(const std::string& line)>;

void SetHostCallSink(HostCallSink sink);
void ReportHostCall(const std::string& line);

} // namespace velor::trace

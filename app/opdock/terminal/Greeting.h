#pragma once

#include "host/document/IDazoDocComponent.h"

#include <string>

namespace velor {
class Editor;
}

namespace opdock {

/// The line the prompt starts with: the drawing that is open (its name and how many objects it
/// holds; the sample drawing, when it is the one opdock opened itself), and how to get help and
/// how to end.
std::string Greeting(const velor::Editor& editor, DocumentId sample);

} // namespace opdock

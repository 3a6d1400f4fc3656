#include "platform/drawing/DrawingError.h"

#include "platform/utils/ControlText.h"

#include <fmt/format.h>

namespace velor {
namespace {

// Control characters of an echoed key, id or file name are written out: what() ends at a NUL.
std::string Compose(const std::string& file, int line, const std::string& message) {
    const std::string& name = file.empty() ? std::string("<drawing>") : file;
    return EscapeControls(line > 0 ? fmt::format("{}:{}: error: {}", name, line, message)
                                   : fmt::format("{}: error: {}", name, message));
}

} // namespace

DrawingError::DrawingError(std::string file, int line, std::string message)
    : std::runtime_error(Compose(file, line, message)), file_(std::move(file)), line_(line),
      message_(std::move(message)) {}

} // namespace velor

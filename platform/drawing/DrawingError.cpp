#include "platform/drawing/DrawingError.h"

namespace velor {
namespace {

std::string Compose(const std::string& file, int line, const std::string& message) {
    std::string text = file.empty() ? std::string("<drawing>") : file;
    if (line > 0)
        text += ":" + std::to_string(line);
    return text + ": error: " + message;
}

} // namespace

DrawingError::DrawingError(std::string file, int line, std::string message)
    : std::runtime_error(Compose(file, line, message)), file_(std::move(file)), line_(line),
      message_(std::move(message)) {}

} // namespace velor

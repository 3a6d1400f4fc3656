#include "platform/drawing/DrawingError.h"

#include <fmt/format.h>

namespace velor {
namespace {

std::string Compose(const std::string& file, int line, const std::string& message) {
    const std::string& name = file.empty() ? std::string("<drawing>") : file;
    return line > 0 ? fmt::format("{}:{}: error: {}", name, line, message)
                    : fmt::format("{}: error: {}", name, message);
}

} // namespace

DrawingError::DrawingError(std::string file, int line, std::string message)
    : std::runtime_error(Compose(file, line, message)), file_(std::move(file)), line_(line),
      message_(std::move(message)) {}

} // namespace velor

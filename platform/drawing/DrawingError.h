#pragma once

#include <stdexcept>
#include <string>

namespace velor {

/// A drawing that cannot be read or a request the open drawing cannot meet. what() is the whole
/// line the user sees: "FILE:LINE: error: WHAT", or "FILE: error: WHAT" when no line is known.
class DrawingError : public std::runtime_error {
public:
    DrawingError(std::string file, int line, std::string message);

    const std::string& File() const { return file_; }
    /// 0 when not known.
    int Line() const { return line_; }
    const std::string& Message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

} // namespace velor

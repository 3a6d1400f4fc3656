#pragma once

#include <filesystem>
#include <string>

namespace opdock {

/// What a file named where a session goes turned out to be, before it is run.
struct SessionFileCheck {
    /// Why it cannot be read as a session, in the system's words where the system gave them
    /// ("No such file or directory", "Permission denied"); empty when it can.
    std::string problem;
    /// It is a drawing (JSON or SVG), which a person naming it means to see.
    bool isDrawing = false;
};

/// Looks at the file before it is run: a regular file by its first bytes (a pipe is not read
/// ahead, so that nothing of it is lost).
SessionFileCheck CheckSessionFile(const std::filesystem::path& file);

} // namespace opdock

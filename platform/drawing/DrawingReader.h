#pragma once

#include "platform/document/Document.h"
#include "platform/tools/Tool.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velor {

/// Why a file could not be opened, in the words of the rest of a message.
std::string FileErrorText(const std::error_code& error);

/// FileErrorText of errno, for an open that just failed (an I/O error when errno says nothing).
std::string LastFileErrorText();

class ToolBox;

/// A drawing as read from its file, not yet given to the editor.
struct Drawing {
    std::unique_ptr<Document> document;
    /// Tools the file defines in addition to (or in place of) the editor's own.
    std::vector<ToolDefinition> tools;
    /// The tool the file makes active; nullopt when it names none.
    std::optional<std::wstring> activeTool;
    /// What was left out or could not be used, one line each ("FILE:LINE: WHAT"); the drawing
    /// was read all the same.
    std::vector<std::string> warnings;
};

/// Reads drawing files (docs/drawing-format.md). Every problem is one DrawingError naming the
/// file and, where it is known, the line; nothing of a drawing that fails is kept.
class DrawingReader {
public:
    /// tools: the editor's tools, against which the names in the file are checked.
    explicit DrawingReader(const ToolBox& tools) : tools_(tools) {}

    Drawing ReadFile(const std::filesystem::path& file) const;
    /// text: the drawing; name: what errors call the file; base: where relative PNG paths start.
    Drawing ReadText(std::string_view text, const std::string& name,
                     const std::filesystem::path& base) const;

private:
    const ToolBox& tools_;
};

} // namespace velor

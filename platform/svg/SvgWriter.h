#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace velor {

class Document;

/// A drawing that was not saved; what() says why, naming the file. The file is as it was.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How long a save waits by default for another's save of the same file.
inline constexpr std::chrono::milliseconds kSaveLockWait{3000};

struct SvgSaveOptions {
    /// Where to write; by default the file the drawing was read from.
    std::optional<std::filesystem::path> file;
    /// Writes over the drawing's file even when it changed on disk since it was read.
    bool force = false;
    /// How long to wait for another program's save of the same file to finish before refusing.
    std::chrono::milliseconds lockWait{kSaveLockWait};
    /// Told once, before waiting, that another save of the file is under way.
    std::function<void()> onWait = nullptr;
};

/// What saving the document would write: its SVG source, with what the document changed of its
/// objects' links, bookmarks and effects written into the kept tree and the source's bytes
/// patched at those elements alone (docs/svg-format.md, Saving). The source as read when nothing
/// changed. Throws SaveError for a document not read from SVG.
std::string SvgSaveBytes(Document& document);

/// Saves the document's SVG drawing: a new file beside the target, synced and renamed over it,
/// keeping the old file's permissions; the old file stays whole when anything fails. Refuses
/// (SaveError) to write over the drawing's own file when that changed on disk since it was read
/// or last saved, unless forced. The look at the file on disk and its replacement are made under
/// the file's lock, as the preference store's saves are (prefs::StoreLock), so that of two
/// programs saving one file at once the second finds it changed; a lock not had within
/// options.lockWait refuses the save. Throws SaveError.
void SaveSvg(Document& document, const SvgSaveOptions& options = {});

} // namespace velor

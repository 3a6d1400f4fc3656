#include "platform/svg/SvgWriter.h"

#include "platform/document/Document.h"
#include "platform/prefs/StoreFile.h"
#include "platform/prefs/StoreTemporaries.h"
#include "platform/svg/FileStamp.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgObjectEdits.h"
#include "platform/svg/SvgPatcher.h"

#include <memory>
#include <optional>

#include <fmt/format.h>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velor {
namespace {

SvgDrawing& DrawingOf(Document& document) {
    SvgDrawing* svg = document.Svg();
    if (!svg)
        throw SaveError("saving JSON drawings is not supported: only SVG drawings are saved");
    return *svg;
}

/// Whether path names the file stamp describes.
bool IsFileOf(const std::filesystem::path& path, const svg::FileStamp& stamp) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_dev == stamp.device &&
           status.st_ino == stamp.inode;
}

} // namespace

std::string SvgSaveBytes(Document& document) {
    SvgDrawing& svg = DrawingOf(document);
    const std::string& source = svg.Source();
    // The edits go into a new parse of the source, so that what is written follows from the
    // source and the document alone: an edit undone since the last save leaves nothing behind.
    auto tree = std::make_unique<pugi::xml_document>();
    if (!tree->load_buffer(source.data(), source.size(), SvgDrawing::kParseOptions,
                           pugi::encoding_auto))
        throw SaveError(svg.File().string() + ": the drawing's source no longer parses");
    svg.ReplaceTree(std::move(tree));
    svg::SvgTouched touched;
    if (!svg::WriteObjectEdits(document, svg, touched))
        return source;
    if (!svg.Patchable())
        throw SaveError(svg.File().string() +
                        ": edits cannot be saved into a drawing in another encoding than UTF-8 "
                        "that holds more than ASCII");
    std::string out;
    try {
        out = svg::PatchSource(source, svg.Tree(), touched, svg.AsciiOnly());
    } catch (const svg::SvgPatchError& error) {
        throw SaveError(svg.File().string() + ": cannot save the edits: " + error.what());
    }
    // What is written must read again.
    pugi::xml_document check;
    if (!check.load_buffer(out.data(), out.size(), SvgDrawing::kParseOptions, pugi::encoding_auto))
        throw SaveError(svg.File().string() + ": cannot save the edits: the text would not parse");
    return out;
}

void SaveSvg(Document& document, const SvgSaveOptions& options) {
    SvgDrawing& svg = DrawingOf(document);
    const std::filesystem::path file = options.file.value_or(svg.File());
    const std::string name = file.string();
    // A link is written through to its target, as the preferences are.
    const prefs::StoreTarget target = prefs::ResolveStoreTarget(file);
    if (target.kind == prefs::StoreTarget::Kind::Refused ||
        target.kind == prefs::StoreTarget::Kind::Unreachable)
        throw SaveError("cannot save " + name + ": " + target.problem);
    // Made before the lock is taken: on a large drawing it takes a while.
    const std::string bytes = SvgSaveBytes(document);
    std::optional<prefs::StoreLock> lock;
    try {
        lock.emplace(target.path, prefs::StoreLockWait{options.lockWait, options.onWait});
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::timed_out)
            throw SaveError("cannot save " + name + ": another save of it has not finished in " +
                            fmt::format("{:g}", options.lockWait.count() / 1000.0) +
                            " s; it is left as it is");
        throw SaveError("cannot save " + name + ": " + error.code().message());
    }
    // Under the lock, a temporary beside the file is one a killed save left.
    prefs::RemoveStaleTemporaries(target.path);
    const std::optional<svg::FileStamp>& stamp = svg.Stamp();
    const bool own = stamp ? (!options.file || IsFileOf(target.path, *stamp))
                           : !options.file && target.kind == prefs::StoreTarget::Kind::Regular;
    if (own && stamp && !options.force && svg::ChangedSince(target.path, *stamp))
        throw SaveError(name + " changed on disk since it was opened: 'save --force' writes over "
                               "it, 'save FILE' writes another file");
    std::optional<prefs::FileIdentity> keep;
    struct stat status {};
    // Looked at again under the lock: another save may have made the file since.
    if (::stat(target.path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        // The rename would replace a file its owner protected, as root would write it: a file
        // nobody may write, or this process may not, is refused, forced or not.
        if ((status.st_mode & 0222) == 0)
            throw SaveError("cannot save " + name + ": it is read-only; it is left as it is");
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            throw SaveError("cannot save " + name + ": " +
                            std::error_code(errno, std::generic_category()).message());
        keep = prefs::FileIdentity{status.st_mode & 07777, status.st_uid, status.st_gid};
    }
    try {
        prefs::ReplaceFile(target.path, bytes, keep);
    } catch (const std::system_error& error) {
        throw SaveError("cannot save " + name + ": " + error.code().message());
    }
    if (own && ::stat(target.path.c_str(), &status) == 0)
        svg.SetStamp(svg::FileStamp::Of(status, bytes));
}

} // namespace velor

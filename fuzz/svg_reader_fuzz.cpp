// SVG drawings as the editor opens them: the bytes are written to a file in a scratch folder that
// holds a PNG to link to, a FIFO and a folder (links that must not block or be read), and opened
// with the editor, which picks the reader by content. Whatever the bytes, the open gives a drawing
// (whose select all and snapshot then work) or one DrawingError naming the file.
#include "ScratchFolder.h"

#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/drawing/DrawingError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <sys/stat.h>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto& made = fuzzing::ScratchFolder("svg_reader_fuzz");
        std::filesystem::copy_file(std::filesystem::path(OP_SAMPLES_DIR) / "logo.png",
                                   made / "logo.png");
        if (::mkfifo((made / "fifo.png").c_str(), 0600) != 0)
            __builtin_trap();
        std::filesystem::create_directory(made / "folder.png");
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static velor::Application app;
    static velor::Editor editor(app);
    const auto file = Folder() / "drawing.svg";
    if (!fuzzing::WriteFile(file, data, size))
        __builtin_trap();
    try {
        editor.OpenDrawing(file);
        (void)editor.TakeOpenWarnings();
        editor.SelectAll();
        (void)editor.ActiveDocument()->Snapshot();
        editor.Close();
    } catch (const velor::DrawingError& e) {
        const std::string_view what(e.what());
        if (what.find(": error: ") == std::string_view::npos ||
            what.find("drawing.svg") == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}

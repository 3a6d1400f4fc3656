// Drawing files as the editor opens them: the bytes are written to a file in a scratch folder
// beside the sample PNGs and read from there, so the file road (opening, size, naming, PNGs found
// relative to the drawing) is fuzzed too. Whatever the bytes, reading gives a drawing or one
// DrawingError naming the file.
#include "ScratchFolder.h"

#include "platform/document/Application.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/DrawingReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto& made = fuzzing::ScratchFolder("drawing_file_fuzz");
        for (const char* name : {"logo.png", "photo.png"})
            std::filesystem::copy_file(std::filesystem::path(OP_SAMPLES_DIR) / name, made / name);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static velor::Application app;
    const auto file = Folder() / "drawing.json";
    if (!fuzzing::WriteFile(file, data, size))
        __builtin_trap();
    try {
        velor::Drawing drawing = velor::DrawingReader(app.Tools()).ReadFile(file);
        (void)drawing.document->Snapshot();
    } catch (const velor::DrawingError& e) {
        const std::string_view what(e.what());
        if (what.find(": error: ") == std::string_view::npos ||
            what.find("drawing.json") == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}

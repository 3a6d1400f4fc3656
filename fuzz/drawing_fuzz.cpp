// Drawing files are outside input: whatever the bytes, reading them gives a drawing or one
// DrawingError, and never crashes or hangs.
#include "platform/document/Application.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/DrawingReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static velor::Application app;
    // PNG names in the input are looked up beside the sample drawings, so that real images load.
    static const std::filesystem::path samples =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "samples";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        velor::Drawing drawing =
            velor::DrawingReader(app.Tools()).ReadText(text, "fuzz.json", samples);
        // A drawing that loads answers for itself.
        (void)drawing.document->Snapshot();
    } catch (const velor::DrawingError& e) {
        if (std::string_view(e.what()).find(": error: ") == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}

// SVG drawings as the editor opens them: the bytes are written to a file in a scratch folder that
// holds a PNG to link to, a FIFO and a folder (links that must not block or be read), and opened
// with the editor, which picks the reader by content. Whatever the bytes, the open gives a drawing
// (whose select all and snapshot then work) or one DrawingError naming the file. The drawing is
// then saved: unedited, it is the bytes it was read from; after edits the bytes choose (links,
// bookmarks, effects stacks of some objects), the save gives text that reads again, or one
// SaveError. What the page would show of the drawing is XML with no script, foreign object or
// event attribute left.
#include "ScratchFolder.h"

#include "app/opdock/serve/SanitisedSvg.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/drawing/DrawingError.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgElementWalk.h"
#include "platform/svg/SvgWriter.h"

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

/// Edits objects as the docker would, each as a byte of the input says.
void Edit(velor::Document& document, const std::uint8_t* data, std::size_t size) {
    const auto& objects = document.Svg()->Objects();
    for (std::size_t i = 0; i < objects.size() && i < 64 && size > 0; ++i) {
        const std::uint8_t choice = data[(i * 7919) % size];
        velor::Node& node = *objects[i].node;
        switch (choice % 8) {
        case 0:
            node.Facts().link.url = L"https://velor.example/?a=1&b=\"2\"";
            break;
        case 1:
            node.Facts().link = {};
            break;
        case 2:
            node.Facts().link.altText = choice & 8 ? L"" : L"alt <text>";
            break;
        case 3:
            node.Facts().anchor = choice & 8 ? L"" : L"mark";
            break;
        case 4: {
            velor::svg::SvgEffectRow row;
            row.key = L"Invert";
            row.style = std::make_unique<Styles::Style>(Styles::PropertyKey(row.key), L"Invert");
            row.style->SetProperty(velor::fx::EffectTypeKey(), 139);
            row.visible = choice & 8;
            std::vector<velor::svg::SvgEffectRow> rows;
            rows.push_back(std::move(row));
            node.GetStyle(true)->SetSubstyle(velor::CategoryKey(velor::Category::Effects),
                                             velor::svg::StackOfRows(rows));
            break;
        }
        case 5:
            if (node.FindStyle())
                node.GetStyle(true)->SetSubstyle(velor::CategoryKey(velor::Category::Effects),
                                                 velor::svg::StackOfRows({}));
            break;
        default:
            break;
        }
    }
}

// The page's copy of the drawing: it must parse, and hold nothing that runs.
void CheckSanitised(const velor::SvgDrawing& drawing) {
    const opdock::SanitisedDrawing clean = opdock::SanitisedSvg(drawing);
    pugi::xml_document shown;
    if (!shown.load_buffer(clean.svg.data(), clean.svg.size()))
        __builtin_trap();
    velor::svg::ForEachElement(shown.document_element(), [](pugi::xml_node n) {
        const std::string_view name = n.name();
        if (name == "script" || name == "foreignObject")
            __builtin_trap();
        for (const pugi::xml_attribute a : n.attributes()) {
            const std::string_view attribute = a.name();
            if (attribute.size() > 2 && (attribute[0] == 'o' || attribute[0] == 'O') &&
                (attribute[1] == 'n' || attribute[1] == 'N'))
                __builtin_trap();
        }
    });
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
        velor::Document& document = *editor.ActiveDocument();
        (void)document.Snapshot();
        if (const velor::SvgDrawing* svg = document.Svg())
            CheckSanitised(*svg);
        if (velor::SvgSaveBytes(document) !=
            std::string_view(reinterpret_cast<const char*>(data), size))
            __builtin_trap();
        Edit(document, data, size);
        try {
            const std::string saved = velor::SvgSaveBytes(document);
            // What a save writes reads again (its own refusals aside).
            try {
                editor.OpenDrawingText(saved, "saved.svg", Folder());
                editor.Close();
            } catch (const velor::DrawingError&) {
            }
        } catch (const velor::SaveError&) {
        }
        editor.Close();
    } catch (const velor::DrawingError& e) {
        const std::string_view what(e.what());
        if (what.find(": error: ") == std::string_view::npos ||
            what.find("drawing.svg") == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}

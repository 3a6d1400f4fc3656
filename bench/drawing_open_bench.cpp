// Opening drawing files through the editor (Editor::OpenDrawing, as opdock opens a drawing named on
// its command line), at 10,000, 100,000 and 1,000,000 of one thing per drawing: objects (all
// selected, or none), the category names of one object, the style categories of one object, the
// properties of one style category, colour styles and effects. Each drawing is made here once, as
// text, and written to a file under the temporary directory.
//
// Besides the time, every benchmark reports, in MB of the heap (counted by this program's own
// operator new): "file" the drawing's size, "held" what the open drawing keeps once it is open, and
// "peak" the most that was live at any moment of opening it. Both are measured from what was live
// before the open.
#include "bench/support/TimedOpens.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

namespace {

enum class Kind {
    SelectedObjects,
    Objects,
    CategoryNames,
    StyleCategories,
    StyleProperties,
    ColorStyles,
    Effects
};

/// The drawing's text: n of the kind's thing, one to a line.
std::string DrawingText(Kind kind, std::size_t n) {
    std::string text = "{\n\"format\": \"velor-drawing\",\n";
    auto list = [&](auto item) {
        for (std::size_t i = 0; i < n; ++i) {
            item(i);
            text += i + 1 < n ? ",\n" : "\n";
        }
    };
    switch (kind) {
    case Kind::SelectedObjects:
    case Kind::Objects:
        text += "\"objects\": [\n";
        list([&](std::size_t i) {
            const std::size_t x = i % 1000 * 10, y = i / 1000 % 1000 * 10;
            fmt::format_to(std::back_inserter(text),
                           R"({{"id": "o{}", "kind": "rectangle", "bounds": [{}, {}, {}, {}]}})", i,
                           x, y, x + 8, y + 6);
        });
        text += "]";
        if (kind == Kind::SelectedObjects) {
            text += ",\n\"selection\": [\n";
            list([&](std::size_t i) { fmt::format_to(std::back_inserter(text), "\"o{}\"", i); });
            text += "]";
        }
        break;
    case Kind::CategoryNames:
        text += "\"objects\": [{\"id\": \"a\", \"kind\": \"rectangle\", \"categories\": [\n";
        list([&](std::size_t i) { fmt::format_to(std::back_inserter(text), "\"c{}\"", i); });
        text += "]}]";
        break;
    case Kind::StyleCategories:
        text += "\"objects\": [{\"id\": \"a\", \"kind\": \"rectangle\", \"style\": {\n";
        list([&](std::size_t i) {
            fmt::format_to(std::back_inserter(text), "\"c{}\": {{\"Width\": {}}}", i, i % 7);
        });
        text += "}}]";
        break;
    case Kind::StyleProperties:
        text += "\"objects\": [{\"id\": \"a\", \"kind\": \"rectangle\", \"style\": {\"fill\": {\n";
        list([&](std::size_t i) { fmt::format_to(std::back_inserter(text), "\"p{}\": {}", i, i); });
        text += "}}}]";
        break;
    case Kind::ColorStyles:
        text += "\"document\": {\"colorStyles\": [\n";
        list([&](std::size_t i) {
            fmt::format_to(std::back_inserter(text), R"({{"name": "s{}", "gray": {}}})", i,
                           i % 256);
        });
        text += "]}";
        break;
    case Kind::Effects:
        text += "\"objects\": [{\"id\": \"a\", \"kind\": \"rectangle\", \"effects\": [\n";
        list([&](std::size_t i) {
            fmt::format_to(std::back_inserter(text), R"({{"category": "E{}", "type": {}}})", i,
                           i % 100);
        });
        text += "]}]";
        break;
    }
    text += "\n}\n";
    return text;
}

/// The drawing's file, written on first use.
const std::filesystem::path& DrawingFile(Kind kind, std::size_t n) {
    static std::map<std::pair<Kind, std::size_t>, std::filesystem::path> files;
    auto& file = files[{kind, n}];
    if (file.empty()) {
        const auto folder = std::filesystem::temp_directory_path() / "drawing_open_bench";
        std::filesystem::create_directories(folder);
        file = folder / fmt::format("drawing-{}-{}.json", static_cast<int>(kind), n);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << DrawingText(kind, n);
    }
    return file;
}

constexpr double kMB = 1024.0 * 1024.0;

void BM_OpenDrawing(benchmark::State& state, Kind kind) {
    const auto& file = DrawingFile(kind, static_cast<std::size_t>(state.range(0)));
    const bench::OpenFigures figures = bench::TimeOpens(state, file);
    const double peak = figures.peakBytes / kMB, held = figures.heldBytes / kMB;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / kMB;
    state.counters["held_MB"] = held;
    state.counters["peak_MB"] = peak;
    state.counters["peak_per_held"] = held > 0 ? peak / held : 0;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_OpenDrawing, selected_objects, Kind::SelectedObjects)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDrawing, objects, Kind::Objects)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDrawing, category_names, Kind::CategoryNames)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDrawing, style_categories, Kind::StyleCategories)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDrawing, style_properties, Kind::StyleProperties)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDrawing, color_styles, Kind::ColorStyles)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_OpenDrawing, effects, Kind::Effects)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();

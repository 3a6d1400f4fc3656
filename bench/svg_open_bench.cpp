// Opening SVG drawings through the editor (Editor::OpenDrawing, as opdock opens one): generated
// drawings of 10,000, 100,000 and 1,000,000 elements, and the largest drawing of the real corpus
// when it is installed (scripts/bootstrap.sh --real-drawings). Then, with the module loaded as
// opdock loads it, the docker's first update after an open: the open itself (the docker hears
// "ActiveViewChange") and the first select all (it hears "SelectionChange" with every top-level
// object selected). Last, what a save of the open drawing costs: the bytes a save writes, unedited
// and with one object's link and one's stack edited (the source parsed again and the edits laid
// over it either way).
//
// Besides the time, each reports, per element of the file and in all: "file" its size, "held" what
// the open drawing keeps of the heap (counted by this program's own operator new), "peak" the most
// that was live while it opened. The reader is linear when the figures per element stay flat.
#include "app/opdock/host/Host.h"
#include "bench/support/HeapCounter.h"
#include "bench/support/TimedOpens.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/effects/EffectStack.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgWriter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <span>
#include <string>

namespace {

constexpr double kMB = 1024.0 * 1024.0;

/// A drawing of n elements, one to a line, as an editor writes them: two layers, and in turn a
/// rectangle, a circle, a path of lines, a cubic and an arc, a transformed ellipse, a text with a
/// tspan (2 elements), a group of two rectangles (3) and a use.
std::string DrawingText(std::size_t n) {
    std::string text =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="1000mm" height="1000mm" viewBox="0 0 10000 10000">
<defs><rect id="tile" width="4" height="4"/></defs>
<g inkscape:groupmode="layer" inkscape:label="One">
)";
    std::size_t made = 0;
    for (std::size_t i = 0; made < n; ++i) {
        const std::size_t x = i % 1000 * 10, y = i / 1000 % 1000 * 10;
        if (made == n / 2)
            text += "</g>\n<g inkscape:groupmode=\"layer\" inkscape:label=\"Two\">\n";
        switch (i % 8) {
        case 0:
            fmt::format_to(
                std::back_inserter(text),
                R"svg(<rect id="r{}" x="{}" y="{}" width="8" height="6" style="fill:#3a8fd9;stroke:#000;stroke-width:0.5"/>)svg",
                i, x, y);
            made += 1;
            break;
        case 1:
            fmt::format_to(std::back_inserter(text), R"svg(<circle cx="{}" cy="{}" r="4"/>)svg",
                           x + 4, y + 4);
            made += 1;
            break;
        case 2:
            fmt::format_to(
                std::back_inserter(text),
                R"svg(<path d="M {} {} L {} {} C {} {} {} {} {} {} A 3 2 30 0 1 {} {} z"/>)svg", x,
                y, x + 2, y + 1, x + 8, y + 12, x, y + 12, x + 8, y + 6, x + 1, y + 5);
            made += 1;
            break;
        case 3:
            fmt::format_to(
                std::back_inserter(text),
                R"svg(<ellipse cx="{}" cy="{}" rx="4" ry="2" transform="rotate(30 {} {})"/>)svg",
                x + 4, y + 4, x + 4, y + 4);
            made += 1;
            break;
        case 4:
            fmt::format_to(
                std::back_inserter(text),
                R"svg(<text x="{}" y="{}" font-size="3">Label <tspan>{}</tspan></text>)svg", x,
                y + 5, i);
            made += 2;
            break;
        case 5:
            fmt::format_to(
                std::back_inserter(text),
                R"svg(<g transform="translate({} {})"><rect width="3" height="3"/><rect x="4" width="3" height="3"/></g>)svg",
                x, y);
            made += 3;
            break;
        case 6:
            fmt::format_to(std::back_inserter(text),
                           R"svg(<use xlink:href="#tile" x="{}" y="{}"/>)svg", x, y);
            made += 1;
            break;
        case 7:
            fmt::format_to(std::back_inserter(text),
                           R"svg(<polygon points="{},{} {},{} {},{}"/>)svg", x, y, x + 8, y, x + 4,
                           y + 7);
            made += 1;
            break;
        }
        text += '\n';
    }
    text += "</g>\n</svg>\n";
    return text;
}

/// The drawing's file, written on first use.
const std::filesystem::path& DrawingFile(std::size_t n) {
    static std::map<std::size_t, std::filesystem::path> files;
    auto& file = files[n];
    if (file.empty()) {
        const auto folder = std::filesystem::temp_directory_path() / "svg_open_bench";
        std::filesystem::create_directories(folder);
        file = folder / fmt::format("drawing-{}.svg", n);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << DrawingText(n);
    }
    return file;
}

/// The largest drawing of the installed corpus; empty when there is none.
const std::filesystem::path& LargestRealDrawing() {
    static const std::filesystem::path largest = [] {
        std::filesystem::path best;
        std::uintmax_t size = 0;
        std::error_code error;
        const std::filesystem::path corpus("/usr/share/openclipart/svg");
        if (!std::filesystem::is_directory(corpus, error))
            return best;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus, error))
            if (entry.is_regular_file(error) && entry.path().extension() == ".svg" &&
                entry.file_size(error) > size) {
                size = entry.file_size(error);
                best = entry.path();
            }
        return best;
    }();
    return largest;
}

void Open(benchmark::State& state, const std::filesystem::path& file, double elements) {
    const bench::OpenFigures figures = bench::TimeOpens(state, file);
    const double peak = figures.peakBytes, held = figures.heldBytes;
    elements = elements > 0 ? elements : static_cast<double>(figures.nodes);
    const double bytes = static_cast<double>(std::filesystem::file_size(file));
    state.counters["elements"] = elements;
    state.counters["file_MB"] = bytes / kMB;
    state.counters["held_MB"] = held / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["held_B_per_element"] = held / elements;
    state.counters["peak_B_per_element"] = peak / elements;
    state.counters["time_per_element"] = benchmark::Counter(
        elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OpenGenerated(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Open(state, DrawingFile(n), static_cast<double>(n));
}

void BM_OpenLargestReal(benchmark::State& state) {
    const auto& file = LargestRealDrawing();
    if (file.empty()) {
        state.SkipWithError("no real drawings installed (scripts/bootstrap.sh --real-drawings)");
        return;
    }
    state.SetLabel(file.filename().string());
    Open(state, file, 0); // per object made
}

/// The host as opdock makes it, with the module loaded and the docker subscribed.
opdock::Host& DockerHost() {
    static opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    return host;
}

void BM_DockerOpen(benchmark::State& state) {
    const auto& file = DrawingFile(static_cast<std::size_t>(state.range(0)));
    opdock::Host& host = DockerHost();
    for (auto _ : state) {
        velor::Document& doc = host.Editor().OpenDrawing(file);
        benchmark::DoNotOptimize(&doc);
        state.PauseTiming();
        host.Editor().Close();
        state.ResumeTiming();
    }
}

void BM_DockerFirstSelectAll(benchmark::State& state) {
    const auto& file = DrawingFile(static_cast<std::size_t>(state.range(0)));
    opdock::Host& host = DockerHost();
    std::size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.Editor().OpenDrawing(file);
        state.ResumeTiming();
        host.Editor().SelectAll();
        state.PauseTiming();
        selected = host.Editor().ActiveDocument()->Selection().GetObjects().size();
        host.Editor().Close();
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(selected);
}

void BM_SaveBytes(benchmark::State& state) {
    const auto& file = DrawingFile(static_cast<std::size_t>(state.range(0)));
    const bool edited = state.range(1) != 0;
    velor::Application app;
    velor::Application::SetCurrent(&app);
    velor::Editor editor(app);
    velor::Document& doc = editor.OpenDrawing(file);
    if (edited) {
        const auto& objects = doc.Svg()->Objects();
        objects[objects.size() / 2].node->Facts().link.url = L"https://velor.example/";
        velor::svg::SvgEffectRow invert;
        invert.key = L"Invert";
        invert.style = std::make_unique<Styles::Style>(Styles::PropertyKey(invert.key), L"Invert");
        invert.style->SetProperty(velor::fx::EffectTypeKey(), 139);
        objects.front().node->GetStyle(true)->SetSubstyle(
            velor::CategoryKey(velor::Category::Effects),
            velor::svg::StackOfRows(std::span(&invert, 1)));
    }
    std::size_t written = 0;
    for (auto _ : state)
        written = velor::SvgSaveBytes(doc).size();
    state.SetLabel(edited ? "edited" : "unedited");
    state.counters["file_MB"] = static_cast<double>(written) / kMB;
    velor::Application::SetCurrent(nullptr);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenGenerated)->Apply(Sizes);
BENCHMARK(BM_OpenLargestReal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DockerOpen)->Apply(Sizes);
BENCHMARK(BM_DockerFirstSelectAll)->Apply(Sizes);
BENCHMARK(BM_SaveBytes)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

#pragma once

#include "bench/support/HeapCounter.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>

namespace bench {

/// What the last open of a timed loop took from the heap, and what it read.
struct OpenFigures {
    double peakBytes = 0; ///< the heap's peak above where it stood before the open
    double heldBytes = 0; ///< what the open document holds
    std::size_t nodes = 0;
};

/// Opens file once per iteration of state, timed; closing it is not.
inline OpenFigures TimeOpens(benchmark::State& state, const std::filesystem::path& file) {
    velor::Application app;
    velor::Application::SetCurrent(&app);
    velor::Editor editor(app);
    OpenFigures figures;
    for (auto _ : state) {
        const std::size_t before = HeapLive();
        ResetHeapPeak();
        velor::Document& doc = editor.OpenDrawing(file);
        benchmark::DoNotOptimize(&doc);
        state.PauseTiming();
        figures.peakBytes = static_cast<double>(HeapPeak() - before);
        figures.heldBytes = static_cast<double>(HeapLive() - before);
        figures.nodes = doc.NodeCount();
        editor.Close();
        state.ResumeTiming();
    }
    velor::Application::SetCurrent(nullptr);
    return figures;
}

} // namespace bench

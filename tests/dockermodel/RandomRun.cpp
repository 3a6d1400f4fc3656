/*
 * Drives random steps against the model and, when a run fails, replays and shrinks it. RunRandom
 * makes the drawing, picks the steps and turns a ModelViolation into a Failure; Shrink hands
 * shorter lists of its lines to Replay, each on a new host, and keeps those that SameFault
 * accepts; Report writes the result as text. A Failure holds the drawing and the lines, so it can
 * be replayed without the RandomSource.
 */
#include "dockermodel/RandomRun.h"

#include "dockermodel/NextAction.h"
#include "dockermodel/RandomDrawing.h"
#include "platform/document/Editor.h"

namespace dockermodel {
namespace {

// Skips the first line, which opens the drawing: Replay does that through Start, and Report writes
// it anew. With no lines there is nothing to skip, and begin() + 1 would lie past the end.
Failure FailureOf(const ModelViolation& violation, const ModelRun& run) {
    return {violation.Kind(),
            violation.Line(),
            violation.Detail(),
            violation.what(),
            run.Drawing(),
            std::vector<std::string>(run.Lines().begin() + (run.Lines().empty() ? 0 : 1),
                                     run.Lines().end())};
}

} // namespace

bool SameFault(const Failure& a, const Failure& b) {
    return a.kind == b.kind &&
           (a.kind != "command failed" || (a.line == b.line && a.detail == b.detail));
}

RunOutcome RunRandom(opdock::Host& host, RandomSource& random, const ModelOptions& options,
                     std::size_t maxSteps, DocumentId previous) {
    RunOutcome outcome;
    // Declared outside the try, as the catch needs its drawing and lines.
    ModelRun run(host, options);
    try {
        run.Start(RandomDrawing(random));
        if (host.Editor().Activate(previous)) {
            host.Editor().Close();
            run.Step("rows");
        }
        while (outcome.steps < maxSteps && !random.Exhausted()) {
            run.Step(NextAction(run, random));
            // Counted after Step returns, so a step that throws is not in the total.
            ++outcome.steps;
        }
        const std::size_t before = run.Lines().size();
        run.Finish();
        outcome.closingSteps = run.Lines().size() - before;
    } catch (const ModelViolation& violation) {
        outcome.failure = FailureOf(violation, run);
    }
    outcome.leftOpen = run.Active() ? run.Active()->GetDocumentId() : DocumentId::None;
    return outcome;
}

std::optional<Failure> Replay(opdock::Host& host, const nlohmann::json& drawing,
                              const std::vector<std::string>& lines, const ModelOptions& options,
                              const std::string& kind) {
    ModelOptions replaying = options;
    replaying.commandsMayFail = kind != "command failed";
    ModelRun run(host, replaying);
    try {
        run.Start(drawing);
        for (const std::string& line : lines)
            run.Step(line);
        run.Finish();
    } catch (const ModelViolation& violation) {
        return FailureOf(violation, run);
    }
    return std::nullopt;
}

Failure Shrink(const Failure& failure, const ModelOptions& options,
               const std::function<std::unique_ptr<opdock::Host>()>& makeHost,
               std::size_t maxReplays) {
    Failure best = failure;
    std::size_t replays = 0;
    // Drop ever smaller runs of lines while the run still fails the same way.
    for (std::size_t chunk = std::max<std::size_t>(best.lines.size() / 2, 1); chunk > 0;
         chunk /= 2) {
        // After a drop that keeps the fault, at stays, since the lines behind have moved up to it;
        // otherwise it moves on by chunk. Starting from 8 lines, the runs tried are 4, then 2,
        // then 1 long.
        for (std::size_t at = 0; at < best.lines.size() && replays < maxReplays;) {
            std::vector<std::string> fewer = best.lines;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                        fewer.begin() +
                            static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
            ++replays;
            const std::unique_ptr<opdock::Host> host = makeHost();
            std::optional<Failure> again = Replay(*host, best.drawing, fewer, options, best.kind);
            // Without SameFault, a line that fails only because an earlier one was dropped could
            // take the place of the fault sought.
            if (again && SameFault(*again, best) && again->lines.size() < best.lines.size())
                best = *again;
            else
                at += chunk;
        }
    }
    return best;
}

std::string Report(const Failure& failure) {
    std::string text = failure.message + "\n--- " + ModelRun::kDrawingName + "\n" +
                       failure.drawing.dump(1) + "\n--- session (beside " + ModelRun::kDrawingName +
                       ")\nopen " + ModelRun::kDrawingName + "\n";
    for (const std::string& line : failure.lines)
        text += line + "\n";
    return text;
}

} // namespace dockermodel

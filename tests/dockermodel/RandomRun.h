#pragma once

#include "app/opdock/host/Host.h"
#include "dockermodel/ModelRun.h"
#include "dockermodel/RandomSource.h"
#include "host/document/IDazoDocComponent.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dockermodel {

/// A run the model failed: what did not hold, on which drawing, after which lines (the line
/// opening the drawing left out).
struct Failure {
    std::string kind;
    std::string line;   // the step that failed
    std::string detail; // what did not hold
    std::string message;
    nlohmann::json drawing;
    std::vector<std::string> lines;
};

struct RunOutcome {
    std::size_t steps = 0;        // chosen at random
    std::size_t closingSteps = 0; // undoing and redoing them all at the end
    std::optional<Failure> failure;
    /// The drawing the run leaves open (to close once the next run has opened its own).
    DocumentId leftOpen = DocumentId::None;
};

/// A random drawing, then steps chosen at random until maxSteps or the choices run out, then
/// every step undone and redone. A drawing a run before left open (previous) is closed once this
/// run's drawing is open, so that the new drawing never takes the place of a closed one.
RunOutcome RunRandom(opdock::Host& host, RandomSource& random, const ModelOptions& options,
                     std::size_t maxSteps, DocumentId previous = DocumentId::None);

/// The lines replayed on the drawing, then every step undone and redone: the failure met, if
/// any. Lines that no longer fit (a row that is not there) fail without that being a fault,
/// unless the failure replayed is such a failed command itself.
std::optional<Failure> Replay(opdock::Host& host, const nlohmann::json& drawing,
                              const std::vector<std::string>& lines, const ModelOptions& options,
                              const std::string& kind);

/// Whether two failures are the same fault: the same invariant, and for a command that failed
/// the same command failing the same way.
bool SameFault(const Failure& a, const Failure& b);

/// The failure with as few lines as replays (each on a new host) find it still fails the same
/// way, trying at most maxReplays replays.
Failure Shrink(const Failure& failure, const ModelOptions& options,
               const std::function<std::unique_ptr<opdock::Host>()>& makeHost,
               std::size_t maxReplays);

/// The failure told in full: what failed, then the drawing and the session that replay it.
std::string Report(const Failure& failure);

} // namespace dockermodel

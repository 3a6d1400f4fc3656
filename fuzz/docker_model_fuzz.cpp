// Model-based runs of the docker: the input's bytes are the choices of one run (a random drawing,
// then steps in the effects list, the links and the undo history, then every step undone and
// redone), against the real module loaded with dlopen, with the model's invariants checked after
// every step (tests/dockermodel). A violation is cut down to a short session and printed with
// its drawing before the target stops. Closing, reopening and held events are
// among the steps unless DOCKER_MODEL_CLOSE_AND_HOLD=0.
#include "app/opdock/host/Host.h"
#include "dockermodel/InputBytesRandom.h"
#include "dockermodel/RandomRun.h"
#include "host/framework/KeyContext.h"
#include "platform/input/KeyState.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// As for the session targets: a host costs far more than an input, so this many share one.
constexpr int kInputsPerHost = 64;
// Steps of one input at most (undoing and redoing them all comes on top): a sanitizer build
// takes a few seconds over a thousand, and a long stack slows every step.
constexpr std::size_t kMostSteps = 500;

std::unique_ptr<opdock::Host> MakeHost() {
    return std::make_unique<opdock::Host>(opdock::HostOptions{OP_MODULE_PATH, "", "en"});
}

struct Totals {
    std::size_t inputs = 0;
    std::size_t steps = 0;
    std::size_t closingSteps = 0;
    ~Totals() {
        std::fprintf(stderr,
                     "docker_model_fuzz: %zu steps and %zu closing undo and redo steps in %zu "
                     "inputs\n",
                     steps, closingSteps, inputs);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The module stays mapped between hosts: names the platform interns are keyed by its types.
    static void* const pinned = dlopen(OP_MODULE_PATH, RTLD_NOW | RTLD_NODELETE);
    if (!pinned)
        __builtin_trap();
    static Totals totals;
    static const dockermodel::ModelOptions options = [] {
        dockermodel::ModelOptions o;
        o.closeAndHold = dockermodel::CloseAndHoldFromEnvironment();
        return o;
    }();
    // Never destroyed: the platform's registries it reaches at destruction are gone by then.
    static opdock::Host* host = nullptr;
    static int inputs = 0;
    static DocumentId leftOpen = DocumentId::None;
    if (!host || ++inputs == kInputsPerHost) {
        delete host;
        host = MakeHost().release();
        inputs = 0;
        leftOpen = DocumentId::None;
    }
    // What an input before may have left: keys down, the docker shown, another tool.
    velor::input::SetKeyDown(IKeyContext::Control, false);
    velor::input::SetKeyDown(IKeyContext::Shift, false);
    host->SetDockerOpen(false);
    host->Editor().SetActiveTool("pick");

    dockermodel::InputBytesRandom random(data, size);
    const dockermodel::RunOutcome outcome =
        dockermodel::RunRandom(*host, random, options, kMostSteps, leftOpen);
    leftOpen = outcome.leftOpen;
    ++totals.inputs;
    totals.steps += outcome.steps;
    totals.closingSteps += outcome.closingSteps;
    if (outcome.failure) {
        const dockermodel::Failure shrunk =
            dockermodel::Shrink(*outcome.failure, options, MakeHost, 300);
        std::fprintf(stderr, "docker_model_fuzz: the model failed: %s\n",
                     dockermodel::Report(shrunk).c_str());
        std::abort();
    }
    return 0;
}

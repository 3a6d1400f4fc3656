#pragma once

#include "app/opdock/host/Host.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/session/Session.h"

#include <sstream>
#include <utility>
#include <vector>

namespace e2e_test {

/// The page's engine around the real module (loaded by dlopen): a host, a session printing to
/// strings, and the page over the sample drawing, offered as `drawings` drawings, opened at once.
struct PageEngine {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};
    opdock::DockerPage page;

    explicit PageEngine(opdock::DockerPage::Publisher publish, std::size_t drawings = 1)
        : page(session, out, err, Samples(drawings), std::move(publish)) {
        page.OpenFirst();
    }

private:
    static std::vector<opdock::ServedDrawing> Samples(std::size_t copies) {
        std::vector<opdock::ServedDrawing> drawings;
        for (std::size_t i = 0; i < copies; ++i)
            drawings.push_back({"sample" + std::to_string(i) + ".json",
                                OP_SAMPLES_DIR "/default.json",
                                nullptr,
                                {}});
        return drawings;
    }
};

} // namespace e2e_test

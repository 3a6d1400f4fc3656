#include "app/opdock/serve/ServeCommand.h"

#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/serve/EngineQueue.h"
#include "app/opdock/serve/EventHub.h"
#include "app/opdock/serve/WebServer.h"
#include "app/opdock/session/EmbeddedSamples.h"
#include "app/opdock/session/Session.h"
#include "platform/drawing/DrawingError.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include <pthread.h>

namespace opdock {
namespace {

std::vector<ServedDrawing> DrawingsOf(const ServeOptions& options) {
    std::vector<ServedDrawing> drawings;
    if (options.drawings.empty())
        drawings.push_back({"default.json", {}, kDefaultDrawing, options.samplesFolder});
    for (const std::string& path : options.drawings)
        drawings.push_back({std::filesystem::path(path).filename().string(), path, nullptr, {}});
    return drawings;
}

/// Blocks SIGINT and SIGTERM in this thread and every thread it starts; one thread waits for
/// them with sigwait.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int Serve(const ServeOptions& options) {
    const sigset_t signals = BlockStopSignals();
    Host host(options.host);
    std::ostringstream out, err;
    Session session(host, out, err);
    EventHub events;
    DockerPage page(session, out, err, DrawingsOf(options),
                    [&events](const std::string& event, const std::string& data) {
                        events.Publish(event, data);
                    });
    try {
        page.OpenFirst();
        page.CheckOthers();
        // What the first drawing's reading left out is told where the server was started: no
        // page has asked for anything yet.
        std::cerr << err.str();
        err.str({});
    } catch (const velor::DrawingError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << (options.drawings.empty() ? "default.json" : options.drawings.front())
                  << ": error: " << error.what() << '\n';
        return 1;
    }

    EngineQueue engine;
    const std::string token = MakeToken();
    WebServer server(engine, page, events, token);
    int port = 0;
    try {
        port = server.Bind(options.port);
    } catch (const std::exception& error) {
        std::cerr << "opdock: error: " << error.what() << '\n';
        return 2;
    }
    // The token goes to whoever started the server, and nowhere else.
    std::cout << "serving http://127.0.0.1:" << port << "/?token=" << token << std::endl;

    std::thread http([&server, &engine] {
        server.Listen();
        engine.Stop();
    });
    std::thread stopper([&signals, &server, &engine] {
        int signal = 0;
        sigwait(&signals, &signal);
        engine.Stop();
        server.Stop();
    });
    engine.Run(); // this thread owns the host and the module
    server.Stop();
    http.join();
    // The stopper still waits when the server ended by itself: wake it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::cerr << err.str(); // warnings of the last moments, already worded
    return 0;
}

} // namespace opdock

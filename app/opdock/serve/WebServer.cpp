#include "app/opdock/serve/WebServer.h"

#include "app/opdock/Session.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/serve/EmbeddedPage.h"
#include "app/opdock/serve/EngineQueue.h"
#include "app/opdock/serve/EventHub.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <sys/random.h>
#include <sys/socket.h>

namespace opdock {
namespace {

using nlohmann::json;
using HandlerResponse = httplib::Server::HandlerResponse;

constexpr const char* kCookie = "opdock_token";
// Event streams hold a server thread each; more pages than this get 503.
constexpr int kMostListeners = 8;
constexpr int kServerThreads = 16;
constexpr auto kKeepAlive = std::chrono::seconds(15);

std::string Dump(const json& value) {
    // Texts from a drawing are outside input: a byte that is no UTF-8 is replaced, never thrown.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Answers go uncompressed: on loopback compressing costs far more than it saves (brotli takes
// most of a second on a large view). The library compresses only the bare type names.
constexpr const char* kJson = "application/json; charset=utf-8";

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(Dump(body), kJson);
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
    Answer(res, status, json{{"error", why}});
}

/// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameToken(const std::string& given, const std::string& token) {
    if (given.size() != token.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ token[i]);
    return difference == 0;
}

std::string CookieValue(const httplib::Request& req, const std::string& name) {
    std::istringstream cookies(req.get_header_value("Cookie"));
    for (std::string pair; std::getline(cookies, pair, ';');) {
        const std::size_t start = pair.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        pair.erase(0, start);
        if (pair.starts_with(name + "="))
            return pair.substr(name.size() + 1);
    }
    return {};
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; std::getline(in, word, ',');)
        if (!word.empty())
            words.push_back(word);
    return words;
}

} // namespace

std::string MakeToken() {
    std::array<unsigned char, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "no random token");
        }
        filled += static_cast<std::size_t>(got);
    }
    std::string token;
    for (unsigned char byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        token += digits;
    }
    return token;
}

struct WebServer::Routes {
    EngineQueue& engine;
    DockerPage& page;
    EventHub& events;
    std::string token;
    httplib::Server server;
    int port = 0;
    std::atomic<int> listeners{0};
    // A stop may come before the listening thread has begun: it must still end Listen.
    std::atomic<bool> listening{false};
    std::atomic<bool> stopping{false};

    Routes(EngineQueue& e, DockerPage& p, EventHub& h, std::string t)
        : engine(e), page(p), events(h), token(std::move(t)) {}

    bool KnownHost(const std::string& host) const {
        const std::string suffix = ":" + std::to_string(port);
        return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
    }

    /// An Origin of this server, or none (a request not made by a page).
    bool SameOrigin(const httplib::Request& req) const {
        if (!req.has_header("Origin"))
            return req.get_header_value("Sec-Fetch-Site") != "cross-site";
        const std::string origin = req.get_header_value("Origin");
        return origin.starts_with("http://") && KnownHost(origin.substr(7));
    }

    /// Host and token first, for every request; the first visit trades the address's token for
    /// the cookie and drops it from the address.
    HandlerResponse Admit(const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; img-src 'self'; style-src 'self'; script-src 'self'; "
                       "connect-src 'self'; frame-ancestors 'none'; base-uri 'none'; "
                       "form-action 'none'");
        if (req.get_header_value_count("Host") != 1 || !KnownHost(req.get_header_value("Host"))) {
            Refuse(res, 403, "this server answers only to 127.0.0.1:" + std::to_string(port));
            return HandlerResponse::Handled;
        }
        const bool fromAddress =
            req.has_param("token") && SameToken(req.get_param_value("token"), token);
        if (!fromAddress && !SameToken(CookieValue(req, kCookie), token)) {
            Refuse(res, 403, "no valid token: open the address opdock printed");
            return HandlerResponse::Handled;
        }
        if (fromAddress && req.method == "GET" && req.path == "/") {
            res.set_header("Set-Cookie", std::string(kCookie) + "=" + token +
                                             "; HttpOnly; SameSite=Strict; Path=/");
            res.set_redirect("/", 303);
            return HandlerResponse::Handled;
        }
        return HandlerResponse::Unhandled;
    }

    struct Reply {
        int status;
        json body;
    };

    /// Carries the work out on the engine thread and answers with what it gave. Failures are
    /// worded there, so no exception crosses from the engine thread to the server's.
    template <class Work> void Send(httplib::Response& res, Work work) {
        Reply reply;
        try {
            reply = engine.Call([&work]() -> Reply {
                try {
                    return work();
                } catch (const BadRequest& error) {
                    return {400, json{{"error", ShortenEchoedWords(error.what())}}};
                } catch (const std::exception& error) {
                    // The session refused it (an unknown object, a row that is not there).
                    return {422, json{{"error", ShortenEchoedWords(error.what())}}};
                }
            });
        } catch (const EngineQueue::Stopped& error) {
            reply = {503, json{{"error", error.what()}}};
        }
        if (reply.status != 200 || !reply.body.is_null())
            Answer(res, reply.status, reply.body);
        else
            res.status = 200;
    }

    void Action(const httplib::Request& req, httplib::Response& res) {
        if (!SameOrigin(req))
            return Refuse(res, 403, "actions come only from this server's page");
        const std::string type = req.get_header_value("Content-Type");
        if (!type.starts_with("application/json"))
            return Refuse(res, 400, "an action is a JSON body (Content-Type: application/json)");
        if (req.body.size() > kMostBody)
            return Refuse(res, 400, "the body is over 64 KB");
        json action;
        try {
            action = json::parse(req.body);
        } catch (const json::exception&) {
            return Refuse(res, 400, "the body is not well-formed JSON");
        }
        Send(res, [this, &action] { return Reply{200, page.Act(action)}; });
    }

    void State(const httplib::Request& req, httplib::Response& res) {
        const std::vector<std::string> parts = SplitCommas(req.get_param_value("parts"));
        Send(res, [this, &parts] { return Reply{200, page.State(parts)}; });
    }

    void Icon(const httplib::Request& req, httplib::Response& res) {
        int scale = 1;
        const std::string given = req.get_param_value("scale");
        if (!given.empty()) {
            if (given.size() != 1 || given[0] < '1' || given[0] > '4')
                return Refuse(res, 400, "the scale is 1 to 4");
            scale = given[0] - '0';
        }
        std::string png;
        Send(res, [&] {
            png = page.Icon(req.get_param_value("source"), req.get_param_value("list"),
                            req.get_param_value("key"), scale);
            return Reply{200, nullptr};
        });
        if (res.status == 200)
            res.set_content(png, "image/png");
        else if (res.status == 400)
            res.status = 404; // no such icon
    }

    void Events(httplib::Response& res) {
        if (++listeners > kMostListeners) {
            --listeners;
            return Refuse(res, 503, "too many pages are listening");
        }
        auto listener = events.Listen();
        res.set_chunked_content_provider(
            "text/event-stream",
            [listener, started = false](std::size_t, httplib::DataSink& sink) mutable {
                if (!started) {
                    started = true;
                    static constexpr char hello[] = ": listening\n\n";
                    return sink.write(hello, sizeof hello - 1);
                }
                std::optional<std::string> frame = listener->Next(kKeepAlive);
                if (!frame) {
                    if (!listener->Open())
                        return false;
                    frame = ": still here\n\n"; // finds a page that went away
                }
                return sink.write(frame->data(), frame->size());
            },
            [this, listener](bool) {
                events.Forget(listener);
                --listeners;
            });
    }
};

WebServer::WebServer(EngineQueue& engine, DockerPage& page, EventHub& events, std::string token)
    : routes_(std::make_unique<Routes>(engine, page, events, std::move(token))) {
    Routes& r = *routes_;
    httplib::Server& server = r.server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    server.set_payload_max_length(kMostBody);
    // Small answers on a kept-alive connection must not wait for the page's delayed ACK.
    server.set_tcp_nodelay(true);
    // The library's default shares the port (SO_REUSEPORT): a second server on it would take
    // half of this one's requests. Only a restart's lingering connections may be reused.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_read_timeout(std::chrono::seconds(10));
    server.set_pre_routing_handler(
        [&r](const httplib::Request& req, httplib::Response& res) { return r.Admit(req, res); });
    const auto asset = [](const char* text, const char* type) {
        return [text, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, type);
        };
    };
    server.Get("/", asset(kPageHtml, "text/html; charset=utf-8"));
    server.Get("/app.js", asset(kPageScript, "text/javascript; charset=utf-8"));
    server.Get("/app.css", asset(kPageStyle, "text/css; charset=utf-8"));
    server.Get("/api/state",
               [&r](const httplib::Request& req, httplib::Response& res) { r.State(req, res); });
    server.Get("/api/icon",
               [&r](const httplib::Request& req, httplib::Response& res) { r.Icon(req, res); });
    server.Get("/api/events",
               [&r](const httplib::Request&, httplib::Response& res) { r.Events(res); });
    server.Post("/api/action",
                [&r](const httplib::Request& req, httplib::Response& res) { r.Action(req, res); });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Refuse(res, 500, "the request failed");
        });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty())
                return HandlerResponse::Unhandled;
            if (res.status == 413)
                Refuse(res, 400, "the body is over 64 KB");
            else if (res.status == 404)
                Refuse(res, 404, "no such page");
            else
                Refuse(res, res.status, "the request was refused");
            return HandlerResponse::Handled;
        }));
}

WebServer::~WebServer() = default;

int WebServer::Bind(int port) {
    Routes& r = *routes_;
    r.port = port == 0 ? r.server.bind_to_any_port("127.0.0.1")
                       : (r.server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (r.port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    return r.port;
}

void WebServer::Listen() {
    Routes& r = *routes_;
    r.listening = true;
    if (!r.stopping)
        r.server.listen_after_bind();
    r.listening = false;
}

void WebServer::Stop() {
    Routes& r = *routes_;
    r.stopping = true;
    r.events.Close();
    // The library's stop does nothing until its loop runs: wait for the loop, or for its end.
    while (r.listening && !r.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    r.server.stop();
}

} // namespace opdock

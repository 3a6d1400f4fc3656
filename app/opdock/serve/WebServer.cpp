#include "app/opdock/serve/WebServer.h"

#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/serve/EmbeddedPage.h"
#include "app/opdock/serve/EngineQueue.h"
#include "app/opdock/serve/EventHub.h"
#include "app/opdock/serve/EventStream.h"
#include "app/opdock/serve/Exchange.h"
#include "app/opdock/serve/HeaderDeadlines.h"
#include "app/opdock/serve/Suspensions.h"
#include "app/opdock/session/Session.h"

#include <microhttpd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

namespace opdock {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A connection's request line and headers must fit in this; more is refused (431) and the
// connection closed, before any token is looked at.
constexpr std::size_t kConnectionMemory = 32 * 1024;
// Connections past this are closed as they come: far more than pages open, and well within the
// descriptors a process may have.
constexpr unsigned kMostConnections = 512;
// A connection that sends nothing for this long is closed, in a request or between two.
constexpr unsigned kIdleSeconds = 10;
// A body a little over the limit is read and dropped before it is refused, so that the client,
// still sending it, hears why; one declared longer is refused at once and one that goes on
// longer is cut off, the connection closed.
constexpr std::uint64_t kMostDiscarded = 1024 * 1024;
// A request's headers come whole within this time of the connection or of the last answer, and
// its body within this time of its headers, or the connection is closed.
constexpr auto kHeaderTime = std::chrono::seconds(10);
constexpr auto kBodyTime = std::chrono::seconds(10);
// How often connections late with their headers are looked for.
constexpr auto kWatch = std::chrono::seconds(1);
// Each event stream hears at least this often, which finds pages that went away.
constexpr auto kKeepAlive = std::chrono::seconds(15);
// How long a stop lets the answers already given go out before it closes every connection.
constexpr auto kGrace = std::chrono::milliseconds(500);
// Event streams last as long as their pages; more pages than this get 503.
constexpr int kMostListeners = 8;

std::string Dump(const json& value) {
    // Texts from a drawing are outside input: a byte that is no UTF-8 is replaced, never thrown.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

Reply Refusal(int status, const std::string& why) {
    return {status, Dump(json{{"error", why}})};
}

Reply Stopping() {
    return Refusal(503, "the server is stopping");
}

/// Also the answer outside the prefix: that the token was right is not told.
Reply NoToken() {
    return Refusal(403, "no valid token: open the address opdock printed");
}

/// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameToken(std::string_view given, const std::string& token) {
    if (given.size() != token.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ token[i]);
    return difference == 0;
}

/// What follows `/s/SECRET/` in url (empty for the page itself), or nothing when url is not under
/// it. The secret is compared as the token is.
std::optional<std::string_view> UnderPrefix(std::string_view url, const std::string& secret) {
    constexpr std::string_view kStart = "/s/";
    if (!url.starts_with(kStart))
        return std::nullopt;
    url.remove_prefix(kStart.size());
    const std::size_t slash = url.find('/');
    if (slash == std::string_view::npos || !SameToken(url.substr(0, slash), secret))
        return std::nullopt;
    return url.substr(slash + 1);
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; std::getline(in, word, ',');)
        if (!word.empty())
            words.push_back(word);
    return words;
}

/// A value the request carries (header, cookie or query argument), empty when it has none. Whole:
/// a query argument may hold an encoded NUL, and what follows it is still part of the value.
std::string ValueOf(MHD_Connection* connection, MHD_ValueKind kind, const char* name) {
    const char* value = nullptr;
    std::size_t size = 0;
    if (MHD_lookup_connection_value_n(connection, kind, name, std::strlen(name), &value, &size) !=
            MHD_YES ||
        !value)
        return "";
    return std::string(value, size);
}

bool Has(MHD_Connection* connection, MHD_ValueKind kind, const char* name) {
    return MHD_lookup_connection_value(connection, kind, name) != nullptr;
}

/// How many headers of that name the request has.
int HeaderCount(MHD_Connection* connection, const char* name) {
    struct Count {
        const char* name;
        int count = 0;
    } count{name};
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* key, const char*) {
            auto& c = *static_cast<Count*>(cls);
            if (strcasecmp(key, c.name) == 0)
                ++c.count;
            return MHD_YES;
        },
        &count);
    return count.count;
}

void AddHeaders(MHD_Response* response, const char* type) {
    MHD_add_response_header(response, "Cache-Control", "no-store");
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
    MHD_add_response_header(response, "X-Frame-Options", "DENY");
    MHD_add_response_header(response, "Content-Security-Policy",
                            "default-src 'self'; img-src 'self' data:; style-src 'self'; "
                            "script-src 'self'; connect-src 'self'; frame-ancestors 'none'; "
                            "base-uri 'none'; form-action 'none'");
    if (type)
        MHD_add_response_header(response, "Content-Type", type);
}

/// Queues response with the headers every answer has, and lets go of it.
MHD_Result Queue(MHD_Connection* connection, int status, MHD_Response* response, const char* type) {
    if (!response)
        return MHD_NO; // no memory: the library closes the connection
    AddHeaders(response, type);
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result Send(MHD_Connection* connection, const Reply& reply) {
    return Queue(connection, reply.status,
                 MHD_create_response_from_buffer(reply.body.size(),
                                                 const_cast<char*>(reply.body.data()),
                                                 MHD_RESPMEM_MUST_COPY),
                 reply.type);
}

MHD_Result SendAsset(MHD_Connection* connection, const char* text, const char* type) {
    return Queue(connection, 200,
                 MHD_create_response_from_buffer(std::strlen(text), const_cast<char*>(text),
                                                 MHD_RESPMEM_PERSISTENT),
                 type);
}

/// Carries the work out and words what it threw, so nothing is thrown on the engine thread.
Reply Carry(const std::function<Reply()>& work) {
    try {
        return work();
    } catch (const BadRequest& error) {
        return Refusal(400, ShortenEchoedWords(error.what()));
    } catch (const std::exception& error) {
        // The session refused it (an unknown object, a row that is not there).
        return Refusal(422, ShortenEchoedWords(error.what()));
    } catch (...) {
        return Refusal(500, "the request failed");
    }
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
    const std::string token;
    // Browsers send a cookie to every port of the host it was set by, but only to the paths its
    // Path covers: everything is served under a prefix no other server on the machine knows, and
    // the cookie is confined to it.
    const std::string secret = MakeToken();
    const std::string prefix = "/s/" + secret + "/";
    int port = 0;
    // Cookies are kept per host, never per port: each server's cookie has a name of its own, or
    // a second server would replace the first one's.
    std::string cookie;
    MHD_Daemon* daemon = nullptr;
    std::atomic<int> listeners{0};
    HeaderDeadlines deadlines{kHeaderTime};

    const std::shared_ptr<Suspensions> suspensions = std::make_shared<Suspensions>();

    std::mutex mutex;
    bool stopping = false;
    // The requests the library has begun and not ended, for a stop to answer.
    std::vector<std::shared_ptr<Exchange>> live;

    Routes(EngineQueue& e, DockerPage& p, EventHub& h, std::string t)
        : engine(e), page(p), events(h), token(std::move(t)) {}

    bool KnownHost(std::string_view host) const {
        const std::string suffix = ":" + std::to_string(port);
        return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
    }

    /// An Origin of this server, or none (a request not made by a page).
    bool SameOrigin(MHD_Connection* connection) const {
        if (!Has(connection, MHD_HEADER_KIND, "Origin"))
            return ValueOf(connection, MHD_HEADER_KIND, "Sec-Fetch-Site") != "cross-site";
        const std::string origin = ValueOf(connection, MHD_HEADER_KIND, "Origin");
        return origin.starts_with("http://") && KnownHost(std::string_view(origin).substr(7));
    }

    static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url,
                                const char* method, const char*, const char* data,
                                std::size_t* size, void** state) {
        return static_cast<Routes*>(cls)->Handle(connection, url, method, data, size, state);
    }

    MHD_Result Handle(MHD_Connection* connection, const char* url, const char* method,
                      const char* data, std::size_t* size, void** state) {
        if (!*state) {
            // The headers are in: the first call of a request.
            deadlines.HeadersIn(connection);
            const std::optional<std::string_view> route = UnderPrefix(url, secret);
            const bool action =
                std::strcmp(method, MHD_HTTP_METHOD_POST) == 0 && route == "api/action";
            auto exchange = std::make_shared<Exchange>(connection, suspensions, action);
            *state = new std::shared_ptr<Exchange>(exchange);
            bool stopped = false;
            {
                std::lock_guard lock(mutex);
                stopped = stopping;
                live.push_back(exchange);
            }
            if (stopped)
                return Send(connection, Stopping());
            return Begin(connection, url, route, method, exchange);
        }
        const std::shared_ptr<Exchange>& exchange =
            *static_cast<std::shared_ptr<Exchange>*>(*state);
        if (*size != 0) {
            // The library answers only once a body is in: a body past the limit is refused and
            // the rest of it read and dropped, so the client still sending it hears why. One
            // far past the limit, or too slow, closes the connection; the rest is never read.
            exchange->received += *size;
            if (exchange->received > kMostDiscarded || Clock::now() - exchange->begun > kBodyTime)
                return MHD_NO;
            if (!exchange->Answered()) {
                if (exchange->received > kMostBody) {
                    exchange->Answer(Refusal(400, "the body is over 64 KB"));
                    std::string().swap(exchange->body);
                } else {
                    exchange->body.append(data, *size);
                }
            }
            *size = 0;
            return MHD_YES;
        }
        if (exchange->receiving) {
            exchange->receiving = false;
            if (!exchange->Answered())
                return Act(connection, exchange);
        }
        if (const std::optional<Reply> reply = exchange->Answered())
            return Send(connection, *reply);
        exchange->AwaitAnswer();
        return MHD_YES;
    }

    static void OnEnded(void* cls, MHD_Connection* connection, void** state,
                        MHD_RequestTerminationCode) {
        auto& self = *static_cast<Routes*>(cls);
        self.deadlines.RequestEnded(connection);
        auto* exchange = static_cast<std::shared_ptr<Exchange>*>(*state);
        if (!exchange)
            return;
        {
            std::lock_guard lock(self.mutex);
            std::erase(self.live, *exchange);
        }
        delete exchange;
        *state = nullptr;
    }

    static void OnConnection(void* cls, MHD_Connection* connection, void**,
                             MHD_ConnectionNotificationCode code) {
        auto& self = *static_cast<Routes*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            self.deadlines.Closed(connection);
        } else if (const MHD_ConnectionInfo* info =
                       MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
            self.deadlines.Opened(connection, info->connect_fd);
        }
    }

    /// Host, token and prefix first, for every request; the first visit (`GET /?token=`) trades
    /// the address's token for the cookie, drops it from the address and leads under the prefix,
    /// the only place the page is served.
    MHD_Result Begin(MHD_Connection* connection, std::string_view url,
                     std::optional<std::string_view> route, std::string_view method,
                     const std::shared_ptr<Exchange>& exchange) {
        if (HeaderCount(connection, "Host") != 1 ||
            !KnownHost(ValueOf(connection, MHD_HEADER_KIND, "Host")))
            return Send(connection, Refusal(403, "this server answers only to 127.0.0.1:" +
                                                     std::to_string(port)));
        const bool get = method == MHD_HTTP_METHOD_GET || method == MHD_HTTP_METHOD_HEAD;
        if (get && url == "/" &&
            SameToken(ValueOf(connection, MHD_GET_ARGUMENT_KIND, "token"), token))
            return Redirect(connection);
        // After the first visit the token comes in the cookie, and nothing is served outside the
        // prefix: a browser sends the cookie nowhere else.
        if (!route || !SameToken(ValueOf(connection, MHD_COOKIE_KIND, cookie.c_str()), token))
            return Send(connection, NoToken());
        if (get)
            if (const PageAsset* asset = FindPageAsset(*route))
                return SendAsset(connection, asset->text, asset->type);
        if (get && route == "api/state")
            return State(connection, exchange);
        if (get && route == "api/icon")
            return Icon(connection, exchange);
        if (get && route == "api/events")
            return Events(connection);
        if (exchange->receiving)
            return Receive(connection, *exchange);
        return Send(connection, Refusal(404, "no such page"));
    }

    MHD_Result Redirect(MHD_Connection* connection) {
        MHD_Response* response =
            MHD_create_response_from_buffer(0, const_cast<char*>(""), MHD_RESPMEM_PERSISTENT);
        if (response) {
            MHD_add_response_header(response, "Location", prefix.c_str());
            MHD_add_response_header(
                response, "Set-Cookie",
                (cookie + "=" + token + "; HttpOnly; SameSite=Strict; Path=" + prefix).c_str());
        }
        return Queue(connection, 303, response, nullptr);
    }

    /// The checks an action passes before its body is read.
    MHD_Result Receive(MHD_Connection* connection, Exchange& exchange) {
        if (!SameOrigin(connection))
            return Send(connection, Refusal(403, "actions come only from this server's page"));
        if (!ValueOf(connection, MHD_HEADER_KIND, "Content-Type").starts_with("application/json"))
            return Send(connection,
                        Refusal(400, "an action is a JSON body (Content-Type: application/json)"));
        // The library has checked that a length is a number; a chunked body is counted as it
        // comes.
        const std::string length = ValueOf(connection, MHD_HEADER_KIND, "Content-Length");
        std::uint64_t declared = 0;
        std::from_chars(length.data(), length.data() + length.size(), declared);
        if (declared > kMostDiscarded)
            return Send(connection, Refusal(400, "the body is over 64 KB"));
        if (declared > kMostBody)
            exchange.Answer(Refusal(400, "the body is over 64 KB"));
        return MHD_YES;
    }

    MHD_Result Act(MHD_Connection* connection, const std::shared_ptr<Exchange>& exchange) {
        json action = json::parse(exchange->body, nullptr, false);
        if (action.is_discarded())
            return Send(connection, Refusal(400, "the body is not well-formed JSON"));
        return ToEngine(exchange, [this, action = std::move(action)] {
            return Reply{200, Dump(page.Act(action))};
        });
    }

    MHD_Result State(MHD_Connection* connection, const std::shared_ptr<Exchange>& exchange) {
        return ToEngine(exchange, [this, parts = SplitCommas(
                                             ValueOf(connection, MHD_GET_ARGUMENT_KIND, "parts"))] {
            return Reply{200, Dump(page.State(parts))};
        });
    }

    MHD_Result Icon(MHD_Connection* connection, const std::shared_ptr<Exchange>& exchange) {
        int scale = 1;
        const std::string given = ValueOf(connection, MHD_GET_ARGUMENT_KIND, "scale");
        if (!given.empty()) {
            if (given.size() != 1 || given[0] < '1' || given[0] > '4')
                return Send(connection, Refusal(400, "the scale is 1 to 4"));
            scale = given[0] - '0';
        }
        return ToEngine(exchange,
                        [this, scale, source = ValueOf(connection, MHD_GET_ARGUMENT_KIND, "source"),
                         list = ValueOf(connection, MHD_GET_ARGUMENT_KIND, "list"),
                         key = ValueOf(connection, MHD_GET_ARGUMENT_KIND, "key")] {
                            Reply reply = Carry([&] {
                                return Reply{200, page.Icon(source, list, key, scale), "image/png"};
                            });
                            if (reply.status == 400)
                                reply.status = 404; // no such icon
                            return reply;
                        });
    }

    /// Hands the work to the engine thread and sets the connection aside until it answers; a
    /// stop answers it 503 instead.
    MHD_Result ToEngine(const std::shared_ptr<Exchange>& exchange, std::function<Reply()> work) {
        const bool queued =
            engine.Post([exchange, work = std::move(work)] { exchange->Answer(Carry(work)); },
                        [exchange] { exchange->Answer(Stopping()); });
        if (!queued)
            exchange->Answer(Stopping());
        exchange->AwaitAnswer();
        return MHD_YES;
    }

    MHD_Result Events(MHD_Connection* connection) {
        if (++listeners > kMostListeners) {
            --listeners;
            return Send(connection, Refusal(503, "too many pages are listening"));
        }
        const std::shared_ptr<EventHub::Listener> listener = events.Listen();
        MHD_Response* stream = MakeEventStream(connection, suspensions, listener, [this, listener] {
            events.Forget(listener);
            --listeners;
        });
        if (!stream) {
            events.Forget(listener);
            --listeners;
        }
        return Queue(connection, 200, stream, "text/event-stream");
    }

    /// Answers 503 to every request that has no answer yet.
    void AnswerEveryone() {
        std::vector<std::shared_ptr<Exchange>> waiting;
        {
            std::lock_guard lock(mutex);
            waiting = live;
        }
        for (const auto& exchange : waiting)
            exchange->Answer(Stopping());
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        events.Close();
        AnswerEveryone();
        suspensions->Nudge();
    }

    bool HasStopped() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    bool Idle() {
        std::lock_guard lock(mutex);
        return live.empty();
    }

    /// The library's loop, on this one thread: connections, the answers and events that wake
    /// them, late headers, keep-alive comments. After a stop no connection is taken any more and
    /// the answers given go out for a moment at most; then every connection is closed.
    void Serve() {
        const int polled = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd;
        auto cut = Clock::now() + kWatch, ping = Clock::now() + kKeepAlive;
        std::optional<Clock::time_point> closing; // by when, once stopping
        MHD_socket listening = MHD_INVALID_SOCKET;
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (!closing && HasStopped()) {
                // Quiesced, the listening socket is ours again, to close once the library is
                // done; otherwise the library closes it.
                listening = MHD_quiesce_daemon(daemon);
                closing = now + kGrace;
            }
            if (closing && (now >= *closing || Idle()))
                break;
            Clock::time_point next = std::min(cut, ping);
            if (closing)
                next = std::min(next, *closing);
            MHD_UNSIGNED_LONG_LONG most = 0;
            if (MHD_get_timeout(daemon, &most) == MHD_YES)
                next = std::min(next, now + std::chrono::milliseconds(std::min<decltype(most)>(
                                                most, kIdleSeconds * 1000)));
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
            pollfd ready[] = {{polled, POLLIN, 0}, {suspensions->WakeFd(), POLLIN, 0}};
            ::poll(ready, 2, static_cast<int>(std::max<std::int64_t>(0, wait.count())));
            suspensions->ResumeWoken();
            MHD_run(daemon);
            if (Clock::now() >= cut) {
                deadlines.Cut();
                cut = Clock::now() + kWatch;
            }
            if (Clock::now() >= ping) {
                events.Ping();
                ping = Clock::now() + kKeepAlive;
            }
        }
        Close(listening);
    }

    /// Closes every connection and the library, which may not stop with one set aside: those
    /// still set aside are resumed and run once more, to their answer (503) or their stream's
    /// end.
    void Close(MHD_socket listening = MHD_INVALID_SOCKET) {
        if (!daemon)
            return;
        if (suspensions->ResumeAll())
            MHD_run(daemon);
        MHD_stop_daemon(daemon);
        daemon = nullptr;
        if (listening != MHD_INVALID_SOCKET)
            ::close(listening);
    }
};

WebServer::WebServer(EngineQueue& engine, DockerPage& page, EventHub& events, std::string token)
    : routes_(std::make_unique<Routes>(engine, page, events, std::move(token))) {}

WebServer::~WebServer() {
    // Without Listen the library's loop never ran: nothing is set aside.
    routes_->Close();
}

int WebServer::Bind(int port) {
    Routes& r = *routes_;
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const auto fail = [&](const char* what) {
        const std::string why = std::strerror(errno);
        if (listening >= 0)
            ::close(listening);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + " (" +
                                 what + ": " + why + ")");
    };
    if (listening < 0)
        fail("no socket");
    // Only a restart's lingering connections may share the port; a second server on it, never
    // (no SO_REUSEPORT).
    int yes = 1;
    ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), size) != 0)
        fail("bind");
    if (::listen(listening, SOMAXCONN) != 0)
        fail("listen");
    if (::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        fail("no address");
    r.port = ntohs(address.sin_port);
    r.cookie = "opdock_token_" + std::to_string(r.port);

    // Listen's thread polls every connection and alone calls the library; a request waiting for
    // the engine, or an event stream with nothing to send, is set aside and holds no thread.
    r.daemon = MHD_start_daemon(
        MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Routes::OnRequest, &r,
        MHD_OPTION_LISTEN_SOCKET, listening, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_CONNECTION_LIMIT, kMostConnections, MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
        MHD_OPTION_NOTIFY_COMPLETED, &Routes::OnEnded, &r, MHD_OPTION_NOTIFY_CONNECTION,
        &Routes::OnConnection, &r, MHD_OPTION_END);
    if (!r.daemon)
        fail("the HTTP library did not start"); // the socket is still ours then
    return r.port;
}

void WebServer::Listen() {
    if (routes_->daemon)
        routes_->Serve();
}

void WebServer::Stop() {
    routes_->Stop();
}

} // namespace opdock

// The page's HTTP server, spoken to as a browser (or anything else on this machine) would: what it
// refuses changes nothing, and every request reaches the docker through the engine's one thread.
#include "PageServerFixture.h"
#include "RawConnection.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using nlohmann::json;

using e2e_test::PageServer;

// The first visit leads under a prefix of the run's own, and the cookie's Path is that prefix: a
// browser sends it to no other server on this machine, whatever its port.
TEST_F(PageServer, TheTokenTurnsIntoAStrictCookieConfinedToThePrefix) {
    auto client = Client();
    auto first = client.Get(("/?token=" + token).c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 303);
    EXPECT_EQ(first->get_header_value("Location"), prefix);
    EXPECT_TRUE(std::regex_match(prefix, std::regex("/s/[0-9a-f]{32}/"))) << prefix;
    EXPECT_EQ(prefix.find(token), std::string::npos);
    const std::string cookie = first->get_header_value("Set-Cookie");
    EXPECT_TRUE(cookie.starts_with(Cookie() + ";")) << cookie;
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
    std::smatch path;
    ASSERT_TRUE(std::regex_search(cookie, path, std::regex("; *Path=([^;]*)"))) << cookie;
    EXPECT_EQ(path[1], prefix) << cookie;

    auto page = client.Get(At(""), WithCookie());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<html"), std::string::npos);
    for (const char* asset : {"app.js", "app.css"}) {
        auto res = client.Get(At(asset), WithCookie());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << asset;
    }
}

// Each request the server must refuse, with the status it must answer; none changes anything.
TEST_F(PageServer, RefusedRequestsChangeNothing) {
    const json before = State();
    const std::string select = R"({"action":"select","ids":["glow"]})";
    struct Case {
        const char* what;
        int status;
        std::function<httplib::Result()> send;
    };
    const std::vector<Case> cases = {
        {"no token", 403,
         [&] { return Client().Post(At("api/action"), select, "application/json"); }},
        {"a wrong token", 403,
         [&] {
             return Client().Post(
                 At("api/action"),
                 {{"Cookie", "opdock_token_" + std::to_string(port) + "=" + std::string(32, 'a')}},
                 select, "application/json");
         }},
        {"a foreign Host", 403,
         [&] {
             return Post(select, {{"Host", "evil.example:" + std::to_string(port)}});
         }},
        {"localhost on another port", 403,
         [&] {
             return Post(select, {{"Host", "localhost:" + std::to_string(port + 1)}});
         }},
        {"a foreign Origin", 403,
         [&] {
             return Post(select, {{"Origin", "http://evil.example"}});
         }},
        {"a cross-site fetch", 403,
         [&] {
             return Post(select, {{"Sec-Fetch-Site", "cross-site"}});
         }},
        {"a form post", 400, [&] { return Post(select, {}, "text/plain"); }},
        {"malformed JSON", 400, [&] { return Post(R"({"action":"sel)"); }},
        {"a body over 64 KB", 400,
         [&] { return Post(R"({"action":"select","ids":[")" + std::string(70000, 'x') + "\"]}"); }},
        {"an unknown action", 400, [&] { return Post(R"({"action":"shell","line":"rm -rf /"})"); }},
        {"a wrong type", 400, [&] { return Post(R"({"action":"click","row":"0"})"); }},
        {"an unknown object", 422, [&] { return Post(R"({"action":"select","ids":["nope"]})"); }},
        {"an unknown part", 400,
         [&] { return Client().Get(At("api/state?parts=secrets"), WithCookie()); }},
        {"a GET of an action", 404, [&] { return Client().Get(At("api/action"), WithCookie()); }},
        {"an unknown page", 404, [&] { return Client().Get(At("secrets"), WithCookie()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = c.send();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        const json error = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(error.is_object()) << res->body;
        EXPECT_TRUE(error.contains("error")) << res->body;
        EXPECT_EQ(res->body.find('\n'), std::string::npos);
    }
    EXPECT_EQ(State(), before);

    // The same server still does what it is asked.
    auto res = Post(select, {{"Origin", "http://" + Host()}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_NE(State(), before);
}

// An error answer echoes what it was given whole, with its controls written out: a NUL ends
// nothing, and a bidirectional override reorders nothing where the answer is shown.
TEST_F(PageServer, ErrorAnswersEchoWordsWithTheirControlsWrittenOut) {
    struct Case {
        const char* what;
        std::function<httplib::Result()> send;
        int status;
        std::string error;
    };
    const auto icon = [this](const std::string& key) {
        return Client().Get(At("api/icon?source=ObjectPropertiesDS&list=ColorImages&key=" + key),
                            WithCookie());
    };
    const std::vector<Case> cases = {
        {"an object id with a NUL",
         [&] { return Post(R"({"action":"select","ids":["box\u0000x"]})"); }, 422,
         "unknown object id 'box\\x00x'; did you mean 'box'?"},
        {"an object id with an override",
         [&] { return Post(R"({"action":"select","ids":["\u202egnp.exe"]})"); }, 422,
         "unknown object id '\\u202egnp.exe'"},
        {"a tool name with a NUL",
         [&] { return Post(R"({"action":"tool","name":"pen\u0000\u2067x"})"); }, 422,
         "unknown tool 'pen\\x00\\u2067x'"},
        {"an icon key with a NUL", [&] { return icon("Sk%00y"); }, 404,
         "ObjectPropertiesDS.ColorImages has no image 'Sk\\x00y'"},
        {"an icon key with an isolate and a mark", [&] { return icon("%E2%81%A6Sky%E2%80%8F"); },
         404, "ObjectPropertiesDS.ColorImages has no image '\\u2066Sky\\u200f'"},
        {"a property name with a NUL",
         [&] {
             return Post(R"({"action":"set","source":"InternetPropertiesDS",)"
                         R"("property":"Anchor\u0000Name","value":"x"})");
         },
         422, "InternetPropertiesDS.Anchor\\x00Name cannot be written"},
        {"a command name with a NUL",
         [&] {
             return Post(R"({"action":"run","source":"InternetPropertiesDS",)"
                         R"("command":"OnBehaviour\u0000Selected"})");
         },
         422,
         "InternetPropertiesDS has no property 'OnBehaviour\\x00Selected'; did you mean "
         "'OnBehaviourSelected'?"},
        {"a key name with an escape",
         [&] { return Post(R"({"action":"key","key":"Del\u001b[2J"})"); }, 400,
         "no key 'Del\\x1b[2J' for the effects list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = c.send();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        const json answer = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << res->body;
        EXPECT_EQ(answer.value("error", ""), c.error);
    }
}

// Texts one character off the secret given: the last character changed, one longer, one shorter.
std::vector<std::pair<const char*, std::string>> NearTo(const std::string& secret) {
    std::string lastChanged = secret;
    lastChanged.back() = lastChanged.back() == '0' ? '1' : '0';
    return {
        {"the last character changed", lastChanged},
        {"one character longer", secret + "0"},
        {"one character shorter", secret.substr(0, secret.size() - 1)},
    };
}

// A token is the run's token exactly: one differing in its last character, or one character longer
// or shorter, opens nothing, whether it comes in the cookie or in the address.
TEST_F(PageServer, ANearTokenIsRefused) {
    const std::string cookieName = "opdock_token_" + std::to_string(port);
    for (const auto& [what, near] : NearTo(token)) {
        SCOPED_TRACE(what);
        auto client = Client();
        auto byCookie = client.Get(At("api/state"), {{"Cookie", cookieName + "=" + near}});
        ASSERT_TRUE(byCookie);
        EXPECT_EQ(byCookie->status, 403);
        auto byAddress = client.Get(("/?token=" + near).c_str());
        ASSERT_TRUE(byAddress);
        EXPECT_EQ(byAddress->status, 403);
        EXPECT_FALSE(byAddress->has_header("Set-Cookie"));
    }
}

// The cookie opens only what lies under the prefix: one sent anywhere else, as a browser never
// sends it, opens nothing, and a prefix one character off the run's is anywhere else. Nothing
// changes; the same cookie under the prefix still does what it is asked.
TEST_F(PageServer, TheCookieOpensNothingOutsideThePrefix) {
    const json before = State();
    const std::string secret = prefix.substr(3, prefix.size() - 4);
    std::vector<std::pair<std::string, std::string>> places = {
        {"the top", "/"},
        {"the prefix without its last slash", prefix.substr(0, prefix.size() - 1)},
        {"the prefix without the secret", "/s/"},
        {"an empty secret", "/s//"},
        {"the prefix under another folder", "/x" + prefix},
        {"the token as the secret", "/s/" + token + "/"},
    };
    for (const auto& [what, near] : NearTo(secret))
        places.emplace_back(std::string("the secret with ") + what, "/s/" + near + "/");
    const httplib::Headers page = WithCookie({{"Origin", "http://" + Host()}});
    const std::string select = R"({"action":"select","ids":["glow"]})";
    for (const auto& [what, place] : places) {
        SCOPED_TRACE(what + ": " + place);
        std::vector<std::pair<std::string, httplib::Result>> answers;
        for (const char* route : {"", "app.js", "api/state", "api/events"})
            answers.emplace_back(place + route, Client().Get(place + route, page));
        answers.emplace_back("POST " + place + "api/action",
                             Client().Post(place + "api/action", page, select, "application/json"));
        for (const auto& [request, res] : answers) {
            SCOPED_TRACE(request);
            EXPECT_TRUE(res); // an event stream opened does not answer
            if (!res)
                continue;
            EXPECT_EQ(res->status, 403);
            EXPECT_TRUE(json::parse(res->body, nullptr, false).contains("error")) << res->body;
        }
    }
    EXPECT_EQ(State(), before);
    auto res = Post(select, {{"Origin", "http://" + Host()}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
}

// The token in the address makes the first visit and nothing else: without the cookie it opens
// nothing under the prefix or anywhere else, so the printed address is good for one thing only.
TEST_F(PageServer, TheAddressTokenOpensOnlyTheFirstVisit) {
    const json before = State();
    const std::string withToken = "token=" + token;
    const httplib::Headers page = {{"Origin", "http://" + Host()}};
    const std::string select = R"({"action":"select","ids":["glow"]})";
    struct Case {
        const char* what;
        std::function<httplib::Result()> send;
    };
    const std::vector<Case> cases = {
        {"the page", [&] { return Client().Get(At("?" + withToken)); }},
        {"the script", [&] { return Client().Get(At("app.js?" + withToken)); }},
        {"the view", [&] { return Client().Get(At("api/state?" + withToken)); }},
        {"an action",
         [&] {
             return Client().Post(At("api/action?" + withToken), page, select, "application/json");
         }},
        {"the view outside the prefix", [&] { return Client().Get("/api/state?" + withToken); }},
        {"a POST of the first visit",
         [&] { return Client().Post("/?" + withToken, page, select, "application/json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = c.send();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403);
        EXPECT_TRUE(json::parse(res->body, nullptr, false).contains("error")) << res->body;
        EXPECT_FALSE(res->has_header("Set-Cookie"));
    }
    EXPECT_EQ(State(), before);
}

// The 64 KB limit is on the body's bytes: exactly 64 KB reaches the session (which refuses the
// unknown object), one byte more is refused before it is read as JSON.
TEST_F(PageServer, TheBodyLimitIsExactly64KB) {
    const std::string head = R"({"action":"select","ids":[")", tail = R"("]})";
    const auto bodyOf = [&](std::size_t size) {
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    };
    struct Case {
        std::size_t size;
        int status;
    };
    for (const Case c :
         {Case{opdock::WebServer::kMostBody, 422}, Case{opdock::WebServer::kMostBody + 1, 400}}) {
        SCOPED_TRACE(c.size);
        auto res = Post(bodyOf(c.size), {{"Origin", "http://" + Host()}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        EXPECT_TRUE(json::parse(res->body).contains("error"));
    }
}

// Two servers on two ports, visited by one browser: cookies do not tell ports apart, so each
// server's cookie must keep its own name or the second would replace the first's, and its own
// Path, or each server would be sent the other's token.
TEST_F(PageServer, TwoServersKeepWorkingInOneCookieJar) {
    // The other server hands its requests to the same engine thread.
    const std::string otherToken = opdock::MakeToken();
    opdock::WebServer other{engine, page, events, otherToken};
    const int otherPort = other.Bind(0);
    std::thread otherHttp([&] { other.Listen(); });

    // The jar holds one value and path per name, for every port of 127.0.0.1, as a browser's
    // does; a request carries the cookies whose path its own begins with.
    struct Kept {
        std::string value, path;
    };
    std::map<std::string, Kept> jar;
    std::map<int, std::string> prefixes;
    const auto visit = [&](int to, const std::string& withToken) {
        httplib::Client client("127.0.0.1", to);
        auto res = client.Get(("/?token=" + withToken).c_str());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 303);
        prefixes[to] = res->get_header_value("Location");
        const std::string cookie = res->get_header_value("Set-Cookie");
        const std::size_t equals = cookie.find('='), end = cookie.find(';');
        ASSERT_NE(equals, std::string::npos);
        std::smatch path;
        ASSERT_TRUE(std::regex_search(cookie, path, std::regex("; *Path=([^;]*)"))) << cookie;
        jar[cookie.substr(0, equals)] = {cookie.substr(equals + 1, end - equals - 1), path[1]};
    };
    visit(port, token);
    visit(otherPort, otherToken);
    EXPECT_NE(prefixes[port], prefixes[otherPort]);
    const auto cookiesFor = [&jar](const std::string& path) {
        std::string cookies;
        for (const auto& [name, kept] : jar)
            if (path.starts_with(kept.path))
                cookies += (cookies.empty() ? "" : "; ") + name + "=" + kept.value;
        return cookies;
    };

    for (const auto& [to, withToken] : {std::pair{port, token}, std::pair{otherPort, otherToken}}) {
        SCOPED_TRACE(to);
        const std::string path = prefixes[to] + "api/state?parts=undo";
        const std::string cookies = cookiesFor(path);
        // Its own cookie and nothing else: the other server's token never reaches it.
        EXPECT_EQ(cookies, "opdock_token_" + std::to_string(to) + "=" + withToken);
        httplib::Client client("127.0.0.1", to);
        client.set_read_timeout(std::chrono::seconds(10));
        auto res = client.Get(path, {{"Cookie", cookies}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
    }
    other.Stop();
    otherHttp.join();
}

// More pages than the cap get 503 for the event stream; the streams open keep theirs.
TEST_F(PageServer, EventStreamsAreCapped) {
    std::vector<std::unique_ptr<e2e_test::RawConnection>> streams;
    const std::string request = "GET " + At("api/events") + " HTTP/1.1\r\nHost: " + Host() +
                                "\r\nCookie: " + Cookie() + "\r\n\r\n";
    for (int i = 0; i < 8; ++i) {
        streams.push_back(std::make_unique<e2e_test::RawConnection>(port));
        ASSERT_TRUE(streams.back()->Send(request));
    }
    // Each of the eight hears the stream begin before the ninth asks.
    for (auto& stream : streams) {
        const std::string heard = stream->ReadUntil(": listening");
        EXPECT_NE(heard.find("text/event-stream"), std::string::npos) << heard;
    }
    auto client = Client();
    auto ninth = client.Get(At("api/events"), WithCookie());
    ASSERT_TRUE(ninth);
    EXPECT_EQ(ninth->status, 503);
    EXPECT_TRUE(json::parse(ninth->body).contains("error"));
}

// A port already served is an error, never shared with the server that has it.
TEST_F(PageServer, APortInUseIsRefused) {
    opdock::WebServer second{engine, page, events, opdock::MakeToken()};
    EXPECT_THROW(second.Bind(port), std::runtime_error);
}

// A stop that comes before the listening thread has begun still ends it (SIGTERM at start).
TEST(PageServerStop, BeforeListeningBeganStillEndsListening) {
    opdock::EventHub events;
    e2e_test::PageEngine pageEngine{[](const std::string&, const std::string&) {}};
    opdock::DockerPage& page = pageEngine.page;
    opdock::EngineQueue engine;
    for (int round = 0; round < 20; ++round) {
        opdock::WebServer server{engine, page, events, opdock::MakeToken()};
        server.Bind(0);
        std::thread listening([&server] { server.Listen(); });
        server.Stop();
        listening.join(); // hangs when the stop was lost
    }
}

// A stop while requests wait on a busy engine answers each of them 503 and ends listening, in the
// order opdock stops on SIGTERM: the engine first, then the server.
TEST(PageServerStop, EveryRequestWaitingOnTheEngineIsAnswered) {
    opdock::EventHub events;
    e2e_test::PageEngine pageEngine{[](const std::string&, const std::string&) {}};
    opdock::EngineQueue engine;
    const std::string token = opdock::MakeToken();
    opdock::WebServer server{engine, pageEngine.page, events, token};
    const int port = server.Bind(0);
    std::thread listening([&server] { server.Listen(); });
    std::thread engineThread([&engine] { engine.Run(); });
    const std::string prefix = e2e_test::FirstVisit(port, token);
    EXPECT_FALSE(prefix.empty()); // the requests are refused 403 then

    // The engine is busy with a task of its own until the stop is over.
    std::promise<void> begun, release;
    engine.Post([&] {
        begun.set_value();
        release.get_future().wait();
    });
    begun.get_future().wait();

    constexpr int kWaiting = 4;
    struct Answer {
        int status = 0;
        std::string body;
    };
    std::vector<Answer> answers(kWaiting);
    std::vector<std::thread> clients;
    for (int i = 0; i < kWaiting; ++i)
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(30));
            auto res =
                client.Get(prefix + "api/state",
                           {{"Cookie", "opdock_token_" + std::to_string(port) + "=" + token}});
            if (res)
                answers[i] = {res->status, res->body};
        });
    while (engine.Waiting() < kWaiting)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine.Stop();
    server.Stop();
    listening.join(); // hangs while a request still waits
    for (auto& client : clients)
        client.join();
    release.set_value();
    engineThread.join();
    for (const Answer& answer : answers) {
        EXPECT_EQ(answer.status, 503);
        EXPECT_TRUE(json::parse(answer.body, nullptr, false).contains("error")) << answer.body;
    }
}

TEST_F(PageServer, ChangesArePushedToTheEventStream) {
    std::atomic<bool> heard{false};
    std::string received;
    std::thread listener([&] {
        auto client = Client();
        client.Get(At("api/events"), WithCookie(), [&](const char* data, std::size_t size) {
            received.append(data, size);
            if (received.find("event: changed") != std::string::npos &&
                received.find("\n\n", received.find("event: changed")) != std::string::npos) {
                heard = true;
                return false;
            }
            return true;
        });
    });
    // The stream may not be listening yet: post until it hears.
    for (int attempt = 0; attempt < 100 && !heard; ++attempt) {
        Post(attempt % 2 ? R"({"action":"select","ids":["glow"]})"
                         : R"({"action":"select","ids":["shape"]})");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    listener.join();
    ASSERT_TRUE(heard);
    EXPECT_NE(received.find("event: trace"), std::string::npos);
    EXPECT_NE(received.find(R"("parts":[)"), std::string::npos);
}

// Many clients at once: every request is carried out on the engine thread, one at a time.
TEST_F(PageServer, ConcurrentRequestsAreServedInTurn) {
    std::atomic<int> ok{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 6; ++c)
        clients.emplace_back([&, c] {
            for (int i = 0; i < 10; ++i) {
                auto res = c % 2 ? Post(i % 2 ? R"({"action":"select","ids":["glow"]})"
                                              : R"({"action":"select","ids":["badge"]})")
                                 : Client().Get(At("api/state?parts=docker,effects"), WithCookie());
                if (res && res->status == 200)
                    ++ok;
            }
        });
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(ok, 60);
}

} // namespace

#pragma once

#include "PageFixture.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/serve/EngineQueue.h"
#include "app/opdock/serve/EventHub.h"
#include "app/opdock/serve/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <thread>

namespace e2e_test {

/// The first visit, through the address opdock prints: answers where it leads (the redirect's
/// Location), the prefix the page is served under; empty when it does not redirect.
inline std::string FirstVisit(int port, const std::string& token) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(10));
    auto res = client.Get(("/?token=" + token).c_str());
    if (!res || res->status != 303)
        return "";
    return res->get_header_value("Location");
}

/// The page's HTTP server on a free port with its engine thread, over the sample drawing; the
/// requests are made by another HTTP implementation, as a browser would make them.
struct PageServer : ::testing::Test {
    opdock::EventHub events;
    PageEngine pageEngine{
        [this](const std::string& event, const std::string& data) { events.Publish(event, data); }};
    opdock::DockerPage& page = pageEngine.page;
    opdock::EngineQueue engine;
    std::string token = opdock::MakeToken();
    opdock::WebServer server{engine, page, events, token};
    int port = 0;
    std::string prefix; // everything is served under it: "/s/SECRET/"
    std::thread engineThread, httpThread;

    PageServer() {
        port = server.Bind(0);
        engineThread = std::thread([this] { engine.Run(); });
        httpThread = std::thread([this] { server.Listen(); });
    }
    void SetUp() override {
        prefix = FirstVisit(port, token);
        ASSERT_TRUE(prefix.starts_with("/s/") && prefix.ends_with("/")) << prefix;
    }
    ~PageServer() override {
        server.Stop();
        engine.Stop();
        httpThread.join();
        engineThread.join();
    }

    httplib::Client Client() {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(std::chrono::seconds(5));
        client.set_read_timeout(std::chrono::seconds(10));
        return client;
    }
    /// The address of one of the page's routes ("api/state"), under the prefix.
    std::string At(const std::string& route) const { return prefix + route; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    /// The token's cookie, named after the port: cookies do not tell ports apart.
    std::string Cookie() const { return "opdock_token_" + std::to_string(port) + "=" + token; }
    httplib::Headers WithCookie(httplib::Headers headers = {}) const {
        headers.emplace("Cookie", Cookie());
        return headers;
    }
    nlohmann::json State() {
        auto client = Client();
        auto res = client.Get(At("api/state"), WithCookie());
        EXPECT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        return nlohmann::json::parse(res->body);
    }
    httplib::Result Post(const std::string& body, httplib::Headers headers = {},
                         const char* type = "application/json") {
        auto client = Client();
        return client.Post(At("api/action"), WithCookie(std::move(headers)), body, type);
    }
};

} // namespace e2e_test

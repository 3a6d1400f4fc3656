// What anyone on this machine can send the page's server before (or without) the token: floods of
// headers, bodies too long or lied about, connections left idle or dripped. Each is bounded: it is
// refused without being read whole, and holds nothing a page needs.
#include "PageServerFixture.h"
#include "RawConnection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using e2e_test::BodyOf;
using e2e_test::PageServer;
using e2e_test::RawConnection;
using e2e_test::StatusOf;
using nlohmann::json;

// Far more than any limit the server may have, and sent in pieces the size a flood would use.
constexpr std::size_t kFlood = 32 * 1024 * 1024;

struct PageServerLimits : PageServer {
    std::string ActionHead(const std::string& more) const {
        return "POST " + At("api/action") + " HTTP/1.1\r\nHost: " + Host() +
               "\r\nCookie: " + Cookie() + "\r\nOrigin: http://" + Host() +
               "\r\nContent-Type: application/json\r\n" + more + "\r\n";
    }
    /// Sends `piece` until `total` bytes went or the server closed the connection; answers
    /// whether all of them went.
    static bool SendAll(RawConnection& connection, const std::string& piece, std::size_t total) {
        for (std::size_t sent = 0; sent < total; sent += piece.size())
            if (!connection.Send(piece))
                return false;
        return true;
    }
    /// The server still serves a page after whatever came before.
    void StillServes() {
        auto res = Client().Get(At("api/state?parts=undo"), WithCookie());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
};

// Headers without end, before any token: cut off at the limit and the connection closed, never
// read (and kept) whole.
TEST_F(PageServerLimits, AHeaderFloodIsRefusedAndClosed) {
    RawConnection flood(port);
    ASSERT_TRUE(flood.Send("GET " + At("api/state") + " HTTP/1.1\r\nHost: " + Host() + "\r\n"));
    std::string piece;
    for (int i = 0; piece.size() < 64 * 1024; ++i)
        piece += "X-Filler-" + std::to_string(i) + ": " + std::string(40, 'a') + "\r\n";
    EXPECT_FALSE(SendAll(flood, piece, kFlood));
    const std::string answer = flood.ReadUntilClosed();
    EXPECT_TRUE(flood.closed);
    if (!answer.empty()) { // the answer may be lost to the reset of the bytes still coming
        EXPECT_EQ(StatusOf(answer), 431) << answer.substr(0, 200);
    }
    StillServes();
}

// A chunked body is held to the same 64 KB as one with a length: one of exactly 64 KB reaches
// the session, one byte more is refused, and one without end is cut off soon after the limit.
TEST_F(PageServerLimits, AChunkedBodyIsHeldToTheLimit) {
    const std::string head = R"({"action":"select","ids":[")", tail = R"("]})";
    const auto chunk = [](const std::string& data) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        return size + data + "\r\n";
    };
    struct Case {
        std::size_t size;
        int status;
    };
    for (const Case c :
         {Case{opdock::WebServer::kMostBody, 422}, Case{opdock::WebServer::kMostBody + 1, 400}}) {
        SCOPED_TRACE(c.size);
        const std::string body = head + std::string(c.size - head.size() - tail.size(), 'x') + tail;
        RawConnection connection(port);
        std::string request = ActionHead("Transfer-Encoding: chunked\r\nConnection: close\r\n");
        for (std::size_t at = 0; at < body.size(); at += 1000)
            request += chunk(body.substr(at, 1000));
        ASSERT_TRUE(connection.Send(request + "0\r\n\r\n"));
        const std::string answer = connection.ReadUntilClosed();
        EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
        EXPECT_TRUE(json::parse(BodyOf(answer), nullptr, false).contains("error"));
    }
    RawConnection endless(port);
    ASSERT_TRUE(endless.Send(ActionHead("Transfer-Encoding: chunked\r\n")));
    ASSERT_TRUE(endless.Send(chunk(head)));
    EXPECT_FALSE(SendAll(endless, chunk(std::string(4096, 'x')), kFlood));
    endless.ReadUntilClosed();
    EXPECT_TRUE(endless.closed);
    StillServes();
}

// A length that is no length is answered at once: the server waits for no body it cannot count.
// A length past what can be counted is "too large" (413), as the HTTP library words it.
TEST_F(PageServerLimits, AContentLengthThatIsNoLengthIsAnsweredAtOnce) {
    struct Case {
        const char* length;
        int status;
    };
    for (const Case c : {Case{"-1", 400}, Case{"12ab", 400}, Case{"18446744073709551616", 413},
                         Case{"99999999999999999999999", 413}}) {
        SCOPED_TRACE(c.length);
        RawConnection connection(port);
        ASSERT_TRUE(
            connection.Send(ActionHead(std::string("Content-Length: ") + c.length + "\r\n")));
        // No body follows and the connection stays open: only the server can end this. The
        // wait is well under the old read timeout, which is what ended it before.
        const std::string answer = connection.ReadUntilClosed(std::chrono::seconds(5));
        EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
        EXPECT_TRUE(connection.closed);
    }
    StillServes();
}

// Connections that send nothing, half a request or a dripped body hold no thread: a page's
// request is answered while all of them are open.
TEST_F(PageServerLimits, IdleAndSlowConnectionsLeaveRoomForAPage) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 64; ++i) {
        held.push_back(std::make_unique<RawConnection>(port));
        if (i % 4 == 1) {
            ASSERT_TRUE(held.back()->Send("GET " + At("api/state") + " HTTP/1.1\r\nHo"));
        } else if (i % 4 == 2) {
            ASSERT_TRUE(held.back()->Send(ActionHead("Content-Length: 100\r\n") + "{\"act"));
        }
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        StillServes();
    }
}

} // namespace

// opdock as `cmake --install` leaves it in a staging folder, run from there away from the build
// tree: it finds its module, its texts and its samples beside itself and does what the build's
// opdock does.
#include "Child.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using install_test::Child;
using install_test::RunToEnd;

const fs::path kStage = OP_STAGE_DIR;
const std::string kInstalled = (kStage / OP_INSTALLED_OPDOCK).string();

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for each test's preferences.
struct Installed : ::testing::Test {
    fs::path scratch = fs::temp_directory_path() /
                       ("installed-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Installed() {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    ~Installed() override { fs::remove_all(scratch); }
    std::string Prefs(const std::string& name) const { return (scratch / name).string(); }
};

TEST_F(Installed, TheDefaultSessionRunsAsTheBuildsDoes) {
    const auto installed = RunToEnd({kInstalled, "--prefs", Prefs("installed.json")});
    EXPECT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.err, "");
    const auto built = RunToEnd({OP_BUILT_OPDOCK, "--prefs", Prefs("built.json")});
    ASSERT_EQ(built.status, 0) << built.err;
    // The texts of the docker and the facts of the sample's images, read from the stage.
    EXPECT_NE(installed.out.find("photo"), std::string::npos) << installed.out;
    EXPECT_EQ(installed.out, built.out);
}

TEST_F(Installed, ItLoadsTheInstalledModule) {
    const auto help = RunToEnd({kInstalled, "--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    const std::string module = (kStage / OP_INSTALLED_MODULE).lexically_normal().string();
    EXPECT_NE(help.out.find("--module TEXT=" + module + "\n"), std::string::npos) << help.out;
    // The session commands are listed only once the module loaded.
    EXPECT_NE(help.out.find("\n  editor add NAME SORT"), std::string::npos) << help.out;
}

// `opdock serve` of the stage, reached as a browser reaches it, shows what the build's shows.
struct Server {
    Child child;
    int port = 0;
    std::string token;
    explicit Server(const std::vector<std::string>& argv) : child(argv) {
        const std::string line = child.ReadLine();
        static const std::regex serving(R"(serving http://127\.0\.0\.1:(\d+)/\?token=(\w+))");
        std::smatch match;
        if (std::regex_match(line, match, serving)) {
            port = std::stoi(match[1]);
            token = match[2];
        } else {
            ADD_FAILURE() << "serve printed: " << line;
        }
    }
    /// A request as a browser sends it after the first visit: with the cookie that visit set, to
    /// a path under the address it was sent on to.
    httplib::Result Get(const std::string& path, bool withCookie = true) const {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(std::chrono::seconds(10));
        client.set_read_timeout(std::chrono::seconds(30));
        httplib::Headers headers;
        if (withCookie)
            headers.emplace("Cookie", cookie);
        return client.Get(path.c_str(), headers);
    }
    /// The first visit, with the printed address's token: keeps what it answers.
    bool Enter() {
        const auto entry = Get("/?token=" + token, false);
        if (!entry || entry->status != 303)
            return false;
        const std::string set = entry->get_header_value("Set-Cookie");
        cookie = set.substr(0, set.find(';'));
        home = entry->get_header_value("Location");
        return !cookie.empty() && home.ends_with('/');
    }
    std::string cookie;
    std::string home;
};

TEST_F(Installed, ServeAnswersThePageAsTheBuildsDoes) {
    Server installed({kInstalled, "serve", "--port", "0", "--prefs", Prefs("installed.json")});
    ASSERT_NE(installed.port, 0);
    ASSERT_TRUE(installed.Enter());
    const auto page = installed.Get(installed.home);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const auto state = installed.Get(installed.home + "api/state");
    ASSERT_TRUE(state);
    ASSERT_EQ(state->status, 200) << state->body;

    Server built({OP_BUILT_OPDOCK, "serve", "--port", "0", "--prefs", Prefs("built.json")});
    ASSERT_NE(built.port, 0);
    ASSERT_TRUE(built.Enter());
    const auto expected = built.Get(built.home + "api/state");
    ASSERT_TRUE(expected);
    EXPECT_EQ(nlohmann::json::parse(state->body), nlohmann::json::parse(expected->body));
    EXPECT_EQ(built.child.Stop(SIGINT), 0);

    // Ctrl-C ends it well.
    EXPECT_EQ(installed.child.Stop(SIGINT), 0);
}

TEST_F(Installed, TheManPageIsOpdocksHelp) {
    const std::string page = Read(kStage / OP_INSTALLED_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << "no " << OP_INSTALLED_MAN_PAGE;
    EXPECT_NE(page.find("\n.TH OPDOCK \"1\""), std::string::npos) << page.substr(0, 200);
    for (const char* part :
         {"\\-\\-keep\\-going", "editor add NAME SORT [CATEGORY]", ".SS \"Serve options:\"",
          "\\fB\\-\\-port\\fR INT", "TEXT=PREFIX/lib/opdock/libObjectProperties.so"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

} // namespace

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs the real opdock through the shell with input (a printf format) on a pipe.
Outcome RunOpdock(const std::string& arguments, const std::string& input) {
    const std::string command =
        "printf '" + input + "' | " OP_OPDOCK_PATH " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, ""};
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Opdock, DefaultSessionRunsAndExitsZero) {
    const auto outcome = RunOpdock("--prefs /dev/null/none.json", "");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

TEST(Opdock, ReadsCommandsFromAPipeWithDashI) {
    const auto outcome =
        RunOpdock("-i --prefs /dev/null/none.json", "get DockerPreferencesDS WidgetVisibility\\n");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("opdock> DockerPreferencesDS.WidgetVisibility = 1"),
              std::string::npos)
        << outcome.output;
}

TEST(Opdock, BadLineExitsOneWithFileAndLine) {
    const auto outcome = RunOpdock("-i --prefs /dev/null/none.json", "\\nnonsense\\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("stdin:2: error: unknown command 'nonsense'"), std::string::npos)
        << outcome.output;
}

TEST(Opdock, BadCommandLineOrModuleExitsTwo) {
    EXPECT_EQ(RunOpdock("--no-such-option", "").status, 2);
    EXPECT_EQ(RunOpdock("--module /nonexistent.so", "").status, 2);
    EXPECT_EQ(RunOpdock("/nonexistent/session.ops", "").status, 2);
}

} // namespace

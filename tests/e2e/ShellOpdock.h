#pragma once

// The real opdock run through the shell, for tests of what a person at a terminal sees.
#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace e2e {

struct ShellOutcome {
    int status;
    std::string output; // standard output and error together
};

/// Runs opdock with these arguments, input (a printf format) on its standard input.
inline ShellOutcome RunOpdockInShell(const std::string& arguments, const std::string& input = "") {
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

} // namespace e2e

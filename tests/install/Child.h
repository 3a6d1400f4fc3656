#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace install_test {

/// What a program printed and how it ended.
struct Finished {
    int status = -1; // the exit status; -1 when it did not exit
    std::string out;
    std::string err;
};

/// Runs the program (argv[0], a path) in folder with standard input empty, to its end.
Finished RunToEnd(const std::vector<std::string>& argv, const std::string& folder = "/");

/// A program left running, its standard output read line by line.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::string& folder = "/");
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    /// Ends it (SIGKILL) if it still runs.
    ~Child();

    /// The next line of its standard output without the newline; empty at its end.
    std::string ReadLine();
    /// Sends the signal and answers its exit status (-1 when it did not exit).
    int Stop(int signal);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

} // namespace install_test

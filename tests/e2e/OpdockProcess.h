#pragma once

// The real opdock as a process of its own, talked to line by line: for tests of several opdock
// runs at once.
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

class OpdockProcess {
public:
    /// Whose rights it runs with: the test's, or those of the user nobody (through setpriv), for
    /// tests of files the test's own user, root, could not be refused.
    enum class As { Self, Nobody };

    /// Starts opdock with these arguments, its standard input and output (with its errors) pipes.
    explicit OpdockProcess(const std::vector<std::string>& arguments, As as = As::Self) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> words;
        if (as == As::Nobody)
            words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        words.push_back(OP_OPDOCK_PATH);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only what is safe between fork and exec in a process with threads.
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    OpdockProcess(const OpdockProcess&) = delete;
    OpdockProcess& operator=(const OpdockProcess&) = delete;
    ~OpdockProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {input_, output_})
            if (fd >= 0)
                ::close(fd);
    }

    bool Started() const { return pid_ > 0 && input_ >= 0; }

    /// Writes text to its standard input.
    void Send(const std::string& text) {
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(input_, text.data() + sent, text.size() - sent);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    /// The next line it prints, without its line break; nothing at its end. Gives up after a
    /// minute, which only a hung opdock takes.
    std::optional<std::string> NextLine() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready{output_, POLLIN, 0};
            if (std::chrono::steady_clock::now() > deadline || ::poll(&ready, 1, 100) < 0)
                return Rest();
            if (ready.revents == 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0)
                return Rest();
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    /// What it prints up to and with marker (or to its end), wherever a line breaks.
    std::string ReadUntil(const std::string& marker) {
        for (;;) {
            if (const auto at = buffer_.find(marker); at != std::string::npos) {
                std::string text = buffer_.substr(0, at + marker.size());
                buffer_.erase(0, at + marker.size());
                return text;
            }
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::exchange(buffer_, "");
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    /// What it prints up to the line that holds text, that line last (or to its end).
    std::string LinesUpTo(const std::string& text) {
        std::string lines;
        while (const auto line = NextLine()) {
            lines += *line + "\n";
            if (line->find(text) != std::string::npos)
                break;
        }
        return lines;
    }

    /// Ends its input and waits for it to exit: its exit status (-1 when it did not exit) and what
    /// it printed that was not read yet.
    struct Finished {
        int status = -1;
        std::string rest;
    };
    Finished Finish() {
        ::close(std::exchange(input_, -1));
        Finished finished;
        char chunk[4096];
        for (ssize_t n; (n = ::read(output_, chunk, sizeof chunk)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        finished.rest = std::exchange(buffer_, "");
        int status = 0;
        ended_ = ::waitpid(pid_, &status, 0) == pid_;
        finished.status = ended_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return finished;
    }

private:
    /// A last line without its line break, if any.
    std::optional<std::string> Rest() {
        if (buffer_.empty())
            return std::nullopt;
        return std::exchange(buffer_, "");
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool ended_ = false;
    std::string buffer_;
};

} // namespace e2e

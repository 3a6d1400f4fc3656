/*
 * Starts programs with posix_spawn and collects their output and exit status. RunToEnd sends both
 * output streams to temporary files, waits for the end and then reads the files back, while a
 * Child hands over lines from a pipe as its program runs. Both prepare file actions for Spawn and
 * get the status from ExitStatus, which reaps the process and so is called once per pid.
 */
#include "Child.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace install_test {
namespace {

// The pointers borrow the strings of argv, which must outlive the result; the closing null marks
// the end for posix_spawn.
std::vector<char*> Arguments(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program in folder with the file actions given; throws when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder,
            posix_spawn_file_actions_t& actions) {
    if (posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) != 0)
        throw std::runtime_error("cannot set the working folder " + folder);
    pid_t pid = -1;
    auto args = Arguments(argv);
    // posix_spawn returns its error number and does not search PATH; an empty argv makes at(0)
    // throw std::out_of_range.
    if (posix_spawn(&pid, argv.at(0).c_str(), &actions, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv.at(0));
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    // EINTR means a signal broke off the wait, so it is repeated. A program that exits with 3
    // gives 3, one killed by a signal -1.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A new empty file for a child's output, removed when this goes.
struct OutputFile {
    std::string path = (std::filesystem::temp_directory_path() / "install-test-XXXXXX").string();
    // mkstemp writes the chosen name into path, so path must be declared, and thus initialised,
    // before fd.
    int fd = ::mkstemp(path.data());
    OutputFile() {
        if (fd < 0)
            throw std::runtime_error("cannot make a file in the temporary folder");
    }
    ~OutputFile() {
        ::close(fd);
        std::filesystem::remove(path);
    }
};

} // namespace

Finished RunToEnd(const std::vector<std::string>& argv, const std::string& folder) {
    // Files need no reader, whereas a full pipe would block the program while this waits for its
    // end.
    const OutputFile out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd, 2);
    Finished finished;
    try {
        finished.status = ExitStatus(Spawn(argv, folder, actions));
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    finished.out = ReadAll(out.path);
    finished.err = ReadAll(err.path);
    return finished;
}

Child::Child(const std::vector<std::string>& argv, const std::string& folder) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    try {
        pid_ = Spawn(argv, folder, actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[0]);
        ::close(pipe[1]);
        throw;
    }
    // The parent's copy of the write end must be closed as well, or read would never report the
    // end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    out_ = pipe[0];
}

Child::~Child() {
    if (pid_ > 0)
        Stop(SIGKILL);
    if (out_ >= 0)
        ::close(out_);
}

// Bytes after the newline wait in pending_ for the next call: output "a\nbc" gives "a", then "bc",
// then empty strings.
std::string Child::ReadLine() {
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::exchange(pending_, {});
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

int Child::Stop(int signal) {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, signal);
    const int status = ExitStatus(pid_);
    // A reaped pid can be reused by another process, so it is forgotten and the destructor sends
    // no signal.
    pid_ = -1;
    return status;
}

} // namespace install_test

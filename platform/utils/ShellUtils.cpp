// Opening a link the way the desktop does, without a shell: the link is checked, then handed as
// the one argument of the desktop's opener, which is started directly and reaped when it ends.
#include "host/utils/ShellUtils.h"

#include "platform/utils/ShellOpener.h"
#include "platform/utils/Text.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace velor::shell {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";

std::mutex& OpenerMutex() {
    static std::mutex mutex;
    return mutex;
}

Opener& ReplacedOpener() {
    static Opener opener;
    return opener;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

/// A local path the opener may be given: absolute, and neither an executable file nor a desktop
/// launcher, either of which the opener would run rather than show.
bool IsOpenablePath(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return false;
    if (EndsWithIgnoringCase(path, ".desktop"))
        return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

/// The local path of what follows "file:" ("///p", "//localhost/p" or "/p"), percent-decoded;
/// nullopt for another host, a query or fragment, or a malformed escape.
std::optional<std::string> FileUrlPath(std::string_view rest) {
    if (rest.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !EqualsIgnoringCase(host, "localhost"))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/'))
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

bool IsPlainText(std::wstring_view link) {
    for (const wchar_t c : link) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code < 0x20 || code == 0x7f || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
    }
    return true;
}

/// Owns the spawn attributes and file actions.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    bool ready = false;

    SpawnSetup() {
        if (posix_spawn_file_actions_init(&actions) != 0)
            return;
        if (posix_spawnattr_init(&attributes) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ready = true;
        // The opener must not read the host's input (an interactive session), nor inherit its
        // blocked or ignored signals.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        if (!ready)
            return;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
};

void ReapInBackground(pid_t child) {
    // The opener may run as long as the program it starts: waiting here would hold up the
    // caller's user-interface thread.
    try {
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child stays a zombie until the process ends; nothing better is left.
    }
}

} // namespace

void SetOpener(Opener opener) {
    const std::lock_guard lock(OpenerMutex());
    ReplacedOpener() = std::move(opener);
}

bool IsOpenableLink(std::wstring_view link) {
    if (link.empty() || link.front() == L'-' || !IsPlainText(link))
        return false;
    const std::string text = ToUtf8(link);
    if (text.front() == '/')
        return IsOpenablePath(text);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string_view scheme = std::string_view(text).substr(0, colon);
    const std::string_view rest = std::string_view(text).substr(colon + 1);
    if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https"))
        return rest.size() > 2 && rest.starts_with("//");
    if (EqualsIgnoringCase(scheme, "mailto"))
        return !rest.empty();
    if (EqualsIgnoringCase(scheme, "file")) {
        const auto path = FileUrlPath(rest);
        return path && IsOpenablePath(*path);
    }
    return false;
}

pid_t SpawnOpener(const std::string& program, const std::string& link) {
    if (program.empty())
        return -1;
    SpawnSetup setup;
    if (!setup.ready)
        return -1;
    std::string programArgument = program;
    std::string linkArgument = link;
    std::vector<char*> argv{programArgument.data(), linkArgument.data(), nullptr};
    pid_t child = -1;
    if (posix_spawnp(&child, program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                     environ) != 0)
        return -1;
    ReapInBackground(child);
    return child;
}

} // namespace velor::shell

namespace VlrUtils::ShellUtils {

std::intptr_t ExecuteW(void*, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                       const wchar_t*, std::int32_t) {
    if (!file || !*file)
        return kShellFileNotFound;
    if (verb && *verb && std::wstring_view(verb) != L"open")
        return kShellNoAssociation;
    if (parameters && *parameters)
        return kShellAccessDenied;
    const std::wstring_view link(file);
    if (!velor::shell::IsOpenableLink(link))
        return kShellAccessDenied;
    velor::shell::Opener opener;
    {
        const std::lock_guard lock(velor::shell::OpenerMutex());
        opener = velor::shell::ReplacedOpener();
    }
    const std::string text = velor::ToUtf8(link);
    const bool started =
        opener ? opener(text) : velor::shell::SpawnOpener(velor::shell::kDesktopOpener, text) != -1;
    return started ? kShellOpened : kShellNoAssociation;
}

} // namespace VlrUtils::ShellUtils

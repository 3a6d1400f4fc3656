#pragma once

#include <exception>
#include <functional>
#include <iostream>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

/// What RunUnprivileged answers when its child could not give up root's privileges.
inline constexpr int kCannotDropPrivileges = 77;

/// Runs check in a child process that holds no root privileges (as "nobody" when run as root),
/// where file permissions are enforced. Answers 0 when check passed, 1 when it failed (it says why
/// on standard error), kCannotDropPrivileges when the child could not give them up.
inline int RunUnprivileged(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0)
        return kCannotDropPrivileges;
    if (child == 0) {
        constexpr id_t nobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(kCannotDropPrivileges);
        bool passed = false;
        try {
            passed = check();
        } catch (const std::exception& e) {
            std::cerr << "unexpected exception: " << e.what() << '\n';
        }
        std::cerr.flush();
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

} // namespace testsupport

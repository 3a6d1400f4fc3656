#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

/// A folder of its own for each test, removed afterwards.
class PrefFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("op-prefs-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Runs check in a child process that holds no root privileges (as "nobody" when run as
    /// root), where file permissions are enforced. Answers 0 when check passed, 1 when it failed
    /// (it says why on standard error), kCannotDropPrivileges when the child could not give them
    /// up.
    static int RunUnprivileged(const std::function<bool()>& check) {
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
    static constexpr int kCannotDropPrivileges = 77;

    std::filesystem::path dir_;
};

#pragma once

#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace e2e_test {

/// One host with the real module loaded by dlopen, and a session writing to strings.
struct SessionRun : ::testing::Test {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    std::ostringstream out, err;
    opdock::Session session{host, out, err};

    bool Run(const std::string& text, bool keepGoing = false) {
        std::istringstream in(text);
        return session.Run(in, "test.ops", keepGoing);
    }
};

} // namespace e2e_test

#pragma once

#include <csignal>
#include <sys/resource.h>

namespace sprinkles::testing {

// Makes every file write beyond a few bytes fail while it lives, as on a full disk. It works for
// any user (root ignores file permissions), and writes to pipes such as the test log go on.
class FailingWrites {
public:
    FailingWrites() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FailingWrites() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
};

} // namespace sprinkles::testing

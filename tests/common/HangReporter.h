// Reports a test that runs far longer than any test should: prints its name
// and the stack of every thread (through gdb, where installed) and ends the
// program, so a rare hang leaves evidence instead of a bare ctest time-out.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zorptest {

class HangReporter : public testing::EmptyTestEventListener {
public:
    // The limit comes from ZORP_TEST_HANG_SECONDS (set by the build a little
    // under the test's time-out); without it nothing is watched.
    static void InstallFromEnvironment();

    explicit HangReporter(std::chrono::seconds limit);
    ~HangReporter() override;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    void Watch();
    [[noreturn]] void Report();

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_armed = false;
    bool m_stop = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_name;
    std::thread m_thread;
};

}  // namespace zorptest

/*
 * Watches the running test from a second thread. The listener callbacks arm and disarm a deadline
 * under m_mutex, and Watch sleeps until that deadline passes or the state changes. An overdue test
 * leads to Report, which has gdb print the stacks and ends the process.
 */
#include "HangReporter.h"

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace zorptest {

void HangReporter::InstallFromEnvironment() {
    const char* text = std::getenv("ZORP_TEST_HANG_SECONDS");
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    // An unset variable, or text without a leading number, counts as 0 and installs nothing.
    if (seconds <= 0) return;
    // Yama lets only an ancestor trace a process unless the process allows it.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // Googletest owns an appended listener and deletes it, which stops and joins the thread.
    testing::UnitTest::GetInstance()->listeners().Append(new HangReporter(std::chrono::seconds(seconds)));
}

// The thread uses the other members at once, so m_thread must stay the last one declared.
HangReporter::HangReporter(std::chrono::seconds limit) : m_limit(limit), m_thread([this] { Watch(); }) {}

HangReporter::~HangReporter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    m_thread.join();
}

void HangReporter::OnTestStart(const testing::TestInfo& test) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = true;
        m_deadline = std::chrono::steady_clock::now() + m_limit;
        m_name = std::string(test.test_suite_name()) + "." + test.name();
    }
    m_cv.notify_all();
}

// No notify is needed: Watch wakes at the old deadline, finds m_armed false and waits again.
void HangReporter::OnTestEnd(const testing::TestInfo&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = false;
}

void HangReporter::Watch() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        if (!m_armed) {
            m_cv.wait(lock);
            continue;
        }
        // The deadline is compared again because a new test may have moved it while the wait was
        // regaining the mutex. Report runs with the mutex held, so a test that ends late blocks in
        // OnTestEnd.
        if (m_cv.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed && !m_stop &&
            std::chrono::steady_clock::now() >= m_deadline)
            Report();
    }
}

void HangReporter::Report() {
    fprintf(stderr, "\n*** %s has run for %lld s: it hangs. Stacks of every thread:\n", m_name.c_str(),
            static_cast<long long>(m_limit.count()));
    fflush(stderr);
    const std::string pid = std::to_string(getpid());
    const char* argv[] = {"gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex", "set pagination off",
                          "-ex", "thread apply all bt 40", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    if (posix_spawnp(&child, "gdb", &actions, nullptr, const_cast<char**>(argv), environ) == 0) {
        int status = 0;
        // gdb needs this process alive until it has printed the stacks.
        waitpid(child, &status, 0);
    } else {
        fprintf(stderr, "(gdb is not installed: no stacks)\n");
    }
    posix_spawn_file_actions_destroy(&actions);
    fflush(stderr);
    // Skips exit handlers and destructors, which could wait on the hung thread.
    _exit(124);
}

}  // namespace zorptest

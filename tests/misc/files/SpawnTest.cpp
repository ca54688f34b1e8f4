/*
 * Tests process launching against real system programs and the Linux /proc tree. OutputOf gives
 * the child the write end of a pipe, reads the pipe to its end and then collects the child, so
 * that a test can compare the text it printed. The other tests call ZORPSpawn directly, to see how
 * it reports failure and to watch a child vanish after ZORPReapWhenEnded.
 */
#include "files/ZORPSpawn.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Runs argv with its output into a pipe; the output once the child ended.
std::string OutputOf(const std::vector<std::string>& argv, char* const* envp = nullptr) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return "no pipe";
    ZORPSpawnOptions options;
    options.stdoutFd = out[1];
    options.envp = envp;
    std::string error;
    const pid_t pid = ZORPSpawn(argv, options, &error);
    // The parent's copy has to go before the loop, since read reports the end only once no write
    // end is open.
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    if (pid < 0) return "error: " + error;
    int status = 0;
    // Waiting after the read lets a child finish that prints more than the pipe can hold.
    waitpid(pid, &status, 0);
    return text;
}

}  // namespace

TEST(Spawn, TheChildGetsItsArgumentsEnvironmentAndOutputAndNoOtherDescriptor) {
    // Arguments reach the program as they stand: no shell reads them.
    EXPECT_EQ(OutputOf({"/bin/echo", "a; echo b", "$HOME"}), "a; echo b $HOME\n");
    char variable[] = "ZORP_SPAWN_TEST=\xE6\x97\xA5\xE6\x9C\xAC";
    char* envp[] = {variable, nullptr};
    EXPECT_EQ(OutputOf({"/usr/bin/env"}, envp), std::string(variable) + "\n");

    // A descriptor of ours that is not close-on-exec stays ours.
    const int kept = dup2(STDERR_FILENO, 57);
    ASSERT_EQ(kept, 57);
    const std::string listing = OutputOf({"/bin/ls", "/proc/self/fd"});
    close(kept);
    EXPECT_NE(listing.find("1\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("57"), std::string::npos) << listing;
}

TEST(Spawn, AProgramThatCannotStartIsAnError) {
    for (const char* program : {"/no/such/program", "/etc/passwd", ""}) {
        std::string error;
        EXPECT_EQ(ZORPSpawn({program}, ZORPSpawnOptions(), &error), -1) << program;
        EXPECT_FALSE(error.empty()) << program;
    }
}

TEST(Spawn, AChildLeftToTheReaperLeavesNoZombie) {
    std::string error;
    const pid_t pid = ZORPSpawn({"/bin/true"}, ZORPSpawnOptions(), &error);
    ASSERT_GT(pid, 0) << error;
    ZORPReapWhenEnded(pid);
    const std::string proc = "/proc/" + std::to_string(pid);
    struct stat st {};
    // A zombie keeps its /proc entry, so stat fails only once the child is reaped; 250 rounds of
    // 20 ms make 5 s.
    for (int i = 0; i < 250 && stat(proc.c_str(), &st) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(stat(proc.c_str(), &st), 0) << "still a process (or a zombie) after 5 s";
}

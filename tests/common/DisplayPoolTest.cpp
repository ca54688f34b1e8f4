// Two GUI test programs given two X servers of the pool at once (ctest's
// resource groups) each see only their own windows. The test shows a window
// on the first server and starts a second program on the second, which shows
// one too; each lists the top-level windows of its own server.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/utils.h>

#include "ProcessUtil.h"

extern char** environ;

namespace {

const char* const kChildVariable = "ZORP_DISPLAY_POOL_CHILD";

// Names of the top-level windows of the server in DISPLAY.
std::vector<std::string> TopLevelNames() {
    std::vector<std::string> names;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return names;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                names.emplace_back(name);
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

std::string Title(const char* role, pid_t pid) {
    return std::string("display pool ") + role + " " + std::to_string(pid);
}

// A frame shown and mapped on this program's display.
std::unique_ptr<wxFrame, void (*)(wxFrame*)> ShowFrame(const std::string& title) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxPoint(20, 20), wxSize(200, 120));
    frame->Show();
    for (int i = 0; i < 100 && !Holds(TopLevelNames(), title); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    return {frame, [](wxFrame* f) { f->Destroy(); }};
}

}  // namespace

TEST(DisplayPool, TwoProgramsOnTwoServersSeeOnlyTheirOwnWindows) {
    const char* second = std::getenv("CTEST_RESOURCE_GROUP_1_DISPLAYS");
    if (!second) GTEST_SKIP() << "run by ctest with a resources file of two displays or more";
    const std::string own = Title("parent", getpid());
    auto frame = ShowFrame(own);

    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    // The second program takes the second server as its own first group.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("CTEST_RESOURCE_GROUP_0_DISPLAYS=", 0) != 0) env.push_back(entry);
    }
    env.push_back(std::string("CTEST_RESOURCE_GROUP_0_DISPLAYS=") + second);
    env.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = zorptest::ProgramFolder() + "/zorptest_display_pool";
    std::string filter = "--gtest_filter=DisplayPool.SecondProgram";
    char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    ASSERT_EQ(spawned, 0);

    // The second program writes "ready DISPLAY" once its window is mapped.
    std::string line;
    char c = 0;
    while (read(fromChild[0], &c, 1) == 1)
        if (line.rfind("ready ", 0) == 0 && c == '\n')
            break;
        else if (c == '\n')
            line.clear();
        else
            line += c;
    const std::vector<std::string> seen = TopLevelNames();
    close(toChild[1]);  // lets the second program end
    close(fromChild[0]);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_EQ(line.rfind("ready ", 0), 0u) << "the second program never showed its window";
    EXPECT_NE(line.substr(6), std::getenv("DISPLAY"));
    EXPECT_TRUE(Holds(seen, own));
    EXPECT_FALSE(Holds(seen, Title("child", child)));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second program saw the first one's window";
}

// The second program of the test above, started by it alone.
TEST(DisplayPool, SecondProgram) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "started by TwoProgramsOnTwoServersSeeOnlyTheirOwnWindows";
    auto frame = ShowFrame(Title("child", getpid()));
    const std::vector<std::string> seen = TopLevelNames();
    EXPECT_TRUE(Holds(seen, Title("child", getpid())));
    EXPECT_FALSE(Holds(seen, Title("parent", getppid())));
    printf("\nready %s\n", std::getenv("DISPLAY"));
    fflush(stdout);
    char c;
    while (read(0, &c, 1) == 1) {
    }
}

// Saving a text removes what a killed save of the same file left behind, and
// nothing else.
#include "TextTestUtil.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

using namespace zttest;

TEST(TextSave, RemovesStaleTempFilesOfTheSameFile) {
    // The child exits at once and is reaped, so its pid belongs to a process that has ended, which
    // is what makes a temp file carrying that pid stale.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);

    zorptest::TempDir dir;
    const std::string path = dir.Join("job.zorp");
    ASSERT_TRUE(zorptest::WriteFile(path, "SH\n"));
    const std::string stale = ".job.zorp.zorptmp-" + dead + "-Qr12St";
    // This name carries the pid of the running test, so it stands for a save still under way and
    // must stay.
    const std::string live = ".job.zorp.zorptmp-" + std::to_string(getpid()) + "-Uv34Wx";
    // The pid is dead here too, but the base name is job.zorpx, so matching on the job.zorp prefix
    // alone would wrongly remove it.
    const std::string other = ".job.zorpx.zorptmp-" + dead + "-Yz56Ab";
    for (const std::string& n : {stale, live, other}) ASSERT_TRUE(zorptest::WriteFile(dir.Join(n), "half"));

    Doc d;
    ASSERT_TRUE(d.model.LoadFile(wxString::FromUTF8(path.c_str()), false));
    d.model.InsertChar('X');
    ASSERT_TRUE(d.model.SaveFile(wxString::FromUTF8(path.c_str())));
    EXPECT_EQ("XSH\n", zorptest::ReadFile(path));

    std::set<std::string> names;
    DIR* folder = opendir(dir.Path().c_str());
    ASSERT_NE(nullptr, folder);
    while (struct dirent* e = readdir(folder)) names.insert(e->d_name);
    closedir(folder);
    // Comparing the whole folder also shows that the save left no temp file of its own.
    EXPECT_EQ((std::set<std::string>{".", "..", "job.zorp", live, other}), names);
}

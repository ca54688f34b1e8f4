// Safe saving: the temporary file beside the target, and the removal of the
// ones a killed save left behind (only stale files of the target's own pattern).
#include "config/QRNConfig.h"
#include "files/ZORPFileUtil.h"
#include "files/ZORPSafeFile.h"

#include "TestUtil.h"
#include "WriterKill.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

namespace {

// A process id that no longer runs: a child that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

mode_t Umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (struct dirent* e = dir ? readdir(dir) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    if (dir) closedir(dir);
    return names;
}

// Temporary files of one target in every state that matters.
struct Leftovers {
    std::string stale, live, locked, otherTarget, otherPattern;
    int lockFd = -1;

    Leftovers(const zorptest::TempDir& dir, const std::string& name) {
        const std::string dead = std::to_string(EndedProcess());
        stale = "." + name + ".zorptmp-" + dead + "-a1B2c3";
        live = "." + name + ".zorptmp-" + std::to_string(getpid()) + "-d4E5f6";
        locked = "." + name + ".zorptmp-" + dead + "-g7H8i9";
        otherTarget = ".other" + name + ".zorptmp-" + dead + "-j1K2l3";
        otherPattern = "." + name + ".XXab12";
        for (const std::string* n : {&stale, &live, &locked, &otherTarget, &otherPattern})
            EXPECT_TRUE(zorptest::WriteFile(dir.Join(*n), "half a save"));
        // Held by a live process (this one): kept even though its writer ended.
        lockFd = open(dir.Join(locked).c_str(), O_RDONLY);
        EXPECT_EQ(0, flock(lockFd, LOCK_EX));
    }
    ~Leftovers() {
        if (lockFd >= 0) close(lockFd);
    }
    void ExpectOnlyStaleRemoved(const zorptest::TempDir& dir) const {
        const std::set<std::string> names = Names(dir.Path());
        EXPECT_EQ(0u, names.count(stale));
        for (const std::string* n : {&live, &locked, &otherTarget, &otherPattern}) EXPECT_EQ(1u, names.count(*n)) << *n;
    }
};

}  // namespace

TEST(SafeFile, WritesAtomicallyAndCleansUpAfterItself) {
    zorptest::TempDir dir;
    const std::string target = dir.Join("data.txt");
    ASSERT_TRUE(zorptest::WriteFile(target, "old"));
    chmod(target.c_str(), 0640);
    {
        ZORPSafeFile file(target);
        ASSERT_TRUE(file.IsOk());
        EXPECT_EQ(0u, file.GetTempPath().find(dir.Join(".data.txt.zorptmp-" + std::to_string(getpid()) + "-")));
        ASSERT_TRUE(file.Write(std::string("new")));
        EXPECT_EQ("old", zorptest::ReadFile(target));  // nothing replaced before the commit
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ("new", zorptest::ReadFile(target));
    struct stat st;
    ASSERT_EQ(0, stat(target.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777u);  // the replaced file's permissions
    {
        ZORPSafeFile abandoned(target);
        ASSERT_TRUE(abandoned.Write(std::string("never")));
    }
    EXPECT_EQ("new", zorptest::ReadFile(target));
    EXPECT_EQ((std::set<std::string>{"data.txt"}), Names(dir.Path()));

    ZORPSafeFile noFolder(dir.Join("missing/data.txt"));
    EXPECT_FALSE(noFolder.IsOk());
    EXPECT_FALSE(noFolder.Commit());
}

TEST(SafeFile, RemovesOnlyStaleTempFilesOfTheTarget) {
    zorptest::TempDir dir;
    Leftovers left(dir, "job.zorp");
    EXPECT_EQ(1, ZORPRemoveStaleTempFiles(dir.Join("job.zorp")));
    left.ExpectOnlyStaleRemoved(dir);
    EXPECT_EQ(0, ZORPRemoveStaleTempFiles(dir.Join("job.zorp")));
}

// Each saver of this library clears what a killed save of the same file left.
TEST(SafeFile, SaversRemoveStaleTempFiles) {
    {
        zorptest::TempDir dir;
        Leftovers left(dir, "list.txt");
        wxString text = "bytes";
        ASSERT_TRUE(WriteFileContents(wxString::FromUTF8(dir.Join("list.txt")), text));
        left.ExpectOnlyStaleRemoved(dir);
        EXPECT_EQ("bytes", zorptest::ReadFile(dir.Join("list.txt")));
    }
    {
        zorptest::IsolatedHome home;
        zorptest::TempDir dir;
        const std::string ini = dir.Join("my.ini");
        ASSERT_TRUE(zorptest::WriteFile(ini, "a=1\n"));
        Leftovers left(dir, "my.ini");
        QRNIniConfig config("tesk", "", wxString::FromUTF8(ini));
        ASSERT_TRUE(config.Write("b", 2L));
        left.ExpectOnlyStaleRemoved(dir);
        QRNIniConfig reread("tesk", "", wxString::FromUTF8(ini));
        EXPECT_EQ(1L, reread.Read("a", 0L));
        EXPECT_EQ(2L, reread.Read("b", 0L));
    }
}

// Saving through a symbolic link keeps the link and changes the file it leads
// to, in that file's own folder; texts and configuration files alike.
TEST(SafeFile, SavesThroughSymbolicLinks) {
    zorptest::IsolatedHome home;
    zorptest::TempDir dir;
    ASSERT_TRUE(zorptest::MakeDirs(dir.Join("real")));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("real/job.ps"), "old"));
    ASSERT_EQ(0, symlink("real/job.ps", dir.Join("job.ps").c_str()));
    // A chain of two links, the second absolute.
    ASSERT_EQ(0, symlink(dir.Join("job.ps").c_str(), dir.Join("again.ps").c_str()));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("real/set.ini"), "[a]\nb=1\n"));
    ASSERT_EQ(0, symlink("real/set.ini", dir.Join("set.ini").c_str()));
    struct stat st;

    ASSERT_TRUE(ZORPSaveWholeFile(dir.Join("job.ps"), "new"));
    ASSERT_EQ(0, lstat(dir.Join("job.ps").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ("new", zorptest::ReadFile(dir.Join("real/job.ps")));

    wxString text = "newer";
    ASSERT_TRUE(WriteFileContents(wxString::FromUTF8(dir.Join("again.ps")), text));
    ASSERT_EQ(0, lstat(dir.Join("again.ps").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ("newer", zorptest::ReadFile(dir.Join("real/job.ps")));

    {
        QRNIniConfig config("tesk", "", wxString::FromUTF8(dir.Join("set.ini")));
        ASSERT_TRUE(config.Write("a/c", 2L));
    }
    ASSERT_EQ(0, lstat(dir.Join("set.ini").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(std::string::npos, zorptest::ReadFile(dir.Join("real/set.ini")).find("c=2"));
    // No temporary file is left in either folder.
    EXPECT_EQ((std::set<std::string>{"real", "job.ps", "again.ps", "set.ini", "set.ini.lock"}), Names(dir.Path()));
    EXPECT_EQ((std::set<std::string>{"job.ps", "set.ini"}), Names(dir.Join("real")));

    // A dangling link gets its file; a loop is refused and changes nothing.
    ASSERT_EQ(0, symlink("real/fresh.ps", dir.Join("fresh.ps").c_str()));
    ASSERT_TRUE(ZORPSaveWholeFile(dir.Join("fresh.ps"), "first"));
    EXPECT_EQ("first", zorptest::ReadFile(dir.Join("real/fresh.ps")));
    ASSERT_EQ(0, symlink("loop2", dir.Join("loop1").c_str()));
    ASSERT_EQ(0, symlink("loop1", dir.Join("loop2").c_str()));
    EXPECT_FALSE(ZORPSaveWholeFile(dir.Join("loop1"), "x"));
    ASSERT_EQ(0, lstat(dir.Join("loop1").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A copy cut at any byte, by a kill or a failing write (a full disk), leaves
// the target as it was (absent, or the old file whole); a failed copy leaves
// no temporary file, and the next copy clears what a killed one left.
TEST(SafeFile, CopiesCutAtAnyByteKeepTheTarget) {
    zorptest::TempDir dir;
    const std::string source = dir.Join("source.frm"), target = dir.Join("target.frm");
    const std::string bytes(200000, 's');
    ASSERT_TRUE(zorptest::WriteFile(source, bytes));
    ASSERT_EQ(0, chmod(source.c_str(), 0640));
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    struct Case {
        zorptest::WriteCut cut;
        bool existing;
    };
    for (const Case& c : {Case{zorptest::WriteCut::Kill, false}, Case{zorptest::WriteCut::Kill, true},
                          Case{zorptest::WriteCut::Fail, false}, Case{zorptest::WriteCut::Fail, true}}) {
        SCOPED_TRACE(std::string(c.cut == zorptest::WriteCut::Kill ? "killed" : "failed") +
                     (c.existing ? ", over an old file" : ", a new file"));
        for (off_t at : zorptest::CutPoints(off_t(bytes.size()), seed)) {
            SCOPED_TRACE("cut at byte " + std::to_string(at));
            unlink(target.c_str());
            if (c.existing) {
                ASSERT_TRUE(zorptest::WriteFile(target, "old"));
            }
            const int status =
                zorptest::RunWithWriteLimit(at, c.cut, [&] { return ZORPCopyFile(source, target); });
            if (c.cut == zorptest::WriteCut::Kill) {
                EXPECT_TRUE(zorptest::KilledAtLimit(status)) << status;
            } else {
                ASSERT_TRUE(WIFEXITED(status));
                EXPECT_EQ(1, WEXITSTATUS(status));
                EXPECT_EQ(Names(dir.Path()).size(), c.existing ? 2u : 1u);  // no temporary file
            }
            if (c.existing)
                EXPECT_EQ(zorptest::ReadFile(target), "old");
            else
                EXPECT_EQ(Names(dir.Path()).count("target.frm"), 0u);
        }
    }
    ASSERT_TRUE(ZORPCopyFile(source, target));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"source.frm", "target.frm"}));
    EXPECT_EQ(zorptest::ReadFile(target), bytes);
    struct stat st;
    ASSERT_EQ(0, stat(target.c_str(), &st));
    EXPECT_EQ(st.st_mode & 0777, 0640u & ~Umask());
    EXPECT_FALSE(ZORPCopyFile(dir.Join("missing.frm"), target));
    EXPECT_FALSE(ZORPCopyFile(dir.Path(), target));
    EXPECT_EQ(zorptest::ReadFile(target), bytes);
}

// Private folders of ended makers go when empty; anything else stays.
TEST(SafeFile, StaleFoldersOfEndedMakersAreRemoved) {
    zorptest::TempDir dir;
    const std::string prefix = "zorpx-spool-", dead = std::to_string(EndedProcess());
    const std::string mine = ZORPMakePrivateFolder(dir.Path(), prefix);
    ASSERT_FALSE(mine.empty());
    struct stat st;
    ASSERT_EQ(0, stat(mine.c_str(), &st));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(mine.rfind(dir.Path() + "/" + prefix + std::to_string(getpid()) + "-", 0), 0u) << mine;
    struct Entry {
        std::string name;
        bool removed;
    };
    const std::vector<Entry> entries = {
        {prefix + dead + "-a1B2c3", true},            // empty, its maker gone
        {prefix + dead + "-d4E5f6", false},           // holds a file
        {prefix + dead + "-g7H8i9", false},           // a file of that name
        {prefix + dead + "-j1K2l3", false},           // a link to a folder
        {prefix + "m4N5o6", false},                   // no maker in the name
        {"other-" + dead + "-p7Q8r9", false},         // another prefix
    };
    ASSERT_EQ(0, mkdir(dir.Join(entries[0].name).c_str(), 0700));
    ASSERT_EQ(0, mkdir(dir.Join(entries[1].name).c_str(), 0700));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join(entries[1].name + "/rows"), "x"));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join(entries[2].name), "x"));
    ASSERT_EQ(0, mkdir(dir.Join("elsewhere").c_str(), 0700));
    ASSERT_EQ(0, symlink(dir.Join("elsewhere").c_str(), dir.Join(entries[3].name).c_str()));
    ASSERT_EQ(0, mkdir(dir.Join(entries[4].name).c_str(), 0700));
    ASSERT_EQ(0, mkdir(dir.Join(entries[5].name).c_str(), 0700));

    EXPECT_EQ(1, ZORPRemoveStaleFolders(dir.Path(), prefix));
    const std::set<std::string> left = Names(dir.Path());
    for (const Entry& e : entries) EXPECT_EQ(left.count(e.name), e.removed ? 0u : 1u) << e.name;
    EXPECT_EQ(left.count(mine.substr(dir.Path().size() + 1)), 1u);  // its maker runs
    EXPECT_EQ(left.count("elsewhere"), 1u);
}

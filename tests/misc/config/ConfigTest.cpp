/*
 * Checks where QRNIniConfig places its file, which values survive a round trip, and how several
 * objects or processes share one file. Where files are needed, IsolatedHome redirects the data
 * folder, and a test then writes through one object and opens a fresh one under the same name to
 * see what really reached the disk. The two-process test starts this same program again with an
 * environment variable set, which switches on a test that is otherwise skipped. Objects are often
 * closed in an inner block before the file is examined, so that the check sees its final state.
 */
#include "config/QRNConfig.h"

#include "TestUtil.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. StartChild copies the list for its children.
extern char** environ;

namespace {

// Only builds the path. A test that places a file there by hand must create the folder first,
// while a config object creates it when it writes.
std::string TeskFolder(const zorptest::IsolatedHome& home) { return home.DataHome() + "/Orvan/ZORP/TESK"; }

// Known names go to a subfolder of the product folder, such as "zorprc" to NMT, and other names
// directly into the product folder. ".ini" is added only if the name does not already end in it.
TEST(QRNConfig, LocationRules) {
    zorptest::IsolatedHome home;
    const std::string product = home.DataHome() + "/Orvan/ZORP/";
    struct { const char* app; std::string path; const char* name; } cases[] = {
        {"tesk", product + "TESK/tesk.ini", "tesk.ini"},
        {"tesk.ini", product + "TESK/tesk.ini", "tesk.ini"},
        {"TESK.ini", product + "TESK.ini", "TESK.ini"},  // case-sensitive: no subfolder
        {"kadtextsamples", product + "TESK/kadtextsamples.ini", "kadtextsamples.ini"},
        {"tesk_colorlists", product + "TESK/tesk_colorlists.ini", "tesk_colorlists.ini"},
        {"dorx", product + "DORX/dorx.ini", "dorx.ini"},
        {"zorprc", product + "NMT/zorprc.ini", "zorprc.ini"},
        {"other", product + "other.ini", "other.ini"},
    };
    for (const auto& c : cases) {
        // With an empty third argument the default location is used, and its path is reported even
        // though no file exists there yet.
        QRNIniConfig config(c.app, "", "");
        EXPECT_EQ(config.GetIniFilePath(), wxString(c.path)) << c.app;
        EXPECT_EQ(config.GetIniFileName(), wxString(c.name)) << c.app;
        EXPECT_FALSE(config.IsFileFound()) << c.app;
        QRNFileConfig fileConfig(c.app, "", "");
        EXPECT_EQ(fileConfig.GetIniFilePath(), wxString(c.path)) << c.app;
    }
    // Without a name there is no default location, so both the name and the path stay empty.
    QRNIniConfig empty("", "", "");
    EXPECT_FALSE(empty.IsFileFound());
    EXPECT_TRUE(empty.GetIniFileName().empty());
    EXPECT_TRUE(empty.GetIniFilePath().empty());
}

TEST(QRNConfig, FoundFlagAndExplicitLocalFile) {
    zorptest::IsolatedHome home;
    ASSERT_TRUE(zorptest::MakeDirs(TeskFolder(home)));
    // The file has to exist before the object is built, since the found flag is checked straight
    // after construction.
    ASSERT_TRUE(zorptest::WriteFile(TeskFolder(home) + "/tesk.ini", "vsdir=/opt/zorp\n"));
    QRNIniConfig found("tesk", "", "");
    EXPECT_TRUE(found.IsFileFound());
    EXPECT_EQ(found.Read("vsdir", ""), "/opt/zorp");

    std::string local = home.Root().Join("my.conf");
    ASSERT_TRUE(zorptest::WriteFile(local, "a=1\n"));
    // The explicit path wins over the location that "tesk" would give: key "a" exists only in
    // my.conf.
    QRNIniConfig explicitFile("tesk", "", local);
    EXPECT_TRUE(explicitFile.IsFileFound());
    EXPECT_EQ(explicitFile.GetIniFilePath(), wxString(local));
    EXPECT_EQ(explicitFile.GetIniFileName(), "my.conf");  // no ".ini" appended
    EXPECT_EQ(explicitFile.Read("a", 0L), 1L);

    // Unlike a missing default file, a missing explicit file leaves path and name empty.
    QRNIniConfig missing("tesk", "", home.Root().Join("none.conf"));
    EXPECT_FALSE(missing.IsFileFound());
    EXPECT_TRUE(missing.GetIniFilePath().empty());
    EXPECT_TRUE(missing.GetIniFileName().empty());
}

TEST(QRNConfig, ValuesReadBackUnchanged) {
    zorptest::IsolatedHome home;
    // Values that an ini reader or writer could alter: backslashes, one of them at the end, equals
    // signs, quotes, comment characters, characters outside ASCII, and $HOME, which wxConfig by
    // default expands when reading.
    const wxString values[] = {
        "C:\\temp\\zorpide.trc", "a=b=c", "1:IDE,1,4095:TXT,0,512", "\\\\server\\share\\", "%os%/dir/sub/",
        "quote \" and ; semicolon # hash", wxString(L"\u65e5\u672c\u00e9"), "$HOME/x \\$y",
    };
    {
        QRNIniConfig config("tesk", "", "");
        for (size_t i = 0; i < WXSIZEOF(values); ++i) ASSERT_TRUE(config.Write(wxString::Format("key%zu", i), values[i]));
        config.Write("group/sub/number", 42L);
        config.Write("flag", true);
        wxMemoryBuffer blob;
        // The length is passed because the data starts with a NUL, which would end a C string at
        // once.
        blob.AppendData("\0\1\2\xff", 4);
        config.Write("blob", blob);
        // 0.5 is exact in binary, so its text form loses nothing.
        config.Write("ratio", 0.5);
        // The object itself sees its writes at once.
        EXPECT_EQ(config.Read("key1", ""), "a=b=c");
    }
    std::string text = zorptest::ReadFile(TeskFolder(home) + "/tesk.ini");
    EXPECT_NE(text.find("key0=C:\\temp\\zorpide.trc"), std::string::npos) << text;  // no escapes in the file
    QRNIniConfig reread("tesk", "", "");
    EXPECT_TRUE(reread.IsFileFound());
    for (size_t i = 0; i < WXSIZEOF(values); ++i) EXPECT_EQ(reread.Read(wxString::Format("key%zu", i), ""), values[i]);
    EXPECT_EQ(reread.Read("group/sub/number", 0L), 42L);
    EXPECT_TRUE(reread.ReadBool("flag", false));
    wxMemoryBuffer blob;
    ASSERT_TRUE(reread.Read("blob", &blob));
    EXPECT_EQ(std::string(static_cast<const char*>(blob.GetData()), blob.GetDataLen()), std::string("\0\1\2\xff", 4));
    EXPECT_DOUBLE_EQ(reread.ReadDouble("ratio", 0), 0.5);
}

TEST(QRNConfig, TwoObjectsKeepEachOthersKeys) {
    zorptest::IsolatedHome home;
    // Both objects are open before either writes. If one saved only its own copy of the settings,
    // it would wipe out the keys of the other.
    QRNIniConfig first("tesk", "", "");
    QRNIniConfig second("tesk", "", "");
    first.Write("first", "1");
    second.Write("second", "2");
    // Relative names now resolve in this group, so "inner" is stored as grp/inner.
    second.SetPath("/grp");
    second.Write("inner", "3");
    first.Write("first", "one");
    // Deleting a key that does not exist must leave the keys of both objects alone.
    first.DeleteEntry("missing");
    // Each object reads what the other wrote.
    EXPECT_EQ(first.Read("second", ""), "2");
    EXPECT_EQ(first.Read("grp/inner", ""), "3");
    EXPECT_TRUE(first.HasGroup("grp"));
    // The leading slash is needed because the current group of this object is still /grp.
    EXPECT_EQ(second.Read("/first", ""), "one");
    EXPECT_EQ(second.GetPath(), "/grp");  // a re-read keeps the current group
    QRNIniConfig third("tesk", "", "");
    EXPECT_EQ(third.Read("first", ""), "one");
    EXPECT_EQ(third.Read("second", ""), "2");
    EXPECT_EQ(third.Read("grp/inner", ""), "3");
    second.DeleteEntry("inner");
    // Back to the root first, since RenameEntry looks for the entry in the current group.
    second.SetPath("/");
    second.RenameEntry("second", "zweite");
    // A new object knows only what is in the file, so it proves that the deletion and the renaming
    // were saved.
    QRNIniConfig fourth("tesk", "", "");
    EXPECT_FALSE(fourth.HasEntry("grp/inner"));
    EXPECT_FALSE(fourth.HasEntry("second"));
    EXPECT_EQ(fourth.Read("zweite", ""), "2");
    EXPECT_EQ(fourth.Read("first", ""), "one");
    // No temporary or stray files besides the file and its lock.
    wxArrayString files;
    // By default this descends into subfolders and lists hidden files, so a temporary with a dot
    // name would be found too.
    wxDir::GetAllFiles(TeskFolder(home), &files);
    for (const auto& f : files) EXPECT_TRUE(f.EndsWith("tesk.ini") || f.EndsWith("tesk.ini.lock")) << f;
}

TEST(QRNConfig, UnknownDataFolderWritesNothing) {
    zorptest::TempDir dir;
    zorptest::EnvOverride xdg("XDG_DATA_HOME");
    zorptest::EnvOverride homeVar("HOME", "relative");  // neither gives a usable folder
    {
        QRNIniConfig config("tesk", "", "");
        EXPECT_TRUE(config.GetIniFilePath().empty());
        // A write with no file behind it still succeeds, so callers cannot tell from the result
        // that the value will be lost with the object.
        EXPECT_TRUE(config.Write("key", "value"));
        EXPECT_EQ(config.Read("key", ""), "value");  // kept in memory
    }
    // If the missing folder were treated as an empty prefix, the file or its folders would end up
    // in the root directory.
    EXPECT_FALSE(wxFileName::FileExists("/tesk.ini"));
    EXPECT_FALSE(wxFileName::DirExists("/Orvan"));
    // A name that is a path is refused as well.
    zorptest::IsolatedHome home;
    QRNIniConfig escape("../../escape", "", "");
    EXPECT_TRUE(escape.GetIniFilePath().empty());
    escape.Write("k", "v");
    EXPECT_FALSE(wxFileName::FileExists(home.Root().Join("escape.ini")));
}

// Child of TwoProcessesKeepTheirKeys: writes many keys of its own, one at a time.
TEST(QRNConfigChild, WriteKeys) {
    const char* prefix = std::getenv("ZORP_CONFIG_CHILD");
    if (!prefix) GTEST_SKIP() << "run by QRNConfig.TwoProcessesKeepTheirKeys";
    QRNIniConfig config("tesk", "", "");
    // Each key is a separate write, which gives the two children many chances to interleave. A
    // failed write fails the test, and with it the exit status the parent checks.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(config.Write(wxString::Format("%s_%d", prefix, i), wxString::Format("%d\\%s", i, prefix)));
}

pid_t StartChild(const char* prefix) {
    std::string env = std::string("ZORP_CONFIG_CHILD=") + prefix;
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.push_back(*e);
    envs.push_back(env);
    // Pointers are collected only once envs is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& s : envs) envp.push_back(&s[0]);
    // posix_spawn finds the end of the list by this null pointer.
    envp.push_back(nullptr);
    // On Linux this link leads to the running program, so the child is this test binary, and the
    // filter limits it to the one test. The strings are local variables because argv needs
    // writable characters.
    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=QRNConfigChild.WriteKeys";
    char* argv[] = {&exe[0], &filter[0], nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno. Any failure becomes -1, which
    // the caller catches with ASSERT_GT.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

TEST(QRNConfig, TwoProcessesKeepTheirKeys) {
    zorptest::IsolatedHome home;  // the children inherit the redirected folders
    pid_t a = StartChild("alpha");
    // Started before the first child is waited for, so that the two can write at the same time.
    pid_t b = StartChild("beta");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int statusA = 0, statusB = 0;
    waitpid(a, &statusA, 0);
    waitpid(b, &statusB, 0);
    // A child killed by a signal has no exit status, so WIFEXITED is tested before the value is
    // used.
    ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
    ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0);
    QRNIniConfig config("tesk", "", "");
    // All 80 keys must be there. A key lost to the other process reads as the empty default and
    // fails the comparison.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(config.Read(wxString::Format("alpha_%d", i), ""), wxString::Format("%d\\alpha", i));
        EXPECT_EQ(config.Read(wxString::Format("beta_%d", i), ""), wxString::Format("%d\\beta", i));
    }
}

}  // namespace

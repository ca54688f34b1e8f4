/*
 * Exercises the file helpers on a real file system: reading and replacing whole files, making and
 * removing folders, converting folder paths to their PostScript form, starting and finding
 * processes, and reading a start file to see which modules are on. Each test sets up its files
 * itself, mostly in a TempDir, and checks the outcome with direct system calls or zorptest
 * helpers. Contents are compared as bytes through ZORPStdBytes, so NULs and high bytes count.
 * Checks that depend on permissions are left out for root, and process-wide state such as the
 * working directory and the log target is put back afterwards.
 */
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "files/ZORPFolderTree.h"

#include "TestUtil.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using zorptest::TempDir;

namespace {

// Names the encoding explicitly, so the conversion does not depend on the locale the tests run in.
wxString P(const std::string& s) { return wxString::FromUTF8(s); }

// Remembers the working directory when created and returns to it when destroyed, also when an
// ASSERT leaves the test early.
struct CwdGuard {
    wxString old = wxGetCwd();
    ~CwdGuard() { wxSetWorkingDirectory(old); }
};

TEST(FileUtil, GetFileContentsLimitsAndRelativePaths) {
    TempDir dir;
    std::string data(1000, 'x');
    // A NUL early on and a byte that is not valid UTF-8 at the end: reading must neither stop at
    // the first nor try to decode the second.
    data[10] = '\0';
    data[999] = '\xFF';
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("f.bin"), data));
    wxString out = "stale";
    // The last argument limits the bytes read: 100 gives the first 100, 0 means no limit, and 5000
    // gives just the 1000 that exist.
    EXPECT_EQ(GetFileContents(P(dir.Join("f.bin")), &out, 100), 1);
    EXPECT_EQ(ZORPStdBytes(out), data.substr(0, 100));
    EXPECT_EQ(GetFileContents(P(dir.Join("f.bin")), &out, 0), 1);
    EXPECT_EQ(ZORPStdBytes(out), data);
    EXPECT_EQ(GetFileContents(P(dir.Join("f.bin")), &out, 5000), 1);
    EXPECT_EQ(out.length(), 1000u);

    // Declared after dir and therefore destroyed first, so the process has left the folder by the
    // time dir goes.
    CwdGuard guard;
    ASSERT_TRUE(wxSetWorkingDirectory(P(dir.Path())));
    EXPECT_EQ(GetFileContents("f.bin", &out, 3), 1);
    EXPECT_EQ(out, "xxx");

    out = "stale";
    EXPECT_EQ(GetFileContents(P(dir.Join("missing")), &out, 0), 0);
    // A failed read clears the output, so old text cannot be mistaken for the contents of the
    // file.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(GetFileContents(P(dir.Path()), &out, 0), 0); // a folder is no file
    EXPECT_EQ(GetFileContents("", &out, 0), 0);

    EXPECT_TRUE(ReadFileContents(P(dir.Join("f.bin")), out));
    EXPECT_EQ(ZORPStdBytes(out), data);
    EXPECT_FALSE(ReadFileContents(P(dir.Join("missing")), out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(GetFileSize(P(dir.Join("f.bin"))), 1000u);
    // A missing file reports 0, the same as an empty one, so the size alone does not tell whether
    // a file exists.
    EXPECT_EQ(GetFileSize(P(dir.Join("missing"))), 0u);
    EXPECT_GT(GetFileModificationTime(P(dir.Join("f.bin"))), 1600000000L);
    EXPECT_EQ(GetFileModificationTime(""), 0);
}

TEST(FileUtil, WriteReplacesWholeFileAndKeepsOriginalOnFailure) {
    TempDir dir;
    const std::string path = dir.Join("out.txt");
    // Much longer than the 9 bytes written next, so a write that did not cut off the old contents
    // would leave a visible tail.
    ASSERT_TRUE(zorptest::WriteFile(path, std::string(500, 'L')));
    ::chmod(path.c_str(), 0640);
    wxString text = ZORPBytes(std::string("new\0text\xE9", 9));
    EXPECT_TRUE(WriteFileContents(P(path), text));
    EXPECT_EQ(zorptest::ReadFile(path), std::string("new\0text\xE9", 9));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The permissions of the old file must carry over. A newly created file put in its place would
    // otherwise have whatever mode the umask gives.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    wxString empty;
    EXPECT_FALSE(WriteFileContents("", empty));
    // A folder that cannot be written: the original stays and no temporary is left.
    if (::geteuid() != 0) {
        ::chmod(dir.Path().c_str(), 0555);
        // The folder now accepts no new entries, although the file itself is still writable. The
        // write must fail here and not fall back to overwriting the original in place.
        wxString other = "other";
        EXPECT_FALSE(WriteFileContents(P(path), other));
        ::chmod(dir.Path().c_str(), 0755);
        EXPECT_EQ(zorptest::ReadFile(path), std::string("new\0text\xE9", 9));
    }
    wxString none = "x";
    EXPECT_FALSE(WriteFileContents(P(dir.Join("no/such/folder/f")), none));
    // The target is a folder, which a file must not replace.
    EXPECT_FALSE(WriteFileContents(P(dir.Path()), none));
    wxArrayString files;
    // Hidden files are listed too, so a temporary with a dot name would count. Only out.txt may
    // remain after the one successful write and the failed ones.
    wxDir::GetAllFiles(P(dir.Path()), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
}

// A file gone before it is removed is no failure and no message; one that
// cannot be removed is both.
TEST(FileUtil, RemovingAFileAlreadyGoneIsNoFailure) {
    zorptest::TempDir dir;
    const std::string there = dir.Join("there.tmp"), folder = dir.Join("locked");
    ASSERT_TRUE(zorptest::WriteFile(there, "x"));
    ASSERT_TRUE(zorptest::MakeDirs(folder));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/held.tmp", "x"));
    // Removing a file needs write permission on its folder, not on the file, so this is what
    // protects held.tmp.
    ASSERT_EQ(0, chmod(folder.c_str(), 0500));
    const bool root = geteuid() == 0;  // whom a folder's permissions do not stop

    struct Messages : wxLog {
        int errors = 0;
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
            // In wxWidgets a lower level is more serious, so this counts errors and fatal errors
            // but not warnings.
            if (level <= wxLOG_Error) ++errors;
        }
    };
    auto* messages = new Messages;
    wxLog* before = wxLog::SetActiveTarget(messages);
    EXPECT_TRUE(RemoveFileIfThere(wxString(there)));
    EXPECT_FALSE(wxFileExists(there));
    EXPECT_TRUE(RemoveFileIfThere(wxString(there)));  // gone already
    EXPECT_TRUE(RemoveFileIfThere(wxString(dir.Join("never.tmp"))));
    EXPECT_EQ(0, messages->errors);
    if (!root) {
        // The only call here that may fail: the file is still there and could not be removed, so
        // it returns false and logs exactly one error.
        EXPECT_FALSE(RemoveFileIfThere(wxString(folder + "/held.tmp")));
        EXPECT_TRUE(wxFileExists(folder + "/held.tmp"));
        EXPECT_EQ(1, messages->errors);
    }
    // The previous target goes back before the delete, so wxLog never points to a destroyed
    // object.
    wxLog::SetActiveTarget(before);
    delete messages;
    // Gives back write permission so that the folder can be emptied during cleanup.
    chmod(folder.c_str(), 0700);
}

TEST(FileUtil, PathsAndFolders) {
    TempDir dir;
    EXPECT_TRUE(qrnPathExists(P(dir.Path())));
    EXPECT_FALSE(qrnPathExists(P(dir.Join("nope"))));
    EXPECT_FALSE(qrnPathExists(""));
    EXPECT_TRUE(FileNamesAreEqual("/A/b.TXT", "/a/B.txt"));
    // Paths are compared as text: ".." is not resolved and the two kinds of slash count as
    // different, even where both would lead to the same file.
    EXPECT_FALSE(FilePathsAreEqual("/a/../b", "/b"));
    EXPECT_FALSE(FilePathsAreEqual("/a/b", "\\a\\b"));

    EXPECT_TRUE(MakeDirPath("/", 0));
    EXPECT_FALSE(MakeDirPath("", 0));
    // MakeDirPath creates only the last folder of a path. With the parent missing it fails, and
    // the next check shows that it did not leave a partial path behind.
    EXPECT_FALSE(MakeDirPath(P(dir.Join("x/y")), 0)); // parent missing
    EXPECT_FALSE(wxDirExists(P(dir.Join("x"))));
    // MakeDirFullPath creates the missing parents as well, and a slash at the end does no harm.
    EXPECT_TRUE(MakeDirFullPath(P(dir.Join("x/y/z/")), 0));
    EXPECT_TRUE(wxDirExists(P(dir.Join("x/y/z"))));
    EXPECT_TRUE(MakeDirPath(P(dir.Join("x/y/w/")), 0));
    EXPECT_TRUE(wxDirExists(P(dir.Join("x/y/w"))));
    // A folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(MakeDirPath(P(dir.Join("x")), 0)); // exists already
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("file"), "f"));
    EXPECT_FALSE(MakeDirPath(P(dir.Join("file")), 0)); // a file is no folder
    // A plain file in the middle of the path cannot hold folders, so the call must fail.
    EXPECT_FALSE(MakeDirFullPath(P(dir.Join("file/sub")), 0));
}

TEST(FileUtil, PostScriptFolderForm) {
    // Pairs that convert both ways without loss. The forms below them are checked in one direction
    // only.
    const struct { const char* os; const char* ps; } cases[] = {
        {"/data/forms/", "%os%/data/forms/"},
        {"/", "%os%/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSdirPath2PSdirPath(c.os, false), c.ps) << c.os;
        EXPECT_EQ(PSdirPath2OSdirPath(c.ps), c.os) << c.ps;
    }
    // The drive letter becomes an ordinary first folder and backslashes become slashes: C:\data
    // turns into %os%/C/data.
    EXPECT_EQ(OSdirPath2PSdirPath("C:\\data\\forms\\", false), "%os%/C/data/forms/");
    // A doubled slash collapses into one.
    EXPECT_EQ(OSdirPath2PSdirPath("/a//b/", false), "%os%/a/b/");
    EXPECT_EQ(OSdirPath2PSdirPath("", false), "");
    EXPECT_EQ(PSdirPath2OSdirPath(""), "");
    EXPECT_EQ(PSdirPath2OSdirPath("%os%/"), "/");
    // The same path given as an array with one character per element, which must come out like the
    // string "/d/".
    wxArrayString chars;
    for (const char* c : {"/", "d", "/"})
        chars.Add(c);
    EXPECT_EQ(OSdirPath2PSdirPath(chars, false), "%os%/d/");

    // The string form is bytes ready for a PostScript string.
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    // Parentheses delimit strings in PostScript, so with the second argument true they are escaped
    // with a backslash.
    EXPECT_EQ(OSdirPath2PSdirPath("/a(b)/", true), "%os%/a\\(b\\)/");
    // Code page 65001 is UTF-8, so U+00E9 must appear as the two bytes C3 A9.
    const wxString u = OSdirPath2PSdirPath(wxString::FromUTF8("/\xC3\xA9/"), true);
    EXPECT_EQ(ZORPStdBytes(u), "%os%/\xC3\xA9/");
}

TEST(FileUtil, PostScriptStringFormEscapesShiftJisTrailBackslash) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    // U+8868 is 0x95 0x5C in Shift-JIS: its trail byte must not end up as an escape.
    const wxString ps = OSdirPath2PSdirPath(wxString::FromUTF8("/\xE8\xA1\xA8/"), true);
    const std::string bytes = ZORPStdBytes(ps);
    EXPECT_EQ(bytes.substr(0, 6), "%os%/\x95");
    // With a bare 0x5C the PostScript reader would take the backslash and the slash after it as an
    // escape and lose the backslash. Only that form is ruled out; the test does not fix how the
    // byte is escaped.
    EXPECT_NE(bytes, "%os%/\x95\x5C/");
    EXPECT_EQ(bytes.back(), '/');
}

TEST(FileUtil, RunningProcesses) {
    const unsigned long self = static_cast<unsigned long>(::getpid());
    // With an empty name only the process id is checked. With neither an id nor a name the answer
    // is false.
    EXPECT_TRUE(CheckForRunningProcess(self, ""));
    EXPECT_FALSE(CheckForRunningProcess(0, ""));
    // The test may be built into either of two programs, so one matching name is enough.
    EXPECT_TRUE(CheckForRunningProcess(self, "misc2_tests") || CheckForRunningProcess(self, "zorpmisc_tests"));
    // An id of 0 searches by name alone. The ".exe" ending is ignored, and in the zorpmisc_tests
    // program the match must also ignore letter case.
    EXPECT_TRUE(CheckForRunningProcess(0, "ZORPMISC_TESTS.exe") || CheckForRunningProcess(0, "misc2_tests.exe"));
    // The process exists but has another name. Both must fit, which protects against an id that
    // now belongs to a different program.
    EXPECT_FALSE(CheckForRunningProcess(self, "no-such-program"));
    EXPECT_FALSE(CheckForRunningProcess(0, "no-such-program.exe"));
}

TEST(FileUtil, StartsProgramsWithoutShell) {
    EXPECT_EQ(CreateNewProcess("", ""), 0u);
    TempDir dir;
    // The spaces and the semicolon test the quoting: the name must reach touch as one argument. If
    // the quotes were lost on the way to a shell, "touch injected" would run as a command of its
    // own.
    const std::string marker = dir.Join("it ran; touch injected");
    ZORPProcessInformation info;
    // The second argument is the full command line, so it repeats the program name as its first
    // word.
    const unsigned long pid = CreateNewProcess("/usr/bin/touch", "touch \"" + P(marker) + "\"", nullptr, &info);
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(info.processId, pid);
    // The child runs on its own, so its file may appear late. This waits at most 100 times 20 ms,
    // or 2 seconds, and stops as soon as the file is there.
    for (int i = 0; i < 100 && !wxFileExists(P(marker)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(wxFileExists(P(marker)));
    EXPECT_FALSE(wxFileExists(P(dir.Join("injected"))));
    // A program that cannot be started must be reported to the caller as 0, not as the id of a
    // child that fails later.
    EXPECT_EQ(CreateNewProcess(P(dir.Join("no-such-program")), ""), 0u);
}

TEST(FileUtil, HostAndDates) {
    const wxString host = GetHostServerName();
    EXPECT_FALSE(host.empty());
    EXPECT_LE(host.length(), 15u);
    wxString date, time;
    GetDateTimeNow(date, time);
    EXPECT_TRUE(date.Matches("????" "-??" "-??")) << date;
    EXPECT_TRUE(time.Matches("??:??:??:???")) << time;
    EXPECT_TRUE(CreateDateTimeStampStr().Matches("????_??_??_??_??_??_?" "??"));
    const wxString pid = CreateDateTimeStampPID();
    // 17 digits is the length of the stamp above without its underscores: 4 + 5 × 2 + 3.
    EXPECT_EQ(pid.length(), 17u);
    EXPECT_TRUE(pid.IsNumber());
    EXPECT_FALSE(GetCopyrightMsg_KAD().empty());
    EXPECT_FALSE(GetCopyrightMsg_NMT().empty());
    EXPECT_FALSE(GetCopyrightMsg_KUG().empty());
}

TEST(FileUtil, ModulesEnabledByStartFile) {
    // A module is on when a line names its file in parentheses, followed by "run". Leading spaces
    // and a trailing comment are allowed, and so is a missing space before "run", but a leading %
    // turns the line off. The path is matched without regard to case and with either kind of
    // slash, while "run" must be lower case. An entry for the file of another module does not
    // count, as with ids 2 and 8.
    const struct { int id; const char* text; bool on; } cases[] = {
        {1, "(%os%/C/qmf/src/qmf.417) run", true},
        {1, "  (%os%/C/qmf/src/qmf.417) run % trailing words", true},
        {1, "% (%os%/C/qmf/src/qmf.417) run", false},
        {1, "(%os%/C/qmf/src/qmf.417) RUN", false},
        {1, "(%os%/C/QMF/SRC/QMF.417) run", true},
        {4, "(C:\\qmf\\src\\qmf.qrc) run", true},
        {4, "(/opt/qmf/src/qmf.qrc) run", true},
        {2, "(/opt/qmf/src/qmf.417) run", false},
        {0, "(/x/qmf/src/zorp.qzj)run", true},
        {7, "/qmf/src/sucoat.cck run", false}, // no parentheses
        {8, "(/qmf/src/qmf.417) run", false},
        {1, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsModuleEnabledInZedOdaRun(static_cast<ZORP_MODULE_ID>(c.id), c.text), c.on) << c.id << " " << c.text;
    // A whole file with mixed line endings and a blank line. The entry sought is the second one,
    // so the search must not stop at the first "run" line.
    EXPECT_TRUE(IsModuleEnabledInZedOdaRun(ZORP_MODULE_MAXICODE,
                                           "%!PS\r\n\r\n(/a/qmf/src/qmf.417) run\n(/a/qmf/src/qmf.max) run\n"));

    TempDir dir;
    // No start file exists yet, which means that the module is off.
    EXPECT_FALSE(IsZORPModuleEnabled(ZORP_MODULE_PDF417, P(dir.Path())));
    ASSERT_TRUE(zorptest::MakeDirs(dir.Join("src")));
    // The start file is looked up as src/zedoda.run below the folder passed in.
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("src/zedoda.run"), "(/r/qmf/src/qmf.417) run\n"));
    EXPECT_TRUE(IsZORPModuleEnabled(ZORP_MODULE_PDF417, P(dir.Path())));
    EXPECT_FALSE(IsZORPModuleEnabled(ZORP_MODULE_QRCODE, P(dir.Path())));
    EXPECT_FALSE(IsZORPModuleEnabled(ZORP_MODULE_PDF417, ""));
}

} // namespace

#include "config/QRNConfig.h"

namespace {

// The name is both input and output: ".ini" is added to it even when no file is found, so it must
// be set again before the next call.
TEST(FileUtil, FindIniConfigFile) {
    zorptest::IsolatedHome home;
    wxString name;
    EXPECT_FALSE(FindIniConfigFileOK(name));
    name = "dorx";
    EXPECT_FALSE(FindIniConfigFileOK(name));
    EXPECT_EQ(name, "dorx.ini");
    {
        // Writing through a config object puts the file where the search is expected to look,
        // which ties the two lookups together.
        QRNIniConfig c("dorx", wxEmptyString, wxEmptyString);
        c.Write("k", "v");
        c.Flush();
    }
    name = "dorx";
    EXPECT_TRUE(FindIniConfigFileOK(name));
    EXPECT_EQ(name, "dorx.ini");
}

} // namespace

// A folder tree goes with everything in it; links in it are removed, and
// what they lead to outside stays.
TEST(FileUtil, RemovingAFolderTreeNeverFollowsItsLinks) {
    zorptest::TempDir dir;
    const std::string tree = dir.Join("tree"), outside = dir.Join("outside");
    ASSERT_TRUE(zorptest::MakeDirs(tree + "/sub/deeper"));
    ASSERT_TRUE(zorptest::MakeDirs(outside));
    ASSERT_TRUE(zorptest::WriteFile(outside + "/keep.frm", "kept"));
    ASSERT_TRUE(zorptest::WriteFile(tree + "/a.frm", "a"));
    ASSERT_TRUE(zorptest::WriteFile(tree + "/sub/deeper/b.frm", "b"));
    // One link leads to a folder and one to a file, both outside the tree. A removal that followed
    // the first would delete keep.frm.
    ASSERT_EQ(0, symlink(outside.c_str(), (tree + "/folder-link").c_str()));
    ASSERT_EQ(0, symlink((outside + "/keep.frm").c_str(), (tree + "/sub/file-link").c_str()));
    EXPECT_TRUE(RemoveFolderTree(tree));
    struct stat st;
    // lstat looks at the entry itself, so even a leftover link with no target would be noticed.
    EXPECT_NE(0, lstat(tree.c_str(), &st));
    EXPECT_EQ(zorptest::ReadFile(outside + "/keep.frm"), "kept");
    EXPECT_TRUE(RemoveFolderTree(tree));  // gone already
    // An empty name also counts as nothing to remove.
    EXPECT_TRUE(RemoveFolderTree(""));

    // A link given as the folder: the link goes, its folder stays.
    ASSERT_EQ(0, symlink(outside.c_str(), dir.Join("link").c_str()));
    // The starting point needs the same care as the entries inside: here the name passed in is
    // itself a link.
    EXPECT_TRUE(RemoveFolderTree(dir.Join("link")));
    EXPECT_EQ(zorptest::ReadFile(outside + "/keep.frm"), "kept");
}

// Folders named for their owner process: those of an ended owner of this
// user go with what they hold; the rest stay.
TEST(FileUtil, FoldersOfEndedOwnersAreRemoved) {
    zorptest::TempDir dir;
    const std::string ownPattern = OwnedFolderPattern(dir.Path(), "zorp-host-");
    // The process id in the name tells later who owns the folder. The six X's at the end are the
    // form mkdtemp expects and fills in.
    EXPECT_EQ(ownPattern, dir.Path() + "/zorp-host-" + std::to_string(getpid()) + "-XXXXXX");
    // Above any process id the system hands out: an owner that has ended.
    const std::string ended = dir.Join("zorp-host-99999990-abcdef"), own = dir.Join("zorp-host-" + std::to_string(getpid()) + "-abcdef");
    // Only the first of these may be removed, along with what it holds. The second belongs to this
    // running process, the third has no process id and the fourth has another prefix.
    for (const std::string& folder : {ended + "/zorpwki-x", own, dir.Join("zorp-host-abcdef"), dir.Join("other-99999990-abcdef")})
        ASSERT_TRUE(zorptest::MakeDirs(folder));
    ASSERT_TRUE(zorptest::WriteFile(ended + "/zorpwki-x/page", "p"));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("zorp-host-99999991-abcdef"), "a file, not a folder"));
    // Held (by a process this one cannot see), a folder stays.
    const std::string held = dir.Join("zorp-host-99999992-abcdef");
    ASSERT_TRUE(zorptest::MakeDirs(held));
    // The folder counts as held while this descriptor is open, so it must not be closed before the
    // first sweep has been checked.
    const int hold = HoldFolder(held);
    ASSERT_GE(hold, 0);
    // The result is the number of folders removed: only the one of the ended owner, since the held
    // one is passed over.
    EXPECT_EQ(1, RemoveFoldersOfEndedOwners(dir.Path(), "zorp-host-"));
    struct stat st;
    EXPECT_NE(0, lstat(ended.c_str(), &st));
    EXPECT_EQ(0, lstat(held.c_str(), &st));
    close(hold);
    // With the hold released, the same call now removes that folder, which shows that nothing else
    // was keeping it.
    EXPECT_EQ(1, RemoveFoldersOfEndedOwners(dir.Path(), "zorp-host-"));
    EXPECT_NE(0, lstat(held.c_str(), &st));
    // Checked after both sweeps. The last name has the right form and an ended owner, but it is a
    // plain file and therefore stays.
    for (const std::string& kept : {own, dir.Join("zorp-host-abcdef"), dir.Join("other-99999990-abcdef"), dir.Join("zorp-host-99999991-abcdef")})
        EXPECT_EQ(0, lstat(kept.c_str(), &st)) << kept;
}

/*
 * Drives the zip side of QzkitArchiver, and also unzip_main and the self-test writer directly,
 * checking archive listings, messages, permissions and extracted trees. Archives are made by the
 * archiver, by the zip program, or by WriteZip when a test needs entries with special names or
 * modes. Extraction goes to the current folder, so a QzkitWorkingFolderScope surrounds it. Several
 * tests mirror the tar ones, and their expectations differ where the two back ends report things
 * differently.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "QzkitArchiveTestUtil.h"
#include "qzkit/QzkitArchiver.h"
#include "TestUtil.h"

using namespace zorptest;

namespace {

// The folder is passed on only through the working folder, so the scope must stay alive until
// Extract has returned.
std::string QzkitZipExtractInto(QzkitArchiver& a, const std::string& archive, const std::string& folder) {
    QzkitWorkingFolderScope scope(folder);
    return a.Extract(archive);
}

}  // namespace

TEST(QzkitZip, EntriesKeepOrderAndGivenNames) {
    TempDir dir;
    WriteFile(dir.Join("p.qpz"), "<?xml version='1.0'?>");
    WriteFile(dir.Join("b.frm"), std::string(40000, 'b'));
    WriteFile(dir.Join("a.frm"), "a");
    QzkitArchiver a;
    QzkitStringList files;
    // The names are deliberately not in alphabetical order, so the listing below can tell the
    // given order from a sorted one.
    for (const char* n : {"p.qpz", "b.frm", "a.frm"}) files.Append(dir.Join(n));
    std::vector<std::pair<long long, long long>> progress;
    a.SetProgress([&progress](QzkitArchiver*, const char*, long long, long long, long long started,
                              long long done, const char*, long long, long long) {
        progress.emplace_back(started, done);
        return 0;
    });
    // No dot in the name: ".qzc" is appended.
    ASSERT_EQ(a.Create(dir.Join("container"), files), "");
    std::string archive = dir.Join("container.qzc");
    // A zip archive made here stores the full paths it was given, where the tar back end stores
    // bare file names. The folders are dropped on extraction instead.
    EXPECT_EQ(ZipNames(archive), (std::vector<std::string>{dir.Join("p.qpz"), dir.Join("b.frm"), dir.Join("a.frm")}));
    EXPECT_EQ(a.EntryCount(), 3);
    // The sizes are 21 bytes for the XML line, 40000 for b.frm and 1 for a.frm. The last progress
    // call must reach the same sum with all three entries started.
    EXPECT_EQ(a.TotalBytes(), 40022);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(3LL, 40022LL));
    EXPECT_FALSE(a.IsTar(archive));
    EXPECT_EQ(RunProgram({"unzip", "-tq", archive}), 0);

    // unzip_main tries the name with ".qzc" only when the name itself fails.
    std::string out = dir.Join("out");
    MakeDirs(out);
    EXPECT_EQ(QzkitZipExtractInto(a, dir.Join("container"), out), "");
    EXPECT_EQ(ReadFile(out + "/b.frm"), std::string(40000, 'b'));
    EXPECT_EQ(Tree(out), (std::set<std::string>{"p.qpz", "b.frm", "a.frm"}));
}

TEST(QzkitZip, FailedCreationKeepsTheOldArchive) {
    TempDir dir;
    WriteFile(dir.Join("old.qzc"), "old archive");
    QzkitArchiver a;
    QzkitStringList files;
    files.Append(dir.Join("missing.frm"));
    std::string message = a.Create(dir.Join("old.qzc"), files);
    // The message names the source file that could not be read, not the archive. The template
    // keeps the placeholder, so a caller can recognise the kind of error whatever the path is.
    EXPECT_EQ(message, "ERROR (Minizip): Could not read " + dir.Join("missing.frm") + " in archive");
    EXPECT_EQ(a.MessageTemplate(), "ERROR (Minizip): Could not read %s in archive");
    EXPECT_EQ(ReadFile(dir.Join("old.qzc")), "old archive");
    // The listing also rules out a half-written archive left beside the old one.
    EXPECT_EQ(Tree(dir.Path()), std::set<std::string>{"old.qzc"});
}

// A container is made to be passed on: a new one gets the user's usual
// permissions, one made again keeps those its owner gave it (both back ends).
TEST(QzkitZip, CreatedArchivesGetTheUsualPermissions) {
    // The umask belongs to the whole process, so the old value is saved and put back after the
    // loop. With 022 a new file loses write permission for group and others, which gives the 0644
    // expected below.
    const mode_t saved = umask(022);
    for (bool tar : {false, true}) {
        SCOPED_TRACE(tar ? "tar" : "zip");
        TempDir dir;
        WriteFile(dir.Join("a.frm"), "a");
        QzkitArchiver a;
        a.SetUseTar(tar);
        QzkitStringList files;
        files.Append(dir.Join("a.frm"));
        const std::string archive = dir.Join("c.qzc");
        ASSERT_EQ(a.Create(archive, files), "");
        struct stat st;
        ASSERT_EQ(stat(archive.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        // 0640 differs from what a new file would get, so the second check can only pass if the
        // mode is carried over from the archive being replaced.
        ASSERT_EQ(chmod(archive.c_str(), 0640), 0);
        ASSERT_EQ(a.Create(archive, files), "");
        ASSERT_EQ(stat(archive.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    umask(saved);
}

TEST(QzkitZip, ReadsArchivesOfTheZipTool) {
    TempDir dir;
    MakeDirs(dir.Join("src/deep/er"));
    WriteFile(dir.Join("src/deep/er/x.frm"), "x");
    // The extension is in capitals: the search for the project file must ignore case.
    WriteFile(dir.Join("src/Proj.QPZ"), "<?xml?>");
    ASSERT_EQ(RunProgram({"zip", "-qr", dir.Join("tool.zip"), "deep", "Proj.QPZ"}, dir.Join("src")), 0);
    std::string out = dir.Join("out");
    MakeDirs(out);
    QzkitArchiver a;
    EXPECT_EQ(QzkitZipExtractInto(a, dir.Join("tool.zip"), out), "");
    // x.frm is stored as deep/er/x.frm and arrives without its folders. Unlike a folder entry in a
    // tar archive, the ones zip -r stores create nothing here.
    EXPECT_EQ(Tree(out), (std::set<std::string>{"x.frm", "Proj.QPZ"}));

    std::string find = dir.Join("find");
    MakeDirs(find);
    QzkitWorkingFolderScope scope(find);
    EXPECT_EQ(a.FindProjectFile(dir.Join("tool.zip")), "");
    // The zip side returns the member name alone, while the tar side returns a full path.
    EXPECT_EQ(a.ProjectFileFound(), "Proj.QPZ");
    EXPECT_EQ(Tree(find), std::set<std::string>{"Proj.QPZ"});
    // The bare name is enough to find a member that is stored below deep/er.
    EXPECT_EQ(a.ExtractMember(dir.Join("tool.zip"), "x.frm"), "");
    EXPECT_EQ(a.ExtractMember(dir.Join("tool.zip"), "none.frm"), "ERROR (Minizip): File none.frm not found in archive");
    EXPECT_EQ(a.MessageTemplate(), "ERROR (Minizip): File %s not found in archive");
}

TEST(QzkitZip, ArchiveWithoutProjectFileAndUnreadableArchives) {
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.Join("n.zip"), {{"a.frm", "a"}}));
    QzkitArchiver a;
    QzkitWorkingFolderScope scope(dir.Path());
    EXPECT_EQ(a.FindProjectFile(dir.Join("n.zip")), "ERROR (Minizip): No .qpz file found in archive " + dir.Join("n.zip"));
    // The first two letters match the start of a zip file, but nothing after them does. The error
    // names both attempts, the path as given and the path with ".qzc" added.
    WriteFile(dir.Join("junk.qzc"), "PK but not a zip");
    std::string junk = dir.Join("junk.qzc");
    EXPECT_EQ(a.Extract(junk), "ERROR (Minizip): Cannot open " + junk + " or " + junk + ".qzc");
    // An empty file is read as tar and holds nothing.
    WriteFile(dir.Join("empty.qzc"), "");
    EXPECT_TRUE(a.IsTar(dir.Join("empty.qzc")));
    EXPECT_FALSE(a.IsTar(dir.Join("no-such-file")));
}

TEST(QzkitZip, DroppedPathsWithTheSameFileNameOverwriteByDefault) {
    TempDir dir;
    // A temporary name made by adding characters to this one would exceed the limit, so extraction
    // must cope without doing that.
    std::string longest(255, 'n');  // the longest name a folder can hold
    // A backslash separates folders just as a slash does, so the first two entries both become
    // x.frm. No question callback is set, and the later entry wins.
    ASSERT_TRUE(WriteZip(dir.Join("d.zip"), {{"one\\x.frm", "first"}, {"two/x.frm", "second"}, {"d/" + longest, "l"}}));
    std::string out = dir.Join("out");
    MakeDirs(out);
    QzkitArchiver a;
    EXPECT_EQ(QzkitZipExtractInto(a, dir.Join("d.zip"), out), "");
    EXPECT_EQ(ReadFile(out + "/x.frm"), "second");
    EXPECT_EQ(ReadFile(out + "/" + longest), "l");
}

TEST(QzkitZip, HostileArchiveWritesNothingOutsideAndNoSpecialBits) {
    TempDir dir;
    std::string out = dir.Join("target");
    std::string outside = dir.Join("outside");
    MakeDirs(out);
    MakeDirs(outside);
    WriteFile(outside + "/victim", "precious");
    symlink((outside + "/victim").c_str(), (out + "/trap").c_str());
    // For the link entry the data is the target path and the third value marks it as a symbolic
    // link. The FIFO is expressed only through the file type bits in its mode.
    std::vector<ZipEntry> entries = {
        {"../evil1", "e1"},
        {outside + "/evil2", "e2"},
        {"a\\..\\..\\evil3", "e3"},
        {"../../escape/", ""},
        {"link", outside + "/victim", true, 0777},
        {"fifo", "", false, S_IFIFO | 0644},
        {"suid", "s", false, 06777},
        {"dup", "first"},
        {"dup", "second"},
        {"trap", "not through the link"},
        {"x/..", "dots"},
    };
    ASSERT_TRUE(WriteZip(dir.Join("hostile.zip"), entries));
    QzkitArchiver a;
    // The folder entry that climbs out is dropped without a message here; the tar back end reports
    // the same case with tag 17.
    EXPECT_EQ(QzkitZipExtractInto(a, dir.Join("hostile.zip"), out), "");
    // Links and pipes are not extracted, and the report names each of them.
    EXPECT_EQ(a.SkippedEntries(), (std::vector<std::string>{"Entry link not extracted: it is a symbolic link",
                                                             "Entry fifo not extracted: it is a named pipe (FIFO)"}));
    EXPECT_EQ(Tree(outside), std::set<std::string>{"victim"});
    EXPECT_EQ(ReadFile(outside + "/victim"), "precious");
    EXPECT_EQ(Tree(dir.Path()),
              (std::set<std::string>{"hostile.zip", "outside/", "outside/victim", "target/", "target/evil1",
                                     "target/evil2", "target/evil3", "target/suid", "target/dup", "target/trap"}));
    EXPECT_EQ(ReadFile(out + "/dup"), "second");
    struct stat st;
    ASSERT_EQ(lstat((out + "/trap").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    ASSERT_EQ(stat((out + "/suid").c_str(), &st), 0);
    // One mask covers both rules: no setuid, setgid or sticky bit, and no write permission for
    // group or others.
    EXPECT_EQ(st.st_mode & 07022, 0u);

    // With paths kept (not used by the library), ".." is refused outright.
    std::string kept = dir.Join("kept");
    MakeDirs(kept);
    QzkitWorkingFolderScope scope(kept);
    std::string archive = dir.Join("hostile.zip");
    const char* argv[] = {"unzip_main", "-o", archive.c_str(), nullptr};
    unzip_main(3, argv);
    EXPECT_EQ(Tree(outside), std::set<std::string>{"victim"});
    // Even plain names such as dup are absent. The archive starts with "../evil1", and refusing it
    // ends the run instead of moving on to the next entry.
    EXPECT_EQ(Tree(kept), std::set<std::string>{});
}

TEST(QzkitZip, CorruptEntryKeepsTheExistingFile) {
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.Join("c.zip"), {{"a.frm", std::string(5000, 'n')}}));
    std::string zip = ReadFile(dir.Join("c.zip"));
    // Damage the compressed data (it follows the 30-byte local header and the name).
    for (size_t i = 40; i < 60; ++i) zip[i] = static_cast<char>(zip[i] ^ 0x5a);
    WriteFile(dir.Join("c.zip"), zip);
    std::string out = dir.Join("out");
    MakeDirs(out);
    WriteFile(out + "/a.frm", "old");
    QzkitArchiver a;
    std::string message = QzkitZipExtractInto(a, dir.Join("c.zip"), out);
    EXPECT_EQ(message.rfind("ERROR (Minizip): Error# ", 0), 0u) << message;
    EXPECT_EQ(ReadFile(out + "/a.frm"), "old");
    // The output produced before the error was found must not survive under another name.
    EXPECT_EQ(Tree(out), std::set<std::string>{"a.frm"});
}

TEST(QzkitZip, SelfTestWriter) {
    TempDir dir;
    WriteFile(dir.Join("foo.txt"), "foo");
    WriteFile(dir.Join("bar.txt"), std::string(20000, 'b'));
    QzkitWorkingFolderScope scope(dir.Path());
    std::vector<std::pair<int, std::string>> members;
    // A null name is recorded as "-", because a std::string cannot be built from a null pointer.
    QzkitSetSelfTestMemberHook([&members](int n, const char* name) { members.emplace_back(n, name ? name : "-"); });
    // The messages are kept outside any object, so text from an earlier run has to be cleared
    // before they are compared.
    QzkitClearSelfTestZipMessages();
    const char* argv[] = {"this", "test.zip", "-o", "foo.txt", "bar.txt", "/abs.txt", nullptr};
    QzkitSelfTestZip(6, argv);
    EXPECT_EQ(QzkitSelfTestZipMessages(), "");
    // "/abs.txt" is left out of the archive, and no message is given for it.
    EXPECT_EQ(ZipNames(dir.Join("test.zip")), (std::vector<std::string>{"foo.txt", "bar.txt"}));
    // The number counts the files finished so far: foo.txt is announced with 0, bar.txt with 1,
    // and the closing calls carry 2.
    EXPECT_EQ(members, (std::vector<std::pair<int, std::string>>{{0, dir.Join("foo.txt")}, {1, "-"}, {1, "-"},
                                                                  {1, dir.Join("bar.txt")}, {2, "-"}, {2, "-"},
                                                                  {2, "-"}}));
    // There is no "-o" this time, and ".zip" is added to the name. The existing file leads to the
    // question, and without a yes it is left as it was.
    const char* again[] = {"this", "test", "foo.txt", nullptr};
    WriteFile(dir.Join("test.zip"), "keep");
    QzkitSelfTestZip(3, again);
    EXPECT_EQ(QzkitSelfTestZipMessages(), "The file test.zip exist. Overwrite ? [y]es, [n]o : ");
    EXPECT_EQ(ReadFile(dir.Join("test.zip")), "keep");
    // The hook holds a reference to the local members vector, so it must be removed before that
    // vector goes out of scope.
    QzkitSetSelfTestMemberHook(nullptr);
}

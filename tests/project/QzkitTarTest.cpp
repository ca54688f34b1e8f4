/*
 * Drives the tar side of QzkitArchiver, through its methods and through pdtar_main, and checks the
 * resulting bytes, messages and folder contents. Each test works in its own TempDir. Input
 * archives come from the archiver itself, from the system's tar program, or block by block from
 * TarEntry, with TarEnd closing the complete ones. Extraction writes to the current folder, so a
 * QzkitWorkingFolderScope has to be alive around each such call. Results are read back with
 * ReadFile for content and Tree for the full set of names, so a stray file fails a test just as a
 * lost one does.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "QzkitArchiveTestUtil.h"
#include "qzkit/QzkitArchiver.h"
#include "TestUtil.h"

using namespace zorptest;

namespace {

// Builds one fixed-width header field: the formatted number, filled up with NUL bytes. For example
// "%6llo " with 0644 gives "   644 " (seven characters), and the resize adds one NUL to reach 8. A
// text longer than width would be cut, not refused.
std::string Field(const char* format, unsigned long long v, size_t width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, v);
    std::string s(buffer);
    s.resize(width, '\0');
    return s;
}

// Extract takes no target folder, so the scope sets it through the working folder. The scope
// object is destroyed only after the return value has been computed, which keeps the folder in
// force for the whole extraction.
std::string QzkitTarExtractInto(QzkitArchiver& a, const std::string& archive, const std::string& folder) {
    QzkitWorkingFolderScope scope(folder);
    return a.Extract(archive);
}

}  // namespace

TEST(QzkitTar, WritesTheExactHeaderAndWholeRecords) {
    TempDir dir;
    std::string file = dir.Join("a.txt");
    WriteFile(file, "hello");
    // Mode and times are set explicitly because both end up in the header that is compared byte by
    // byte below; the umask and the clock would otherwise decide them.
    chmod(file.c_str(), 0644);
    struct utimbuf times = {1000000000, 1000000000};
    utime(file.c_str(), &times);
    std::string empty = dir.Join("empty.txt");
    WriteFile(empty, "");

    QzkitArchiver a;
    a.SetUseTar(true);
    QzkitStringList files;
    files.Append(file);
    files.Append(empty);
    ASSERT_EQ(a.Create(dir.Join("out.qzc"), files), "");
    EXPECT_EQ(a.TaskText(), "Creating archive: " + dir.Join("out.qzc"));
    EXPECT_EQ(a.EntryCount(), 2);
    EXPECT_EQ(a.TotalBytes(), 5);
    EXPECT_EQ(a.BytesDone(), 5);

    std::string tar = ReadFile(dir.Join("out.qzc"));
    // Header, data block, second header and two zero blocks make 5 blocks of 512 bytes. The file
    // is still 10240 bytes long because output is filled up to whole records of 20 blocks.
    ASSERT_EQ(tar.size(), 10240u);
    std::string expected(512, '\0');
    expected.replace(0, 5, "a.txt");
    expected.replace(100, 8, Field("%6llo ", 0644, 8));
    expected.replace(108, 8, Field("%6llo ", getuid(), 8));
    expected.replace(116, 8, Field("%6llo ", getgid(), 8));
    expected.replace(124, 12, "          5 ");
    // This is the modification time 1000000000 written in octal.
    expected.replace(136, 12, " 7346545000 ");
    // The checksum is summed with its own field holding eight spaces, so these must be in place
    // before the loop and are replaced by the result only afterwards. The final field is six octal
    // digits followed by two NULs.
    expected.replace(148, 8, "        ");
    unsigned sum = 0;
    for (unsigned char c : expected) sum += c;
    expected.replace(148, 8, Field("%6llo", sum, 8));
    EXPECT_EQ(tar.substr(0, 512), expected);
    EXPECT_EQ(tar.substr(512, 512), "hello" + std::string(507, '\0'));
    // The empty file: a header and no data blocks, then the two zero blocks.
    EXPECT_EQ(tar.substr(1024, 9), "empty.txt");
    EXPECT_EQ(tar.substr(1024 + 124, 12), "          0 ");
    // The second header ends at 1536. The remaining 8704 bytes are 17 zero blocks: the two that
    // end the archive and 15 of record padding.
    EXPECT_EQ(tar.substr(1536), std::string(10240 - 1536, '\0'));

    // Another tool reads it.
    std::string other = dir.Join("other");
    MakeDirs(other);
    ASSERT_EQ(RunProgram({"tar", "-xf", dir.Join("out.qzc"), "-C", other}), 0);
    EXPECT_EQ(ReadFile(other + "/a.txt"), "hello");
}

TEST(QzkitTar, NameLengthLimitAndMultiRecordArchives) {
    TempDir dir;
    // With ".frm" added the names are 99 and 100 characters long. The name field has 100 bytes, as
    // the mode starts at offset 100, so 99 characters leave room for a closing NUL and 100 do not.
    std::string n99(95, 'n'), n100(96, 'n');
    n99 += ".frm";
    n100 += ".frm";
    WriteFile(dir.Join(n99), "ok");
    WriteFile(dir.Join(n100), "too long");
    std::string big(30000, 'b');
    WriteFile(dir.Join("big.bin"), big);
    QzkitArchiver a;
    a.SetUseTar(true);
    QzkitStringList files;
    files.Append(dir.Join(n99));
    files.Append(dir.Join(n100));
    std::string message = a.Create(dir.Join("x.tar"), files);
    // Searching with rfind from position 0 is a prefix test: the text after "reason: " is left
    // open. The message names the 100-character file, so the 99-character one before it was
    // accepted.
    EXPECT_EQ(message.rfind("ERROR (Minizip): Internal - tag: 70, file: " + dir.Join(n100) + ", reason: ", 0), 0u)
        << message;
    EXPECT_EQ(a.MessageTemplate(), "ERROR (Minizip): Internal - tag: %d, file: %s, reason: %s");
    // A failed write leaves no archive behind.
    EXPECT_FALSE(access(dir.Join("x.tar").c_str(), F_OK) == 0);

    QzkitStringList ok;
    ok.Append(dir.Join(n99));
    ok.Append(dir.Join("big.bin"));
    ASSERT_EQ(a.Create(dir.Join("x.tar"), ok), "");
    std::string tar = ReadFile(dir.Join("x.tar"));
    EXPECT_EQ(tar.size() % 10240, 0u);
    // One header and one data block for the short file, one header and 59 data blocks for the
    // 30000 bytes, and two end blocks give 32768 bytes. Three records hold only 60 blocks, so a
    // fourth is needed: 4 * 10240 = 40960.
    EXPECT_EQ(tar.size(), 40960u);  // 64 blocks
    std::string out = dir.Join("out");
    MakeDirs(out);
    EXPECT_EQ(QzkitTarExtractInto(a, dir.Join("x.tar"), out), "");
    EXPECT_EQ(ReadFile(out + "/" + n99), "ok");
    EXPECT_EQ(ReadFile(out + "/big.bin"), big);
}

TEST(QzkitTar, ReadsArchivesOfOtherToolsAndDropsPaths) {
    TempDir dir;
    MakeDirs(dir.Join("src/sub"));
    WriteFile(dir.Join("src/a.frm"), "A");
    WriteFile(dir.Join("src/sub/b.frm"), std::string(2000, 'B'));
    WriteFile(dir.Join("src/p.qpz"), "<?xml?>");
    // At 124 characters this name does not fit the 100-byte name field, which forces the tar
    // program to use its extension for long names.
    std::string longName = std::string(120, 'l') + ".frm";
    WriteFile(dir.Join("src/" + longName), "long");
    ASSERT_EQ(RunProgram({"tar", "-cf", dir.Join("gnu.tar"), "-C", dir.Join("src"), "a.frm", "sub", "p.qpz", longName}), 0);
    // This archive has no p.qpz, which is why the exact listing checked for it further down does
    // not contain one.
    ASSERT_EQ(RunProgram({"tar", "--format=posix", "-cf", dir.Join("posix.tar"), "-C", dir.Join("src"), "a.frm", "sub",
                          longName}),
              0);
    for (const char* name : {"gnu.tar", "posix.tar"}) {
        std::string out = dir.Join(std::string("out-") + name);
        MakeDirs(out);
        QzkitArchiver a;
        EXPECT_TRUE(a.IsTar(dir.Join(name)));
        EXPECT_EQ(QzkitTarExtractInto(a, dir.Join(name), out), "") << name;
        EXPECT_EQ(ReadFile(out + "/a.frm"), "A") << name;
        EXPECT_EQ(ReadFile(out + "/b.frm"), std::string(2000, 'B')) << name;
        // The entry is stored as sub/b.frm, but only its last part is used. The folder entry
        // itself still creates an empty "sub/", as the listing of out-posix.tar shows.
        EXPECT_FALSE(access((out + "/sub/b.frm").c_str(), F_OK) == 0);
    }
    // GNU long names and POSIX "path" records name the entry that follows them.
    EXPECT_EQ(ReadFile(dir.Join("out-gnu.tar/" + longName)), "long");
    EXPECT_EQ(ReadFile(dir.Join("out-posix.tar/" + longName)), "long");
    EXPECT_EQ(Tree(dir.Join("out-posix.tar")), (std::set<std::string>{"a.frm", "b.frm", "sub/", longName}));
    // Find the project file, and one member.
    std::string out = dir.Join("find");
    MakeDirs(out);
    QzkitArchiver a;
    {
        QzkitWorkingFolderScope scope(out);
        EXPECT_EQ(a.FindProjectFile(dir.Join("gnu.tar")), "");
        // For a tar archive the result is the full path in the working folder. The zip counterpart
        // of this test gets the bare member name instead, so callers see two forms.
        EXPECT_EQ(a.ProjectFileFound(), out + "/p.qpz");
        EXPECT_EQ(a.ExtractMember(dir.Join("gnu.tar"), "a.frm"), "");
        std::string missing = a.ExtractMember(dir.Join("gnu.tar"), "nope.frm");
        EXPECT_NE(missing.find("tag: 79, file: nope.frm"), std::string::npos) << missing;
    }
    // Looking for the project file also extracts it. The failed request for nope.frm leaves
    // nothing behind.
    EXPECT_EQ(Tree(out), (std::set<std::string>{"p.qpz", "a.frm"}));
}

TEST(QzkitTar, ChecksumMismatchEndsReadingSilently) {
    TempDir dir;
    std::string bad = TarHeader("two.frm", '0', "22");
    // Changing 't' to 'T' lowers the byte sum by 32 while the rest of the header stays well
    // formed.
    bad[0] = 'T';  // the stored checksum no longer fits
    // The valid three.frm after the damaged header shows that reading stops there and does not
    // pick up again at the next good header. The entry already read, one.frm, stays extracted and
    // the result is still an empty message.
    std::string body = TarEntry("one.frm", '0', "11") + bad + std::string(512, '\0') + TarEntry("three.frm", '0', "33");
    WriteFile(dir.Join("x.tar"), TarEnd(body));
    std::string out = dir.Join("out");
    MakeDirs(out);
    QzkitArchiver a;
    EXPECT_EQ(QzkitTarExtractInto(a, dir.Join("x.tar"), out), "");
    EXPECT_EQ(Tree(out), std::set<std::string>{"one.frm"});
}

TEST(QzkitTar, HostileArchiveWritesNothingOutsideAndNoSpecialBits) {
    TempDir dir;
    std::string out = dir.Join("target");
    std::string outside = dir.Join("outside");
    MakeDirs(out);
    MakeDirs(outside);
    WriteFile(outside + "/victim", "precious");
    // The link is in place before extraction, under a name the archive also contains. Writing
    // through it would change victim; the entry has to replace the link itself.
    symlink((outside + "/victim").c_str(), (out + "/trap").c_str());
    WriteFile(out + "/keep.frm", "old");

    std::string body;
    // File entries are reduced to their last path part, with a backslash counting as a separator
    // too, so these four end up as evil1 to evil4 in the target folder.
    body += TarEntry("../evil1", '0', "e1");
    body += TarEntry(outside + "/evil2", '0', "e2");
    body += TarEntry("a\\..\\..\\evil3", '0', "e3");
    body += TarEntry("sub/../../evil4", '0', "e4");
    // The type characters are those of the tar format: '0' file, '1' hard link, '2' symbolic link,
    // '3' character device, '5' folder, '6' FIFO.
    body += TarEntry("link", '2', "", 0777, outside + "/victim");
    body += TarEntry("hard", '1', "", 0644, outside + "/victim");
    body += TarEntry("dev", '3', "");
    body += TarEntry("fifo", '6', "");
    body += TarEntry("suid", '0', "s", 06777);
    body += TarEntry("dup", '0', "first");
    body += TarEntry("dup", '0', "second");
    body += TarEntry("../../escape/", '5', "");
    body += TarEntry("../escape2", '5', "");
    // This entry follows the refused folders and is still extracted, so an error on one entry is
    // reported at the end without stopping the run.
    body += TarEntry("trap", '0', "not through the link");
    body += TarEntry("..", '0', "dots");
    WriteFile(dir.Join("hostile.tar"), TarEnd(body));

    QzkitArchiver a;
    std::string message = QzkitTarExtractInto(a, dir.Join("hostile.tar"), out);
    EXPECT_NE(message.find("tag: 17"), std::string::npos) << message;  // the escaping folders
    // Links, devices and pipes are not extracted, and the report names each of them.
    EXPECT_EQ(a.SkippedEntries(), (std::vector<std::string>{"Entry link not extracted: it is a symbolic link",
                                                             "Entry hard not extracted: it is a hard link",
                                                             "Entry dev not extracted: it is a device",
                                                             "Entry fifo not extracted: it is a named pipe (FIFO)"}));

    EXPECT_EQ(Tree(outside), std::set<std::string>{"victim"});
    EXPECT_EQ(ReadFile(outside + "/victim"), "precious");
    // The whole tree is compared, so escape, escape2 and the four skipped entries must be absent,
    // and the entry named ".." must have produced no file.
    EXPECT_EQ(Tree(dir.Path()),
              (std::set<std::string>{"hostile.tar", "outside/", "outside/victim", "target/", "target/evil1",
                                     "target/evil2", "target/evil3", "target/evil4", "target/suid",
                                     "target/dup", "target/trap", "target/keep.frm"}));
    EXPECT_EQ(ReadFile(out + "/dup"), "second");
    EXPECT_EQ(ReadFile(out + "/keep.frm"), "old");
    struct stat st;
    // lstat looks at the name itself; stat would follow a remaining link and report the regular
    // file behind it.
    ASSERT_EQ(lstat((out + "/trap").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile(out + "/trap"), "not through the link");
    ASSERT_EQ(stat((out + "/suid").c_str(), &st), 0);
    // The entry asks for 06777. The setuid, setgid and sticky bits must be gone, and so must write
    // permission for group and others.
    EXPECT_EQ(st.st_mode & 07000, 0u);
    EXPECT_EQ(st.st_mode & 0022, 0u);
}

TEST(QzkitTar, OverwriteQuestionDecidesAndStopsNothingElse) {
    TempDir dir;
    std::string out = dir.Join("out");
    MakeDirs(out);
    WriteFile(out + "/a.frm", "old a");
    WriteFile(out + "/b.frm", "old b");
    WriteFile(out + "/c.frm", "old c");
    WriteFile(dir.Join("x.tar"), TarEnd(TarEntry("a.frm", '0', "new a") + TarEntry("b.frm", '0', "new b") +
                                        TarEntry("c.frm", '0', "new c") + TarEntry("d.frm", '0', "new d")));
    QzkitArchiver a;
    std::vector<std::string> asked;
    // The path is recorded before the answer is chosen, so the first call sees size 1 and answers
    // 'N', and the second answers 'A'. 'N' keeps a.frm only. 'A' replaces b.frm and also settles
    // c.frm, which is not asked about; d.frm does not exist yet and needs no question.
    a.SetQuestion([&asked](QzkitArchiver*, const char* path) {
        asked.push_back(path);
        return asked.size() == 1 ? 'N' : 'A';
    });
    EXPECT_EQ(QzkitTarExtractInto(a, dir.Join("x.tar"), out), "");
    EXPECT_EQ(asked, (std::vector<std::string>{out + "/a.frm", out + "/b.frm"}));
    EXPECT_EQ(ReadFile(out + "/a.frm"), "old a");
    EXPECT_EQ(ReadFile(out + "/b.frm"), "new b");
    EXPECT_EQ(ReadFile(out + "/c.frm"), "new c");
    EXPECT_EQ(ReadFile(out + "/d.frm"), "new d");
}

TEST(QzkitTar, TruncatedArchiveKeepsTheExistingFile) {
    TempDir dir;
    std::string out = dir.Join("out");
    MakeDirs(out);
    WriteFile(out + "/a.frm", "old");
    // A whole record whose only entry claims more data than the archive holds.
    std::string entry = TarEntry("a.frm", '0', std::string(30000, 'x'));
    // The cut leaves 20 blocks: the header and 9728 of the 30000 bytes it announces.
    WriteFile(dir.Join("cut.tar"), entry.substr(0, 10240));
    QzkitArchiver a;
    std::string message = QzkitTarExtractInto(a, dir.Join("cut.tar"), out);
    EXPECT_NE(message.find("tag: 75"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(out + "/a.frm"), "old");
    // The partly read data must not remain under some other name either.
    EXPECT_EQ(Tree(out), std::set<std::string>{"a.frm"});
}

TEST(QzkitTar, ArgumentVectorContract) {
    TempDir dir;
    WriteFile(dir.Join("f.frm"), "f");
    std::string archive = dir.Join("v.tar");
    // Slot 4 is filled in below, once the file path exists. The count passed on is 5, leaving out
    // the closing null pointer.
    const char* create[] = {"pdtar_main", "-f", archive.c_str(), "-cv", nullptr, nullptr};
    std::string file = dir.Join("f.frm");
    create[4] = file.c_str();
    EXPECT_EQ(pdtar_main(5, create), 0);
    EXPECT_EQ(ReadFile(archive).size(), 10240u);
    // Neither create nor extract: the usage text and tag 76.
    QzkitArchiver a;
    // "-cx" asks for both modes at once; the call returns 1 instead of picking one.
    const char* bad[] = {"pdtar_main", "-f", archive.c_str(), "-cx", nullptr};
    QzkitWorkingFolderScope scope(dir.Path());
    EXPECT_EQ(pdtar_main(4, bad), 1);
}

TEST(QzkitTar, ProgressSequenceOfAnExtraction) {
    TempDir dir;
    std::string archive = dir.Join("p.tar");
    WriteFile(archive, TarEnd(TarEntry("a.frm", '0', "aaa") + TarEntry("b.frm", '0', std::string(600, 'b'))));
    std::string out = dir.Join("out");
    MakeDirs(out);
    QzkitArchiver a;
    std::vector<std::string> calls;
    // Each call is flattened into one line so that order and numbers can be compared together. The
    // callback returns 0 throughout, and the extraction runs to its end.
    a.SetProgress([&calls](QzkitArchiver*, const char* task, long long entries, long long total, long long started,
                           long long done, const char* name, long long size, long long entryDone) {
        char line[512];
        std::snprintf(line, sizeof line, "%s|%lld|%lld|%lld|%lld|%s|%lld|%lld", task, entries, total, started, done,
                      name, size, entryDone);
        calls.push_back(line);
        return 0;
    });
    ASSERT_EQ(QzkitTarExtractInto(a, archive, out), "");
    std::string x = "Extracting archive: " + archive;
    // Validation reports each entry with its own size as the total, then extraction runs against
    // the sums, 2 entries and 603 bytes. Each file is reported once at its start and again as data
    // is written: the 600 bytes of b.frm go out as 512 and 88, so the running total moves from 3
    // to 515 and then 603.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Validating archive: a.frm|1|3|0|0|a.frm|3|0",
                         "Validating archive: b.frm|1|600|0|0|b.frm|600|0",
                         x + "|2|603|1|0|a.frm|3|0",
                         x + "|2|603|1|3|a.frm|3|3",
                         x + "|2|603|2|3|b.frm|600|0",
                         x + "|2|603|2|515|b.frm|600|512",
                         x + "|2|603|2|603|b.frm|600|600",
                     }));
}

TEST(QzkitTar, NamesFileKeepOptionAndNameList) {
    TempDir dir;
    WriteFile(dir.Join("a.frm"), "a");
    WriteFile(dir.Join("b.frm"), "b");
    // The first name ends in CR LF and the second in a slash. Both files must still be found, so
    // neither ending may become part of the name.
    WriteFile(dir.Join("names.txt"), dir.Join("a.frm") + "\r\n" + dir.Join("b.frm") + "/\n");
    std::string archive = dir.Join("t.tar"), names = dir.Join("names.txt");
    QzkitArchiver a;
    QzkitWorkingFolderScope scope(dir.Path());
    {
        // Create from a -T file, with a blocking factor of 1.
        const char* argv[] = {"pdtar_main", "-b", "1", "-cf", archive.c_str(), "-T", names.c_str(), nullptr};
        // With one block per record there is no padding, so the archive is 3072 bytes and not
        // 10240.
        EXPECT_EQ(pdtar_main(7, argv), 0);
        EXPECT_EQ(ReadFile(archive).size(), 6u * 512);  // two headers, two data blocks, two zero blocks
    }
    std::string out = dir.Join("out");
    MakeDirs(out);
    WriteFile(out + "/a.frm", "mine");
    QzkitWorkingFolderScope into(out);
    {
        // -k keeps an existing file (tag 9); a name list extracts only what it names, and
        // names never found give tag 79. (A fifth argument would select a member instead.)
        const char* keep[] = {"pdtar_main", "-xkf", archive.c_str(), "a.frm", nullptr};
        QzkitArchiver* current = QzkitArchiver::Current();
        // Reset comes before each run so that the message read afterwards belongs to that run. It
        // has to be read: pdtar_main returns 0 both for a file that was kept and for a name that
        // was not found.
        current->Reset();
        EXPECT_EQ(pdtar_main(4, keep), 0);
        EXPECT_NE(current->Message().find("tag: 9, file: " + out + "/a.frm"), std::string::npos)
            << current->Message();
        const char* missing[] = {"pdtar_main", "-xf", archive.c_str(), "c.frm", nullptr};
        current->Reset();
        EXPECT_EQ(pdtar_main(4, missing), 0);
        EXPECT_NE(current->Message().find("tag: 79, file: c.frm"), std::string::npos) << current->Message();
    }
    EXPECT_EQ(ReadFile(out + "/a.frm"), "mine");
    // The archive also holds b.frm, but neither run named it, so it is not written.
    EXPECT_EQ(Tree(out), std::set<std::string>{"a.frm"});
}

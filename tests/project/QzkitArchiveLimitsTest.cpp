// Archives built to hurt: names beyond the platform's limits, control
// characters, entries larger than allowed, a disk that fills up.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <thread>

#include "QzkitArchiveTestUtil.h"
#include "config/QRNConfig.h"
#include "qzkit/QzkitArchiver.h"
#include "qzkit/QzkitExtractFile.h"
#include "TestUtil.h"
#include "../misc/WriterKill.h"

using namespace zorptest;

namespace {

// Extract takes no target folder; it writes into the working folder, which the scope object sets
// for the length of the call. An empty result means that nothing was refused.
std::string ExtractInto(QzkitArchiver& a, const std::string& archive, const std::string& folder) {
    QzkitWorkingFolderScope scope(folder);
    return a.Extract(archive);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A name of short folders, longer than the path limit, ending in file.
std::string DeepName(const std::string& file) {
    // Each round adds a valid one-letter folder, so no single part is too long and only the whole
    // path breaks the limit.
    std::string name;
    while (name.size() < PATH_MAX + 100) name += "d/";
    return name + file;
}

// The same entries written as a tar and as a zip.
struct Fixture {
    // Must stay declared before out, whose initializer already uses it: members are initialized in
    // the order of declaration.
    TempDir dir;
    std::string out = dir.Join("out");

    // The folder starts empty, so whatever Tree later finds in it was put there by the test or
    // left by an extraction.
    Fixture() { MakeDirs(out); }

    std::string Tar(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string body;
        for (const auto& e : entries) body += TarEntry(e.first, '0', e.second);
        const std::string path = dir.Join("x.tar");
        WriteFile(path, TarEnd(body));
        return path;
    }
    std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::vector<ZipEntry> list;
        for (const auto& e : entries) list.push_back({e.first, e.second});
        const std::string path = dir.Join("x.qzc");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_TRUE(WriteZip(path, list));
        return path;
    }
};

// Runs a check on the tar and on the zip form of the same entries.
template <class Check>
void BothFormats(const std::vector<std::pair<std::string, std::string>>& entries, Check check) {
    {
        // Each format gets its own Fixture, so files extracted from the tar cannot make the zip
        // check pass. The trace tells which of the two failed.
        SCOPED_TRACE("tar");
        Fixture f;
        check(f, f.Tar(entries));
    }
    {
        SCOPED_TRACE("zip");
        Fixture f;
        check(f, f.Zip(entries));
    }
}

}  // namespace

TEST(QzkitArchiveLimits, ControlCharactersInNamesAreRefused) {
    // Escape, carriage return, line feed and DEL, each in its own name. The good entry comes last,
    // so it is extracted only if a refusal skips one entry and does not end the run.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"esc\x1b[31m.frm", "e"}, {"cr\r.frm", "c"}, {"lf\n.frm", "l"}, {"del\x7f.frm", "d"}, {"ok.frm", "ok"}};
    BothFormats(entries, [](Fixture& f, const std::string& archive) {
        QzkitArchiver a;
        const std::string message = ExtractInto(a, archive, f.out);
        EXPECT_TRUE(Contains(message, "control characters")) << message;
        // every refused entry named, without the control character itself
        for (const char* shown : {"esc?[31m.frm", "cr?.frm", "lf?.frm", "del?.frm"})
            EXPECT_TRUE(Contains(message, shown)) << shown << "\n" << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{"ok.frm"});
    });
}

TEST(QzkitArchiveLimits, NamesBeyondThePlatformLimitsAreRefusedAndTheRestExtracted) {
    // The first name is too long as a whole path, the second as a single part: NAME_MAX + 1
    // letters and the extension make NAME_MAX + 5 bytes.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {DeepName("deep.frm"), "deep"}, {std::string(NAME_MAX + 1, 'n') + ".frm", "long"}, {"ok.frm", "ok"}};
    // (the tar keeps names of 100 bytes at most in its header: GNU long-name
    // records carry the longer ones)
    {
        SCOPED_TRACE("tar");
        Fixture f;
        std::string body;
        for (const auto& e : entries) {
            // The record comes directly before the entry it names and carries the full name with a
            // closing NUL. The entry's own header then holds just the first 99 bytes, so a reader
            // that ignored the record would extract under a cut name.
            if (e.first.size() >= 100) body += TarEntry("././@LongLink", 'L', e.first + '\0');
            body += TarEntry(e.first.substr(0, 99), '0', e.second);
        }
        WriteFile(f.dir.Join("x.tar"), TarEnd(body));
        QzkitArchiver a;
        const std::string message = ExtractInto(a, f.dir.Join("x.tar"), f.out);
        EXPECT_TRUE(Contains(message, "longer than the path limit")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{"ok.frm"});
    }
    {
        SCOPED_TRACE("zip");
        Fixture f;
        QzkitArchiver a;
        const std::string message = ExtractInto(a, f.Zip(entries), f.out);
        EXPECT_TRUE(Contains(message, "longer than the path limit")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{"ok.frm"});
    }
}

TEST(QzkitArchiveLimits, HugeTarNameRecordsAreSkippedNotRead) {
    Fixture f;
    // A megabyte of long name, and extended attributes past their cap: each
    // refuses the entry it names; the entries after them are extracted.
    std::string body = TarEntry("././@LongLink", 'L', std::string(1 << 20, 'a') + '\0');
    // The message checked below shows this short header name, as the megabyte of name before it is
    // not used.
    body += TarEntry("first.frm", '0', "first");
    body += TarEntry("PaxHeaders/x", 'x', "20 comment=" + std::string(2 << 20, 'c') + "\n");
    body += TarEntry("second.frm", '0', "second");
    const std::string path = DeepName("pax.frm");
    const std::string record = "path=" + path + "\n";
    // The 5 stands for four digits and the space. With a PATH_MAX of 4096 the folders take 4196
    // bytes and "pax.frm" 7, so the record is 4209 bytes with "path=" and the newline, and the
    // length written is 4214.
    std::string pax = std::to_string(record.size() + 5) + " " + record;  // the length counts itself
    body += TarEntry("PaxHeaders/y", 'x', pax);
    // The path in the attributes before it replaces this short name, so the entry is refused
    // although its header looks harmless.
    body += TarEntry("third.frm", '0', "third");
    body += TarEntry("ok.frm", '0', "ok");
    WriteFile(f.dir.Join("x.tar"), TarEnd(body));
    QzkitArchiver a;
    const std::string message = ExtractInto(a, f.dir.Join("x.tar"), f.out);
    EXPECT_TRUE(Contains(message, "first.frm not extracted: the name is longer than the path limit")) << message;
    EXPECT_EQ(Tree(f.out), std::set<std::string>{"ok.frm"});
    EXPECT_EQ(ReadFile(f.out + "/ok.frm"), "ok");
}

TEST(QzkitArchiveLimits, EntryAboveTheMaximumSizeStopsTheExtraction) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"small.frm", std::string(1000, 's')}, {"bomb.frm", std::string(300000, '\0')}, {"after.frm", "a"}};
    BothFormats(entries, [](Fixture& f, const std::string& archive) {
        // An older file under the name of the oversized entry shows whether the stopped run
        // touches what was there before.
        WriteFile(f.out + "/bomb.frm", "old");
        QzkitArchiver a;
        EXPECT_EQ(a.GetMaxEntrySize(), QzkitArchiver::kDefaultMaxEntrySize);
        // The cap lies between the 1000 bytes of small.frm and the 300000 of bomb.frm, so only the
        // second entry breaks it.
        a.SetMaxEntrySize(100000);
        const std::string message = ExtractInto(a, archive, f.out);
        EXPECT_TRUE(Contains(message, "bomb.frm is larger than the maximum of 100000 bytes; extraction stopped"))
            << message;
        // nothing half-written, the old file kept, nothing after the stop, and
        // what the stopped run had written removed
        EXPECT_EQ(Tree(f.out), (std::set<std::string>{"bomb.frm"}));
        EXPECT_EQ(ReadFile(f.out + "/bomb.frm"), "old");

        // At the limit an entry is fine.
        Fixture g;
        QzkitArchiver b;
        // The cap is inclusive: an entry of exactly 300000 bytes passes.
        b.SetMaxEntrySize(300000);
        EXPECT_EQ(ExtractInto(b, archive, g.out), "");
        EXPECT_EQ(Tree(g.out), (std::set<std::string>{"small.frm", "bomb.frm", "after.frm"}));
    });
}

namespace {

// Files this process writes cannot grow past `bytes` (as on a full disk)
// while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. Ignored, it lets the write that crosses the limit
        // fail with an error, which is what the archiver has to handle.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler does; in the other order a write in
        // between could still end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit and the handler a second time, possibly while the original
    // still relies on them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old;
    void (*m_signal)(int);
};

}  // namespace

TEST(QzkitArchiveLimits, FullDiskStopsTheExtractionAndRemovesThePartialFile) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"small.frm", "small"}, {"big.frm", std::string(400000, 'b')}, {"after.frm", "a"}};
    BothFormats(entries, [](Fixture& f, const std::string& archive) {
        QzkitArchiver a;
        std::string message;
        {
            // The inner block confines the limit to the extraction. The archive was written
            // before, which matters for the tar, as its 400000 bytes of data would not fit under
            // the limit either.
            FileSizeLimit limit(100000);
            message = ExtractInto(a, archive, f.out);
        }
        EXPECT_TRUE(Contains(message, "Could not write")) << message;
        EXPECT_TRUE(Contains(message, "extraction stopped")) << message;
        // small.frm fits and comes first, but a stopped run also takes back the entries it had
        // finished.
        EXPECT_EQ(Tree(f.out), std::set<std::string>{});
    });
}

TEST(QzkitArchiveLimits, RefusedEntriesAreAllNamedUpToABound) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < QzkitArchiver::kMaxListedMessages + 5; ++i)
        entries.push_back({"bad" + std::to_string(i) + "\x01.frm", "x"});
    entries.push_back({"ok.frm", "ok"});
    BothFormats(entries, [](Fixture& f, const std::string& archive) {
        QzkitArchiver a;
        const std::string message = ExtractInto(a, archive, f.out);
        // The "?" in the searched text stands for the control character and closes the number, so
        // bad1 is not taken for bad10.
        for (int i = 0; i < QzkitArchiver::kMaxListedMessages; ++i)
            EXPECT_TRUE(Contains(message, "bad" + std::to_string(i) + "?.frm not extracted")) << i;
        // Numbering starts at 0, so this index is the first one past the bound. It and the four
        // after it make up the 5 that are only counted.
        EXPECT_FALSE(Contains(message, "bad" + std::to_string(QzkitArchiver::kMaxListedMessages) + "?.frm"));
        EXPECT_TRUE(Contains(message, "(5 more not listed)")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{"ok.frm"});
    });
}

TEST(QzkitArchiveLimits, TarNamesOfExactlyOneHundredBytesAreWhole) {
    Fixture f;
    // 96 letters and ".frm" fill the 100-byte name field of a tar header completely, leaving no
    // room for a closing NUL. The reader must stop at the field's end, while the 99-byte name
    // beside it still has its NUL.
    const std::string name = std::string(96, 'n') + ".frm";
    ASSERT_EQ(100u, name.size());
    WriteFile(f.dir.Join("x.tar"), TarEnd(TarEntry(name, '0', "whole") + TarEntry(std::string(99, 'm'), '0', "99")));
    QzkitArchiver a;
    EXPECT_EQ(ExtractInto(a, f.dir.Join("x.tar"), f.out), "");
    EXPECT_EQ(Tree(f.out), (std::set<std::string>{name, std::string(99, 'm')}));
    EXPECT_EQ(ReadFile(f.out + "/" + name), "whole");
}

namespace {

// Zip stores numbers with the low byte first. The wider writers are built on this one, low half
// first: 0x04034b50 comes out as the bytes 50 4b 03 04.
void Put16(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned long v) {
    Put16(s, unsigned(v & 0xFFFF));
    Put16(s, unsigned((v >> 16) & 0xFFFF));
}
void Put64(std::string& s, unsigned long long v) {
    Put32(s, static_cast<unsigned long>(v & 0xFFFFFFFFULL));
    Put32(s, static_cast<unsigned long>(v >> 32));
}

// A zip of one stored entry whose directory claims, through the zip64 extra
// field, an uncompressed size of `claimed` bytes.
std::string Zip64Claim(const std::string& name, const std::string& data, unsigned long long claimed) {
    // The checksum matches the real data, so the claimed size is the only false statement in the
    // archive.
    const unsigned long crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), unsigned(data.size()));
    std::string local;
    Put32(local, 0x04034b50);
    Put16(local, 45), Put16(local, 0), Put16(local, 0), Put16(local, 0), Put16(local, 0x21);
    // The local header gives the true size twice, since a stored entry is as long packed as
    // unpacked. Only the directory entry carries the claim.
    Put32(local, crc), Put32(local, data.size()), Put32(local, data.size());
    Put16(local, unsigned(name.size())), Put16(local, 0);
    local += name + data;
    std::string central;
    Put32(central, 0x02014b50);
    Put16(central, 45), Put16(central, 45), Put16(central, 0), Put16(central, 0), Put16(central, 0);
    // All ones in the 32-bit uncompressed size sends the reader to the zip64 field for the real
    // figure.
    Put16(central, 0x21), Put32(central, crc), Put32(central, data.size()), Put32(central, 0xFFFFFFFFUL);
    // The extra field is 12 bytes long: 2 for its id, 2 for its length and 8 for the claimed size.
    // This must agree with what is appended after the name.
    Put16(central, unsigned(name.size())), Put16(central, 12), Put16(central, 0), Put16(central, 0);
    Put16(central, 0), Put32(central, 0), Put32(central, 0);
    central += name;
    Put16(central, 0x0001), Put16(central, 8), Put64(central, claimed);
    std::string end;
    Put32(end, 0x06054b50);
    Put16(end, 0), Put16(end, 0), Put16(end, 1), Put16(end, 1);
    // The directory starts where the local part ends, so its offset is local.size(). That holds
    // only while the pieces are joined in the order returned below.
    Put32(end, central.size()), Put32(end, local.size()), Put16(end, 0);
    return local + central + end;
}

}  // namespace

TEST(QzkitArchiveLimits, Zip64SizesAreChecked) {
    IsolatedHome home;
    // The caps decide before the free space, whatever the disk holds.
    struct Case {
        // 5ULL << 30 is 5368709120, above the default entry cap of 4294967296. In the last case
        // the entry cap is lifted, which leaves the total cap of 8589934592 to refuse the claim.
        unsigned long long claimed;
        long long maxEntry;  // 0: the default
        const char* expected;
    } cases[] = {
        {5ULL << 30, 0, "claim.frm is larger than the maximum of 4294967296 bytes"},
        {1ULL << 50, 0, "claim.frm is larger than the maximum of 4294967296 bytes"},
        {1ULL << 50, LLONG_MAX, "would extract to more than the maximum of 8589934592 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed);
        Fixture f;
        // Only five bytes are stored, so the refusal can come only from the declared size.
        WriteFile(f.dir.Join("x.qzc"), Zip64Claim("claim.frm", "small", c.claimed));
        QzkitArchiver a;
        if (c.maxEntry) a.SetMaxEntrySize(c.maxEntry);
        const std::string message = ExtractInto(a, f.dir.Join("x.qzc"), f.out);
        EXPECT_TRUE(Contains(message, c.expected)) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{});
    }
    // The largest entry is named, in a tar too.
    BothFormats({{"small.frm", "s"}, {"big.frm", std::string(3000, 'b')}, {"mid.frm", std::string(2000, 'm')}},
                [](Fixture& f, const std::string& archive) {
                    QzkitArchiver a;
                    a.SetMaxEntrySize(1000);
                    const std::string message = ExtractInto(a, archive, f.out);
                    EXPECT_TRUE(Contains(message, "big.frm is larger than the maximum of 1000 bytes")) << message;
                    EXPECT_EQ(Tree(f.out), std::set<std::string>{});
                });
}

TEST(QzkitArchiveLimits, FreeSpaceDecidesWithinTheCaps) {
    IsolatedHome home;
    Fixture f;
    const long long free = QzkitFreeSpace(f.out);
    // Without a real figure there is nothing to compare the claim with; a negative value and
    // LLONG_MAX both count as none.
    if (free < 0 || free == LLONG_MAX) GTEST_SKIP() << "the file system reports no free-space figure";
    // The claim is the largest 64-bit value, more than a signed size can hold, so it must not turn
    // negative on the way to the comparison.
    WriteFile(f.dir.Join("x.qzc"), Zip64Claim("claim.frm", "small", ~0ULL));
    QzkitArchiver a;
    // With both size caps lifted, the free space is the check left to refuse the archive.
    a.SetMaxEntrySize(LLONG_MAX);
    a.SetMaxTotalSize(LLONG_MAX);
    const std::string message = ExtractInto(a, f.dir.Join("x.qzc"), f.out);
    EXPECT_TRUE(Contains(message, "Not enough free space")) << message;
    EXPECT_EQ(Tree(f.out), std::set<std::string>{});
}

TEST(QzkitArchiveLimits, FreeBytesSaturateInsteadOfOverflowing) {
    struct Case {
        unsigned long long blocks, size;
        long long expected;
    } cases[] = {
        {0, 4096, 0},
        {1000, 4096, 4096000},
        {5, 0, 0},
        {1ULL << 51, 4096, LLONG_MAX},
        {~0ULL, 1, LLONG_MAX},
        {static_cast<unsigned long long>(LLONG_MAX), 1, LLONG_MAX},
    };
    // 1ULL << 51 blocks of 4096 bytes make 2 to the power of 63, one more than LLONG_MAX, so the
    // result is held at that maximum. LLONG_MAX blocks of one byte reach the same value exactly,
    // and a block size of 0 gives 0.
    for (const Case& c : cases) EXPECT_EQ(QzkitFreeBytes(c.blocks, c.size), c.expected) << c.blocks << " " << c.size;
}

TEST(QzkitArchiveLimits, TotalAndRatioCapsStopBombsAndLeaveNothing) {
    IsolatedHome home;
    // Each entry is well below the default entry cap; only together, at 900000 bytes, do they pass
    // the 700000 set below.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"one.frm", std::string(300000, '\0')}, {"sub/two.frm", std::string(300000, '\0')},
        {"three.frm", std::string(300000, '\0')}};
    // The sum of the declared sizes: refused before anything is written.
    BothFormats(entries, [](Fixture& f, const std::string& archive) {
        QzkitArchiver a;
        EXPECT_EQ(a.GetMaxTotalSize(), QzkitArchiver::kDefaultMaxTotalSize);
        EXPECT_EQ(a.GetMaxRatio(), QzkitArchiver::kDefaultMaxRatio);
        a.SetMaxTotalSize(700000);
        const std::string message = ExtractInto(a, archive, f.out);
        EXPECT_TRUE(Contains(message, "would extract to more than the maximum of 700000 bytes")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{});
    });
    // A deflated entry of 2 MB of zeros expands about a thousand times.
    Fixture f;
    ASSERT_TRUE(WriteZip(f.dir.Join("r.qzc"), {{"first.frm", "first"}, {"deep/zeros.frm", std::string(2 << 20, '\0')}}));
    {
        QzkitArchiver a;
        // (by default the first 64 MiB of an entry expand freely)
        Fixture g;
        EXPECT_EQ(ExtractInto(a, f.dir.Join("r.qzc"), g.out), "");
        // With 1 MiB free of the ratio check, the 2 MiB of zeros run into it half way. The same
        // archive passed just before under the default.
        a.SetRatioFreeBytes(1 << 20);
        const std::string message = ExtractInto(a, f.dir.Join("r.qzc"), f.out);
        EXPECT_TRUE(Contains(message, "zeros.frm expands to more than 200 times its stored size")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{});
    }
    {
        QzkitArchiver a;
        a.SetRatioFreeBytes(1 << 20);
        // The zeros expand about a thousand times, so 5000 lets them through although the free
        // part stays at 1 MiB. The entry is expected as plain zeros.frm, without its deep folder.
        a.SetMaxRatio(5000);
        EXPECT_EQ(ExtractInto(a, f.dir.Join("r.qzc"), f.out), "");
        EXPECT_EQ(Tree(f.out), (std::set<std::string>{"first.frm", "zeros.frm"}));
    }
}

TEST(QzkitArchiveLimits, CapsComeFromTheSettingsFile) {
    IsolatedHome home;
    {
        // The inner block ends the settings object before the archiver is built, so the values are
        // out of its hands by the time they are read.
        QRNIniConfig config("tesk", wxEmptyString, wxEmptyString);
        config.Write("archive_max_entry_megs", 3L);
        config.Write("archive_max_total_megs", 5L);
        config.Write("archive_max_ratio", 50L);
    }
    // The caps are taken up without a setter call. The sizes are in units of 1 MiB, so 3 becomes
    // 3145728 bytes.
    QzkitArchiver a;
    EXPECT_EQ(a.GetMaxEntrySize(), 3LL << 20);
    EXPECT_EQ(a.GetMaxTotalSize(), 5LL << 20);
    EXPECT_EQ(a.GetMaxRatio(), 50);
}

namespace {

// A process id that no longer runs.
pid_t EndedProcess() {
    // The child ends through _exit, so it runs none of the exit handlers it inherited. The wait is
    // needed too: until it is reaped, an ended child still holds its process id.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

std::vector<std::string> TempFiles(const std::string& folder) {
    std::vector<std::string> temps;
    for (const std::string& name : Tree(folder))
        if (name.find(".zorptmp-") != std::string::npos) temps.push_back(name);
    return temps;
}

// Runs fn in a child process and kills it after `delay`.
template <class Fn>
void KillDuring(std::chrono::milliseconds delay, Fn fn) {
    // The child works on a copy of this process and must not return into the test run, hence
    // _exit. If fn is done before the delay is over, the kill meets an ended child that is not yet
    // reaped and does no harm.
    const pid_t child = fork();
    if (child == 0) {
        fn();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

// Extractions and copies killed half way leave temporary files; the next run
// into the same folder removes them (and only those whose writer is gone).
TEST(QzkitArchiveLimits, TemporaryFilesOfKilledRunsAreRemovedByTheNextRun) {
    IsolatedHome home;
    Fixture f;
    // 8 MiB keep the writer busy long enough for some of the kills, after 5, 20, 35 and 50 ms, to
    // have a chance of hitting it half way.
    const std::string big(8 << 20, 'x');
    WriteFile(f.dir.Join("x.tar"), TarEnd(TarEntry("big.frm", '0', big) + TarEntry("small.frm", '0', "s")));
    QzkitArchiver a;
    for (int i = 0; i < 4; ++i)
        KillDuring(std::chrono::milliseconds(5 + 15 * i), [&] { ExtractInto(a, f.dir.Join("x.tar"), f.out); });
    // A leftover of every kind, whatever the kills above hit.
    const std::string dead = std::to_string(EndedProcess());
    // Leftovers are named after their target and carry the writer's process id between the marker
    // and a random-looking ending. The id decides whether the writer is gone.
    WriteFile(f.out + "/.big.frm.zorptmp-" + dead + "-a1B2c3", "half");
    // gone.frm is not in the archive, so the clearing covers the whole folder and not just the
    // names being extracted.
    WriteFile(f.out + "/.gone.frm.zorptmp-" + dead + "-d4E5f6", "half");
    // Carries the id of the running test process, so it counts as a write in progress and must
    // survive both clearings.
    const std::string live = ".big.frm.zorptmp-" + std::to_string(getpid()) + "-g7H8i9";
    WriteFile(f.out + "/" + live, "a save of this process");

    EXPECT_EQ(ExtractInto(a, f.dir.Join("x.tar"), f.out), "");
    EXPECT_EQ(TempFiles(f.out), std::vector<std::string>{live});
    EXPECT_EQ(ReadFile(f.out + "/big.frm"), big);

    // Copies into a scope folder.
    const std::string source = f.dir.Join("source.frm"), target = f.out + "/copy.frm";
    WriteFile(source, big);
    for (int i = 0; i < 4; ++i)
        KillDuring(std::chrono::milliseconds(5 + 15 * i), [&] { QzkitCopy(source, target); });
    // Guarantees a leftover for the copy's target even if every kill came too early or too late.
    WriteFile(f.out + "/.copy.frm.zorptmp-" + dead + "-j1K2l3", "half");
    ASSERT_TRUE(QzkitCopy(source, target));
    EXPECT_EQ(TempFiles(f.out), std::vector<std::string>{live});
    EXPECT_EQ(ReadFile(target), big);
}

// A run killed at any byte of a member leaves nothing under the member's name
// when it was new, and the old file whole when there was one; the next run
// clears the temporary file and extracts the member whole.
TEST(QzkitArchiveLimits, RunsKilledAtAnyByteLeaveNoPartMemberUnderItsName) {
    const std::string big(300000, 'm');
    // The cut points vary from run to run; the seed is in the trace so that a failing set can be
    // produced again.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    struct Case {
        const char* what;
        bool existing;
    };
    for (const Case& c : {Case{"a new member", false}, Case{"a member over an existing file", true}}) {
        SCOPED_TRACE(c.what);
        BothFormats({{"member.frm", big}}, [&](Fixture& f, const std::string& archive) {
            const std::string target = f.out + "/member.frm";
            for (off_t cut : CutPoints(off_t(big.size()), seed)) {
                SCOPED_TRACE("cut at byte " + std::to_string(cut));
                // Written afresh for each cut, and outside the write limit, so every round starts
                // from a whole old file.
                if (c.existing) WriteFile(target, "the old member");
                const int status = RunWithWriteLimit(cut, WriteCut::Kill, [&] {
                    QzkitArchiver a;
                    return ExtractInto(a, archive, f.out).empty();
                });
                // A run that was not killed would have finished the member, and the checks below
                // would then say nothing about an interrupted one.
                ASSERT_TRUE(KilledAtLimit(status)) << status;
                if (c.existing)
                    EXPECT_EQ(ReadFile(target), "the old member");
                else
                    EXPECT_EQ(Tree(f.out).count("member.frm"), 0u);
            }
            QzkitArchiver a;
            EXPECT_EQ(ExtractInto(a, archive, f.out), "");
            // The exact set also shows that no temporary file of the killed runs is left beside
            // the member.
            EXPECT_EQ(Tree(f.out), std::set<std::string>{"member.frm"});
            EXPECT_EQ(ReadFile(target), big);
        });
    }
}

// Archives built to hurt: names beyond the platform's limits, control
// characters, entries larger than allowed, a disk that fills up.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>

#include "QzkitArchiveTestUtil.h"
#include "QzkitArchiver.h"
#include "TestUtil.h"

using namespace zorptest;

namespace {

std::string ExtractInto(QzkitArchiver& a, const std::string& archive, const std::string& folder) {
    QzkitWorkingFolderScope scope(folder);
    return a.Extract(archive);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A name of short folders, longer than the path limit, ending in file.
std::string DeepName(const std::string& file) {
    std::string name;
    while (name.size() < PATH_MAX + 100) name += "d/";
    return name + file;
}

// The same entries written as a tar and as a zip.
struct Fixture {
    TempDir dir;
    std::string out = dir.Join("out");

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
        EXPECT_TRUE(WriteZip(path, list));
        return path;
    }
};

// Runs a check on the tar and on the zip form of the same entries.
template <class Check>
void BothFormats(const std::vector<std::pair<std::string, std::string>>& entries, Check check) {
    {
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
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"esc\x1b[31m.frm", "e"}, {"cr\r.frm", "c"}, {"lf\n.frm", "l"}, {"del\x7f.frm", "d"}, {"ok.frm", "ok"}};
    BothFormats(entries, [](Fixture& f, const std::string& archive) {
        QzkitArchiver a;
        const std::string message = ExtractInto(a, archive, f.out);
        EXPECT_TRUE(Contains(message, "control characters")) << message;
        // shown without the control character itself
        EXPECT_TRUE(Contains(message, "esc?[31m.frm")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{"ok.frm"});
    });
}

TEST(QzkitArchiveLimits, NamesBeyondThePlatformLimitsAreRefusedAndTheRestExtracted) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {DeepName("deep.frm"), "deep"}, {std::string(NAME_MAX + 1, 'n') + ".frm", "long"}, {"ok.frm", "ok"}};
    // (the tar keeps names of 100 bytes at most in its header: GNU long-name
    // records carry the longer ones)
    {
        SCOPED_TRACE("tar");
        Fixture f;
        std::string body;
        for (const auto& e : entries) {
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
    body += TarEntry("first.frm", '0', "first");
    body += TarEntry("PaxHeaders/x", 'x', "20 comment=" + std::string(2 << 20, 'c') + "\n");
    body += TarEntry("second.frm", '0', "second");
    const std::string path = DeepName("pax.frm");
    const std::string record = "path=" + path + "\n";
    std::string pax = std::to_string(record.size() + 5) + " " + record;  // the length counts itself
    body += TarEntry("PaxHeaders/y", 'x', pax);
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
        WriteFile(f.out + "/bomb.frm", "old");
        QzkitArchiver a;
        EXPECT_EQ(a.GetMaxEntrySize(), QzkitArchiver::kDefaultMaxEntrySize);
        a.SetMaxEntrySize(100000);
        const std::string message = ExtractInto(a, archive, f.out);
        EXPECT_TRUE(Contains(message, "bomb.frm is larger than the maximum of 100000 bytes; extraction stopped"))
            << message;
        // nothing half-written, the old file kept, nothing after the stop
        EXPECT_EQ(Tree(f.out), (std::set<std::string>{"small.frm", "bomb.frm"}));
        EXPECT_EQ(ReadFile(f.out + "/bomb.frm"), "old");

        // At the limit an entry is fine.
        Fixture g;
        QzkitArchiver b;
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
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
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
            FileSizeLimit limit(100000);
            message = ExtractInto(a, archive, f.out);
        }
        EXPECT_TRUE(Contains(message, "Could not write")) << message;
        EXPECT_TRUE(Contains(message, "extraction stopped")) << message;
        EXPECT_EQ(Tree(f.out), std::set<std::string>{"small.frm"});
    });
}

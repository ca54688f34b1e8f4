// Configuration files as users and other programs leave them: damaged lines,
// byte-order marks, UTF-16 and bytes that are not UTF-8.
#include "config/QRNConfig.h"

#include "TestUtil.h"

#include <wx/log.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Records what is logged while it is the active target.
class RecordingLog : public wxLog {
public:
    // SetActiveTarget hands back the target it replaces. It has to be put back in the destructor,
    // because wxWidgets would otherwise go on logging to an object that no longer exists.
    RecordingLog() { m_previous = wxLog::SetActiveTarget(this); }
    ~RecordingLog() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::pair<wxLogLevel, wxString>> records;
    // Each comparison adds 0 or 1. The level must match exactly, so a count of wxLOG_Error leaves
    // out fatal errors.
    int Count(wxLogLevel level) const {
        int n = 0;
        for (const auto& r : records) n += r.first == level;
        return n;
    }

protected:
    // This hook sits ahead of wxLog's text formatting, so the level and the bare message arrive
    // separately. Nothing is passed on to the previous target.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        records.emplace_back(level, msg);
    }

private:
    wxLog* m_previous;
};

// Writes the byte-order mark, then each 16-bit unit as two bytes: '[' (0x005B) becomes 5B 00 in
// little-endian order and 00 5B in big-endian. Units are not checked, so a lone surrogate passes
// through as it is, which the damaged-file cases rely on.
std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : text) {
        const char lo = char(c & 0xFF), hi = char(c >> 8);
        // The braces build a string of exactly these two characters, even when one is NUL.
        // Parentheses would select the constructor that takes a count and a character.
        out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

}  // namespace

TEST(ConfigFile, DamagedLinesAreReadQuietlyAndKept) {
    zorptest::IsolatedHome home;
    zorptest::TempDir dir;
    const std::string ini = dir.Join("hand.ini");
    ASSERT_TRUE(zorptest::WriteFile(ini, "first=1\nthis line has no equals sign\n[grp]\nsecond=2\n"
                                         "another damaged line\nthird=3\n"));
    // Declared before the config object, so it also records what that object logs while it is
    // being destroyed.
    RecordingLog log;
    // wxWidgets drops trace messages whose mask has not been added, so without this line the count
    // of traces below would be 0.
    wxLog::AddTraceMask("zorpconfig");
    {
        QRNIniConfig config("tesk", "", wxString::FromUTF8(ini));
        EXPECT_EQ(1L, config.Read("first", 0L));
        EXPECT_EQ(2L, config.Read("grp/second", 0L));
        EXPECT_EQ(3L, config.Read("grp/third", 0L));
        ASSERT_TRUE(config.Write("grp/fourth", 4L));
        // Read again after a write, to show that a key behind a damaged line survives the update
        // in the object as well as in the file.
        EXPECT_EQ(3L, config.Read("grp/third", 0L));
    }
    wxLog::RemoveTraceMask("zorpconfig");
    EXPECT_EQ(0, log.Count(wxLOG_Error));
    EXPECT_EQ(0, log.Count(wxLOG_Warning));
    // One trace line naming the file.
    int traces = 0;
    for (const auto& r : log.records)
        if (r.first == wxLOG_Trace && r.second.Contains(wxString::FromUTF8(ini))) ++traces;
    // Exactly one, although the object reads before and after its write: the damage is not
    // reported afresh each time.
    EXPECT_EQ(1, traces);
    // The damaged lines stay where they were; the new key joins its group.
    const std::string text = zorptest::ReadFile(ini);
    // The searched text stops before "third=3", so the test does not fix where in the group the
    // new key is put.
    EXPECT_NE(std::string::npos, text.find("first=1\nthis line has no equals sign\n[grp]\nsecond=2\nanother damaged line\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("fourth=4")) << text;
}

TEST(ConfigFile, RewriteKeepsTheFileEncoding) {
    // The same text as the UTF-8 cases spell in bytes. There the literal is split before the "e",
    // because a hex escape takes in all hex digits that follow it and \x9Fe would be one oversized
    // character.
    const std::u16string body = u"[fonts]\nname=Gr\u00fc\u00dfe \u65e5\u672c\nsize=12\n";
    struct Case {
        const char* what;
        std::string bytes;
        // The UTF-16 marks contain a NUL, so they are built with an explicit length of 4; without
        // it the string would end at the NUL. For plain UTF-8 the mark is "[fonts]" itself, which
        // shows that no byte-order mark was added.
        std::string mark;  // the leading bytes the rewritten file must keep
    } cases[] = {
        {"UTF-8", "[fonts]\nname=Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC\nsize=12\n", "[fonts]"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[fonts]\nname=Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC\nsize=12\n",
         "\xEF\xBB\xBF["},
        {"UTF-16 LE", Utf16(body, true), std::string("\xFF\xFE[\0", 4)},
        {"UTF-16 BE", Utf16(body, false), std::string("\xFE\xFF\0[", 4)},
    };
    for (const Case& c : cases) {
        zorptest::IsolatedHome home;
        zorptest::TempDir dir;
        const std::string ini = dir.Join("enc.ini");
        ASSERT_TRUE(zorptest::WriteFile(ini, c.bytes));
        const wxString expected(L"Gr\u00fc\u00dfe \u65e5\u672c");
        {
            QRNIniConfig config("tesk", "", wxString::FromUTF8(ini));
            EXPECT_EQ(expected, config.Read("fonts/name", "")) << c.what;
            ASSERT_TRUE(config.Write("fonts/size", 14L)) << c.what;
            // U+4E2D does not exist in Latin-1, so the new value reads back only if it is written
            // in an encoding that covers it.
            ASSERT_TRUE(config.Write("fonts/added", wxString(L"\u00e9\u4e2d"))) << c.what;
        }
        const std::string written = zorptest::ReadFile(ini);
        // Position 0 is required, not just any match: the mark counts only as the first bytes of
        // the file.
        EXPECT_EQ(0u, written.find(c.mark)) << c.what;
        QRNIniConfig reread("tesk", "", wxString::FromUTF8(ini));
        EXPECT_EQ(expected, reread.Read("fonts/name", "")) << c.what;
        EXPECT_EQ(14L, reread.Read("fonts/size", 0L)) << c.what;
        EXPECT_EQ(wxString(L"\u00e9\u4e2d"), reread.Read("fonts/added", "")) << c.what;
    }
}

// A file in a single-byte code page: bytes that are not UTF-8 read as
// characters, and a rewrite keeps them as the same bytes.
TEST(ConfigFile, BytesThatAreNotUtf8) {
    zorptest::IsolatedHome home;
    zorptest::TempDir dir;
    const std::string ini = dir.Join("legacy.ini");
    ASSERT_TRUE(zorptest::WriteFile(ini, "dir=C:\\Programme\\M\xFCller \xAB\xBB\nother=\xFF\xFE\x80\n"));
    {
        QRNIniConfig config("tesk", "", wxString::FromUTF8(ini));
        // Each byte that is not UTF-8 reads as the character with the same number, so 0xFC becomes
        // U+00FC and 0xAB becomes U+00AB.
        EXPECT_EQ(wxString(L"C:\\Programme\\M\u00fcller \u00ab\u00bb"), config.Read("dir", ""));
        ASSERT_TRUE(config.Write("added", 1L));
    }
    const std::string text = zorptest::ReadFile(ini);
    // Had the rewrite converted the text to UTF-8, 0xFC would now be C3 BC. The "other" line is
    // never read by the test, yet its bytes must be kept too.
    EXPECT_NE(std::string::npos, text.find("dir=C:\\Programme\\M\xFCller \xAB\xBB\nother=\xFF\xFE\x80\n")) << text;
    QRNIniConfig reread("tesk", "", wxString::FromUTF8(ini));
    EXPECT_EQ(1L, reread.Read("added", 0L));
}

// A file whose bytes do not all decode is read as far as it can be, and a
// write keeps every byte it does not change.
TEST(ConfigFile, DamagedEncodingsSurviveAWrite) {
    struct Case {
        const char* what;
        std::string bytes;
        // Lengths are explicit where NULs occur: "bad=a", NUL, "b", newline and "size=12", newline
        // make 8 + 8 = 16 bytes. The cases without a mark drop it with substr(2), so the byte
        // order can only be told from the text, 5B 00 against 00 5B.
        std::string kept;  // bytes the rewritten file must still hold
    } cases[] = {
        {"UTF-8 mark, Latin-1 byte", "\xEF\xBB\xBF[fonts]\nbad=\xFF\nsize=12\n", "\xEF\xBB\xBF[fonts]\nbad=\xFF\nsize=12\n"},
        {"NUL in a value", std::string("[fonts]\nbad=a\0b\nsize=12\n", 24), std::string("bad=a\0b\nsize=12\n", 16)},
        {"UTF-16 odd last byte", Utf16(u"[fonts]\nsize=12\n", true) + "\x41", std::string("\n\0\x41", 3)},
        {"UTF-16 lone surrogate", Utf16(u"[fonts]\nbad=\xD800x\nsize=12\n", true),
         std::string("=\0\x00\xD8x\0\n\0", 8)},
        {"UTF-16 without mark", Utf16(u"[fonts]\nsize=12\n", true).substr(2), std::string("[\0f\0o\0n\0t\0s\0]\0", 14)},
        {"UTF-16 BE without mark", Utf16(u"[fonts]\nsize=12\n", false).substr(2), std::string("\0[\0f\0o\0n\0t\0s\0]", 14)},
    };
    for (const Case& c : cases) {
        zorptest::IsolatedHome home;
        zorptest::TempDir dir;
        const std::string ini = dir.Join("damaged.ini");
        ASSERT_TRUE(zorptest::WriteFile(ini, c.bytes));
        {
            QRNIniConfig config("tesk", "", wxString::FromUTF8(ini));
            // In the cases with a "bad" value, this key comes after the damage, so reading must
            // carry on past it.
            EXPECT_EQ(12L, config.Read("fonts/size", 0L)) << c.what;
            // No case has a "probe" group, so the write has to add a group as well as a key.
            ASSERT_TRUE(config.Write("probe/added", 7L)) << c.what;
        }
        const std::string written = zorptest::ReadFile(ini);
        EXPECT_NE(std::string::npos, written.find(c.kept)) << c.what;
        QRNIniConfig reread("tesk", "", wxString::FromUTF8(ini));
        EXPECT_EQ(12L, reread.Read("fonts/size", 0L)) << c.what;
        // Matters most for the odd last byte: text placed straight after a stray 0x41 would have
        // its two-byte units paired wrongly and would not read back.
        EXPECT_EQ(7L, reread.Read("probe/added", 0L)) << c.what;
    }
}

// A file that exists but cannot be read is never written over.
TEST(ConfigFile, UnreadableFileIsNotOverwritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    zorptest::IsolatedHome home;
    zorptest::TempDir dir;
    const std::string ini = dir.Join("locked.ini");
    ASSERT_TRUE(zorptest::WriteFile(ini, "[fonts]\nsize=12\n"));
    // Write-only: the system would allow overwriting, so the refusal has to come from the config
    // code noticing that it could not read the contents.
    ASSERT_EQ(0, chmod(ini.c_str(), 0200));
    RecordingLog log;
    {
        QRNIniConfig config("tesk", "", wxString::FromUTF8(ini));
        EXPECT_FALSE(config.Write("probe/added", 7L));
    }
    // Read permission is needed again for the comparison that follows.
    chmod(ini.c_str(), 0600);
    EXPECT_EQ("[fonts]\nsize=12\n", zorptest::ReadFile(ini));
    // One message covers both the failed read and the refused write. It is an ASSERT because
    // back() below needs a record to exist.
    ASSERT_EQ(1, log.Count(wxLOG_Error));
    EXPECT_TRUE(log.records.back().second.Contains(wxString::FromUTF8(ini)));
}

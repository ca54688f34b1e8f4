// The list pages' quick looks without windows: the EPS comment header and the
// other files' hex dump rows.
#include "notebook/ResourceListPreview.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Checks the two text formatters behind the list pages' previews, FormatHexDumpRow and
// ReadEPSCommentHeader, with exact expected strings. The hex rows are built from in-memory
// strings, which Bytes turns into one character per byte, so values from 0x80 up arrive undecoded.
// The header reader works on real files in a temporary folder and returns its text through a
// pointer.
wxString Bytes(const std::string& bytes) { return wxString::From8BitData(bytes.data(), bytes.size()); }

TEST(ResourceListPreview, HexRowsPadShortRowsAndShowControlBytesAsDots) {
    std::string data;
    for (int i = 0; i < 20; ++i) data += static_cast<char>(i == 3 ? '\n' : 'a' + i);
    // Offset 17 falls in the second row, which then shows 09 among the hex values and a dot in the
    // text.
    data[17] = '\t';
    const wxString bytes = Bytes(data);
    EXPECT_EQ(FormatHexDumpRow(bytes, 0),
              "000000  61 62 63 0A 65 66 67 68  69 6A 6B 6C 6D 6E 6F 70  abc.efghijklmnop\n");
    // The row holds 4 of 16 bytes. The padding is 4 missing bytes at 3 columns, a gap of 2, then 8
    // bytes of 2 digits with 7 spaces between them: 37 columns, which keeps the text column
    // aligned.
    EXPECT_EQ(FormatHexDumpRow(bytes, 16), "000010  71 09 73 74" + wxString(' ', 4 * 3 + 2 + 8 * 2 + 7) + "  q.st\n");
    // Bytes 0x20-0xFF are shown as Latin-1 characters.
    const wxString high = FormatHexDumpRow(Bytes("\x20\x7e\xa0\xe9\xff"), 0);
    EXPECT_TRUE(high.EndsWith(wxString("  ") + wxUniChar(0x20) + wxUniChar(0x7E) + wxUniChar(0xA0) + wxUniChar(0xE9) +
                              wxUniChar(0xFF) + "\n"))
        << high;
    EXPECT_TRUE(high.StartsWith("000000  20 7E A0 E9 FF ")) << high;
    EXPECT_EQ(FormatHexDumpRow(Bytes(std::string(0x500, 'z')), 0x4f0).Left(8), "0004f0  ");
}

TEST(ResourceListPreview, EPSHeaderTakesCommentLinesThroughEndComments) {
    zorptest::TempDir dir;
    auto file = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.Join(name), std::ios::binary) << bytes;
        return wxString::FromUTF8(dir.Join(name));
    };
    wxString header = "stale";
    EXPECT_FALSE(ReadEPSCommentHeader(wxString::FromUTF8(dir.Join("missing.eps")), &header));

    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"mixed ends", "%!PS\r\n%%A: 1\r\r\n%%B\n%x\n%%EndComments here\n%%After\n", "%%A: 1\n%%B\n%%EndComments here\n"},
        {"no comments", "%!PS\nshowpage\n", ""},
        {"stops at a zero byte", std::string("%%A\n\0%%B\n", 9), "%%A\n"},
    };
    // The header string is reused, so the empty result expected after the first case shows that a
    // successful read replaces the old text. The zero-byte case passes its length, 9, because a
    // plain literal would end at the zero.
    for (const Case& c : cases) {
        ASSERT_TRUE(ReadEPSCommentHeader(file("c.eps", c.bytes), &header)) << c.name;
        EXPECT_EQ(header, c.expected) << c.name;
    }

    // Without "%%EndComments" every "%%" line of the first 8191 bytes counts;
    // the line cut there keeps only its first part.
    std::string longer;
    while (longer.size() < 8180) longer += "%%Line\n";
    // The loop stops at 8183 bytes, 1169 lines of 7. That leaves 8 of the 8191 bytes for the next
    // line, exactly "%%Cut of", and the reader ends that part with a line break too, hence lines +
    // 1 below.
    const size_t lines = longer.size() / 7;
    longer += "%%Cut off here\n%%Never\n";  // 8191 bytes end inside "%%Cut off"
    ASSERT_TRUE(ReadEPSCommentHeader(file("long.eps", longer), &header));
    EXPECT_TRUE(header.EndsWith("%%Line\n%%Cut of\n")) << header.Right(40);
    EXPECT_EQ(header.Freq('\n'), lines + 1);
}

}  // namespace

/*
 * Checks how encodings are identified and how bytes are written as hex digits, then the code page
 * kept for the clipboard and the stored font sample texts. List indexes, font names and XML names
 * each have their own lookup, with their own answer for unknown input. The clipboard part depends
 * on call order, because every notice uses up state left by earlier calls. Sample texts are kept
 * as hex in an ini file and decoded again when read.
 */
#include "text/ZORPEncodings.h"

#include <gtest/gtest.h>

namespace {

TEST(Encodings, CodePageOfListIndex) {
    // Indexes outside the list, here -1 and 53, fall back to 1252. Several indexes share a page,
    // such as 47 and 48 for 950, so an index can't be recovered from its code page.
    const struct { int index; int cp; } cases[] = {
        {-1, 1252}, {53, 1252}, {0, 1252}, {25, 1252}, {40, 1252}, {3, 28592}, {6, 28594},
        {22, 28594}, {15, 38598}, {20, 874}, {36, 874}, {41, 65001}, {42, 932}, {43, 51932},
        {44, 936}, {45, 51936}, {46, 54936}, {47, 950}, {48, 950}, {49, 51950}, {50, 949},
        {51, 51949}, {52, 1361}, {38, 20866}, {39, 21866}, {26, 708},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSpecifiedCodePage(c.index), c.cp) << c.index;
}

TEST(Encodings, FontEncodingFromCMapName) {
    const struct { const char* font; const char* enc; int index; } cases[] = {
        {"HeiseiMin-W3-UniJIS-UTF8-H", "UniJIS_UTF8", 41},
        {"Ryumin-Light-EUC-H", "EUC_JP", 43},
        {"STSong-GB-EUC-H-UTF8", "GB_EUC", 45}, // first marker of the table wins
        {"MHei-Medium-B5-H", "B5", 47},
        {"Ryumin-Light-90ms-RKSJ-H", "RKSJ", 42},
        {"HYGoThic-KSC-EUC-H", "KSC-EUC", 51},
        {"STSong-Light-GB18030-H", "GBK2K", 46},
        {"MSung-CNS-EUC-V", "CNS-EUC", 49},
        {"Font-GBpc-EUC-H", "EUC_CNpc", 45},
        {"Times-Roman", "ISO_8859_1", 1},
        {"lower-rksj-h", "ISO_8859_1", 1}, // case-sensitive
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that the name is written in every case, also when no marker
        // matches and the default ISO_8859_1 with index 1 is returned.
        wxString enc = "unchanged";
        EXPECT_EQ(GetFontEncodingInfo(c.font, enc), c.index) << c.font;
        EXPECT_EQ(enc, c.enc) << c.font;
    }
}

TEST(Encodings, AsciiHexCoding) {
    EXPECT_EQ(AsciiToAsciiHex("abc"), "616263");
    // The array is passed with its length because a C string would end at the zero byte in the
    // middle.
    const char bytes[] = {'\xE9', '\0', '\xFF'};
    EXPECT_EQ(AsciiToAsciiHex(wxString::From8BitData(bytes, 3)), "E900FF");
    EXPECT_EQ(AsciiToAsciiHex(""), "");

    EXPECT_EQ(AsciiHexToAscii("616263"), "abc");
    // Digits of either case are read, although the encoder writes capitals.
    EXPECT_EQ(AsciiHexToAscii("6a6B"), "jk");
    wxString decoded = AsciiHexToAscii("E900FF");
    ASSERT_EQ(decoded.length(), 3u);
    EXPECT_EQ(decoded[1], wxUniChar(0));
    EXPECT_EQ(decoded.To8BitData().length(), 3u);
    // One bad character or an odd number of digits discards the whole text, not just the broken
    // pair. The result is then the same as for empty input.
    for (const char* bad : {"616", "6G", "zz", "6 ", ""})
        EXPECT_EQ(AsciiHexToAscii(bad), "") << bad;
}

TEST(Encodings, XMLEncodingNames) {
    wxString name = "utf-8";
    // The name is changed in place to its standard spelling, so the argument must be a variable
    // the caller is willing to have rewritten.
    EXPECT_TRUE(ValidateXMLEncodingType(name));
    EXPECT_EQ(name, "UTF-8");
    for (const char* ok : {"Shift_JIS", "shift-jis", "iso-8859-8i", "windows-1258", "big5-hkscs"}) {
        wxString n = ok;
        EXPECT_TRUE(ValidateXMLEncodingType(n)) << ok;
    }
    // The match ignores case but not spelling: "iso-8859-8i" is accepted above, and "ISO-8859-8-I"
    // is not.
    for (const char* bad : {"UTF8", "ISO-8859-8-I", "", "CP1252", "UTF-16"}) {
        wxString n = bad;
        EXPECT_FALSE(ValidateXMLEncodingType(n)) << bad;
    }
}

// The clipboard state is process-wide; one test per process keeps it fresh.
TEST(EncodingsClipboard, OwnCopiesAndForeignChanges) {
    // 0 is the state before the first copy; -1 later means that the content came from elsewhere.
    EXPECT_EQ(GetClipboardCodePage(), 0);
    // Setting the page also marks the next notice as our own, so that notice must not reset it.
    SetClipboardCodePage(932);
    InvalidateClipboardCodepage(); // the notice of our own copy
    EXPECT_EQ(GetClipboardCodePage(), 932);
    InvalidateClipboardCodepage(); // someone else copied
    EXPECT_EQ(GetClipboardCodePage(), -1);

    SetClipboardCodePage(65001);
    // The bogus event uses up one notice before the own-copy mark is looked at. It therefore takes
    // three notices, not two, until the page becomes -1.
    SetBogusClipboardEvent();
    InvalidateClipboardCodepage(); // ignored completely
    InvalidateClipboardCodepage(); // our copy
    EXPECT_EQ(GetClipboardCodePage(), 65001);
    InvalidateClipboardCodepage();
    EXPECT_EQ(GetClipboardCodePage(), -1);
}

} // namespace

#include "config/QRNConfig.h"
#include "TestUtil.h"

#include <wx/filename.h>

namespace {

TEST(EncodingsSamples, StoredAsHexDefaultNeverStored) {
    zorptest::IsolatedHome home;
    EXPECT_EQ(ReadFontSampleString("RKSJ"), "0123abcdABCD");

    const wxString sjis = wxString::From8BitData("\x93\xfa\x96\x7b", 4);
    WriteFontSampleString("RKSJ", sjis);
    WriteFontSampleString("UTF8", "0123abcdABCD");
    WriteFontSampleString("B5", "Sample");
    EXPECT_EQ(ReadFontSampleString("RKSJ"), sjis);
    // The read gives the default whether or not it was stored, so only the check of the file below
    // shows that nothing was written.
    EXPECT_EQ(ReadFontSampleString("UTF8"), "0123abcdABCD");
    EXPECT_EQ(ReadFontSampleString("B5"), "Sample");

    const wxString path = QRNSharedFileConfig::GetAppIniConfigFilePath("kadtextsamples");
    ASSERT_TRUE(wxFileName::FileExists(path)) << path;
    const std::string file = zorptest::ReadFile(std::string(path.utf8_str()));
    // The bytes 93 FA 96 7B are stored as their hex digits, which keeps the ini file plain ASCII.
    EXPECT_NE(file.find("RKSJ=93FA967B"), std::string::npos) << file;
    EXPECT_NE(file.find("B5=53616D706C65"), std::string::npos) << file;
    EXPECT_EQ(file.find("UTF8=3"), std::string::npos) << file;

    // Writing the default again clears a stored text; a broken value reads as empty.
    WriteFontSampleString("B5", "0123abcdABCD");
    EXPECT_EQ(ReadFontSampleString("B5"), "0123abcdABCD");
    {
        QRNIniConfig raw("kadtextsamples", wxEmptyString, wxEmptyString);
        raw.Write("GBK", "6G");
        // The raw value has to be in the file before ReadFontSampleString looks for it.
        raw.Flush();
    }
    // The default only stands in for a missing entry, not for one that can't be decoded.
    EXPECT_EQ(ReadFontSampleString("GBK"), "");
    EXPECT_EQ(ReadFontSampleString("RKSJ"), sjis); // other entries kept
}

} // namespace

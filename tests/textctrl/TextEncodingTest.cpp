// Encodings: detection tables, the guillemet rule, byte-exact load and save,
// failures that must leave files alone, the encodings list.
#include "TextTestUtil.h"

#include "TestUtil.h"
#include "Utf16ToUtf8.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPEncodings.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace zttest;

namespace {

// Gives the bytes of the text in a code page, for building files. The result carries one character
// per byte and is copied by its length, so zero bytes survive. Characters the code page lacks do
// not fail the conversion; the flag for them is ignored here.
std::string Encode(const wchar_t* text, long cp) {
    wxString bytes;
    bool unmappable = false;
    EXPECT_TRUE(ZORPConvertFromUnicode(wxString(text), cp, bytes, &unmappable)) << cp;
    return std::string(bytes.To8BitData().data(), bytes.length());
}

// A document with a file of its own in its own folder. The constructor only writes the bytes and
// loading is a separate call, so a test can prepare or replace things first and can watch a load
// fail.
struct FileDoc : Doc {
    zorptest::TempDir dir;
    std::string path;
    explicit FileDoc(const std::string& bytes, const char* name = "job.zorp") {
        path = dir.Join(name);
        zorptest::WriteFile(path, bytes);
    }
    // With false the document starts afresh from the file; the reload tests pass true, which keeps
    // the edits and applies them again to what was read.
    bool Load() { return model.LoadFile(wxString::FromUTF8(path.c_str()), false); }
    // Takes any path, so a test can save beside the source file and compare the two.
    bool SaveAs(const std::string& p) { return model.SaveFile(wxString::FromUTF8(p.c_str())); }
};

}  // namespace

// The first line break decides: "a\nb\r\n" is style 1 although a CR LF follows. A CR alone gives
// 3, but CR CR LF still counts as 2, and so does text without a break.
TEST(TextEncoding, LineEndStyle) {
    struct Case {
        const char* bytes;
        int style;
    } cases[] = {{"a\nb\r\n", 1}, {"a\r\nb\n", 2}, {"a\r\r\nb", 2}, {"a\rb\n", 3}, {"abc", 2}, {"", 2}};
    for (const Case& c : cases) EXPECT_EQ(c.style, DetectLineEndStyle(c.bytes, strlen(c.bytes))) << c.bytes;
}

// Index 1 is also the answer when nothing usable is declared. A name counts only when it is
// complete, with a blank before the declaration and a matching quote after it; letter case does
// not matter.
TEST(TextEncoding, DeclaredEncodingTable) {
    struct Case {
        const char* text;
        int index;
    } cases[] = {
        {"%!ZORP encoding='UTF-8'\n", 41},
        {"%!ZORP encoding='utf-8'\n", 41},
        {"%!ZORP xencoding='UTF-8'\n", 1},  // no blank before the declaration
        {"/F1 /HeiseiMin-W3-90ms-RKSJ-H SETFONT\n", 42},
        {"/F1 /Font-UniGB-UTF8-H", 41},
        {"x encoding='Windows-1251'", 9},
        {"x encoding='ISO-8859-8-I'", 15},
        {"x encoding='Shift_JIS'", 42},
        {"x /Foo-EUC-H", 43},
        {"x encoding='Big5'", 47},
        {"nothing declared", 1},
        // The table's order decides, not the place in the text.
        {"x /F-UTF8-H encoding='ISO-8859-2' ", 3},
        {"x encoding='utf-8' /F-RKSJ-H", 42},
        {"x encoding='ISO-8859-8-I'", 15},
        {"x encoding='ISO-8859-8' encoding='ISO-8859-8-I'", 14},
        {" encoding='UTF-8", 1},        // no closing quote
        {"-RKSJ- at the start", 1},     // the first byte is never part of one
        {"ab-rksj-cd", 42},
        {"x encoding='ISO-8859-15'", 24},
        {"x ENCODING='Koi8-u'", 39},
        {"-", 1},
        {" encoding='UTF-8' at the first byte", 1},
        {"x encoding='UTF-8' at the second", 41},
        {"a=b == x encoding ='UTF-8' x encoding=='UTF-8'", 1},
        {"a=b -x- encoding='KOI8-R' /F-UTF8", 38},
        {"x encoding='KOI8-R'", 38},
        {"encoding='KOI8-R' =", 1},
        // An XML file's declaration has the name in double quotes; the quotes must pair.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 41},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a/>", 42},
        {"<?xml version='1.0' encoding='Shift_JIS'?>", 42},
        {"x encoding=\"UTF-8'", 1},
        {"x encoding='UTF-8\"", 1},
        {"x encoding=\"UTF-8", 1},
        {"x encoding=", 1},
    };
    for (const Case& c : cases) {
        // Detection also sets the model's clipboard code page, checked below, so each case needs a
        // fresh model.
        wxTextEditorModel m;
        EXPECT_EQ(c.index, m.DetectDeclaredEncoding(c.text, strlen(c.text))) << c.text;
        EXPECT_EQ(EncodingIndexToCodePage(c.index), m.GetClipboardCodePage());
    }
    // The two mappings are no exact inverses. An unknown code page such as 12345 falls back to
    // index 1, and several indexes can share a code page: 950 belongs to 48 here and to 47 in the
    // round trip of Big5 below.
    EXPECT_EQ(6, CodePageToEncodingIndex(28603));
    EXPECT_EQ(1, CodePageToEncodingIndex(12345));
    EXPECT_EQ(41, CodePageToEncodingIndex(65001));
    EXPECT_EQ(1252, EncodingIndexToCodePage(40));
    EXPECT_EQ(950, EncodingIndexToCodePage(48));
}

// LoadFileInto gives what LoadFile leaves in the document, with the same
// encoding, line ends and errors, and leaves the document empty;
// LoadFileIntoUtf8 gives the same text as UTF-8. The cases cover the code
// part's guillemet codes before and after a data command, code pages whose
// bytes 0xAB/0xBB are no guillemets, bytes a code page leaves undefined and
// failed conversions.
TEST(TextEncoding, LoadIntoMatchesLoad) {
    // Literals are split after some hex escapes because a hex escape takes in every hex digit that
    // follows: "\xDFe" would be one escape, not two characters. The case with a zero byte needs an
    // explicit length, since a C string would end there.
    const std::string cases[] = {
        "%!\nQMF\n(Stra\xDF" "e) SHL\n",
        "%!\r\nno final break",
        "%!\rlone\rbreaks\r",
        "%!ZORP encoding='UTF-8'\n(\xE6\x97\xA5\xE6\x9C\xAC) SHL\r\n",
        "\xEF\xBB\xBF%!ZORP encoding='UTF-8'\n(\xF0\x9F\x98\x80 \xC2\xAB) SHL\n",
        "%!ZORP encoding='UTF-8'\n(\xFF bad) SHL\n",
        "%!ZORP encoding='UTF-8'\n\x01 \x02 (\xC2\xBB)\n STARTLM \n\x01 \xC3\xA9\n",
        "%!ZORP encoding='UTF-8'\n(ok)\n STARTDBM \n\xFF\n",
        "%!ZORP encoding='Shift_JIS'\n(\x83\x5C) SHL\rX",
        "%!ZORP encoding='Shift_JIS'\n\x01 (\x95\x5C\x82\xA0)\n STARTLM \n\x02 \x83\x5C\n",
        "\xAB code \xBB (\xAB string \xBB) % \xAB\n",
        "%!\n\x01\x02 \x81\x8D\x9D (\x80\xFF)\n STARTXML \n\x01\x02\xAB\n",
        "%!ZORP encoding='KOI8-R'\n\xAB \x01 (\xAB) % \xBB\n STARTLM \n\xAB \x01 \xC1\n",
        "%!ZORP encoding='Windows-1251'\n(\xC0\xE1\xE2 \xAB\xBB)\n",
        std::string("%!\n(a\0b)\n", 10),
        "",
    };
    // Every byte value in code pages whose bytes below 0x80 are ASCII or
    // not (CP-864 reads '%' as the Arabic percent sign), in the code part
    // before a data command and after it, in runs long enough for the word
    // at a time copy and cut at every alignment.
    std::string allBytes;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) allBytes += char(b);
    std::vector<std::string> more;
    for (const char* head : {"%!\n", "%!ZORP encoding='ISO-8859-1'\n", "%!ZORP encoding='CP-864'\n",
                             "%!ZORP encoding='KOI8-R'\n"}) {
        // Each declaration gives two files, one that is code to its end and one that repeats the
        // bytes as data, where 0xAB and 0xBB follow the code page.
        more.push_back(head + allBytes + "\n");
        more.push_back(head + allBytes + "\n STARTLM \n" + allBytes);
    }
    // Nine cuts from 0 to 8 move the special bytes past each position within an eight-byte word
    // and back to the first, and also vary the length of the tail.
    for (size_t cut = 0; cut < 9; ++cut)
        more.push_back("%!\n" + std::string(cut, 'a') + "(\x01" "abcdefgh\x02\xAB" + std::string(17, 'x') + "\xE9\x80" +
                       std::string(cut, '\x02') + ") STARTDBM \x01\xE9" + std::string(cut + 8, 'y'));
    std::vector<std::string> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), more.begin(), more.end());
    for (const std::string& bytes : all) {
        // Three separate copies, because each way of loading changes its own model and the results
        // are compared side by side.
        FileDoc whole(bytes), handed(bytes), handed8(bytes);
        const bool ok = whole.Load();
        // The old content shows that the text is replaced and not appended to, even when loading
        // fails.
        std::u16string text = u"old";
        EXPECT_EQ(ok, handed.model.LoadFileInto(wxString::FromUTF8(handed.path.c_str()), text)) << bytes;
        EXPECT_TRUE(whole.model.ExtractAllText() == text) << bytes;
        std::string utf8 = "old", expected;
        EXPECT_EQ(ok, handed8.model.LoadFileIntoUtf8(wxString::FromUTF8(handed8.path.c_str()), utf8)) << bytes;
        // The expected UTF-8 is made from the UTF-16 result already compared above, so both
        // variants are tied to the plain load.
        AppendUtf16AsUtf8(expected, text.data(), text.size());
        EXPECT_EQ(expected, utf8) << bytes;
        for (const FileDoc* doc : {&handed, &handed8}) {
            // The text went to the caller, so the model holds none, yet encoding, line ends,
            // read-only state and error must be set as after a plain load.
            EXPECT_EQ(0, doc->model.GetTextLength()) << bytes;
            EXPECT_EQ(whole.model.GetEncodingIndex(), doc->model.GetEncodingIndex()) << bytes;
            EXPECT_EQ(whole.model.GetLineEndStyle(), doc->model.GetLineEndStyle()) << bytes;
            EXPECT_EQ(whole.model.IsReadOnly(), doc->model.IsReadOnly()) << bytes;
            EXPECT_EQ(whole.model.GetLoadError(), doc->model.GetLoadError()) << bytes;
        }
    }
}

// A UTF-8 job reads as iconv decodes it; what iconv refuses still leaves the
// model read-only with the error.
TEST(TextEncoding, Utf8LoadMatchesIconv) {
    const std::string head = "%!ZORP encoding='UTF-8'\n";
    // The valid cases sit on the edges of UTF-8: U+0080, U+07FF and U+0800, where the sequence
    // length changes, U+D7FF and U+E000 on either side of the surrogates, and U+10FFFF as the last
    // character. A zero byte and a byte order mark in mid-text must pass as well.
    struct Case {
        std::string body;
        bool valid;
    } cases[] = {
        {"(Stra\xC3\x9F" "e \xE6\x97\xA5 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xEF\xBB\xBF) SHL\n", true},
        {std::string("(a\0b\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80)\n", 19), true},
        {"(\xC0\x80)\n", false},            // overlong
        {"(\xE0\x9F\xBF)\n", false},        // overlong
        {"(\xED\xA0\x80)\n", false},        // a surrogate
        {"(\x80)\n", false},                 // a lone trail byte
        {"(\xE6\x97)\n", false},             // cut short
        {"(\xE6\x97", false},                 // cut short at the end
    };
    for (const Case& c : cases) {
        const std::string bytes = head + c.body;
        FileDoc doc(bytes);
        EXPECT_EQ(c.valid, doc.Load()) << c.body;
        EXPECT_EQ(!c.valid, doc.model.IsReadOnly()) << c.body;
        // There is no reference text for input that iconv refuses, so these cases end with the
        // failed load and the read-only state.
        if (!c.valid) continue;
        wxString expected;
        ASSERT_TRUE(ZORPConvertToUnicode(wxString::From8BitData(bytes.data(), bytes.size()), 65001, expected));
        std::u16string wide;
        for (wxUniChar ch : expected) {
            const uint32_t v = ch.GetValue();
            // The reference holds whole characters, the model UTF-16. U+1F600 less 0x10000 is
            // 0xF600; its upper bits give 0x3D and its lower ten 0x200, hence the pair D83D DE00.
            if (v >= 0x10000) {
                wide += char16_t(0xD800 + ((v - 0x10000) >> 10));
                wide += char16_t(0xDC00 + ((v - 0x10000) & 0x3FF));
            } else {
                wide += char16_t(v);
            }
        }
        EXPECT_TRUE(doc.model.ExtractAllText() == wide) << c.body;
    }
}

// The answer is the byte offset of the command word, or -1. In "abc\n(a) STARTXML" the word begins
// after eight bytes. It must stand as a word of its own, outside strings and comments, and end in
// a known suffix unless the text stops too early to tell.
TEST(TextEncoding, DataStartCommand) {
    struct Case {
        const char* text;
        long offset;
    } cases[] = {
        {"abc\nSTARTLM\nxyz", 4},
        {"abc\nSTARTDBM x", 4},
        {"abc\nxSTARTLM\nxyz", -1},
        {"abc\n% STARTLM\nxyz", -1},
        {"abc\n(STARTLM\nxyz", -1},
        {"abc\n(a) STARTXML\nxyz", 8},
        {"abc\nSTARTFOO\n", -1},
        {"abc START", 4},  // fewer than four bytes follow
        {"abc\nSTARTLMX\n", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.offset, FindDataStartCommand(c.text, strlen(c.text))) << c.text;
}

// The samples are chosen to be awkward: U+8868 has a backslash as its second byte in Shift_JIS,
// and the characters beyond U+FFFF take two UTF-16 units in the model.
TEST(TextEncoding, RoundTripsByteForByte) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    struct Case {
        const char* decl;
        long codePage;
        int index;
        const wchar_t* sample;
    } cases[] = {
        {"Shift_JIS", 932, 42, L"\u8868\u793a\u30c6\u30b9\u30c8 \u30bd\u80fd"},
        {"Big5", 950, 47, L"\u4e2d\u6587\u8a31\u529f\u6e2c\u8a66"},
        {"GB18030", 54936, 46, L"\u4e2d\u6587\u6d4b\u8bd5\u20ac\U00020000"},
        {"UTF-8", 65001, 41, L"gr\u00fc\u00dfe \u4e2d \U0001F600"},
    };
    for (const Case& c : cases) {
        std::string body = Encode(c.sample, c.codePage);
        // The text stands in a string, in a comment and after the data command, since these parts
        // are read by different rules. The guillemets around VAR are single bytes in the code part
        // whatever the encoding, even in UTF-8.
        std::string job = std::string("%!ZORP encoding='") + c.decl + "'\r\n(" + body + ") SH\r\n" +
                          "\xAB" "VAR\xBB SH\r\n% comment " + body + "\r\nSTARTLM\r\n" + body + "\r\n";
        FileDoc d(job);
        ASSERT_TRUE(d.Load()) << c.decl;
        EXPECT_EQ(c.index, d.model.GetEncodingIndex()) << c.decl;
        EXPECT_EQ(c.codePage, d.model.GetCodePage());
        EXPECT_FALSE(d.model.IsReadOnly());
        // Loading, guillemet handling included, must not count as an edit.
        EXPECT_FALSE(d.model.IsModified());
        std::string out = d.dir.Join("out.zorp");
        ASSERT_TRUE(d.SaveAs(out)) << c.decl;
        EXPECT_EQ(job, zorptest::ReadFile(out)) << c.decl;
    }
}

TEST(TextEncoding, EveryListedEncodingRoundTrips) {
    std::vector<wxString> names, decls;
    std::vector<int> indexes;
    // The list for a UTF-8 system is the widest one, so as many encodings as possible are tried.
    ComputeEncodingList(65001, names, decls, indexes);
    for (size_t i = 0; i < indexes.size(); ++i) {
        const long cpage = EncodingIndexToCodePage(indexes[i]);
        std::string data;
        // Indexes above 40 are the encodings with more than one byte per character, where
        // arbitrary bytes would not be valid text, so a sample is encoded instead. A character
        // missing from the code page is replaced on the way, which does no harm, as only the
        // resulting bytes are compared.
        if (indexes[i] > 40) {
            data = Encode(L"abc \u00e9\u4e2d\u6587\u3042 xyz", cpage);
        } else {
            // In a single-byte encoding every value from 0x20 up must survive, including those the
            // code page leaves undefined.
            for (int b = 0x20; b < 0x100; ++b) data += char(b);
        }
        // The declaration has a blank before it, without which it would not be found. The sample
        // comes after STARTLM, so bytes 0xAB and 0xBB in it are data and not guillemets.
        std::string job = std::string("%!ZORP ") + std::string(decls[i].mb_str()) + "\r\nSTARTLM\r\n" + data + "\r\n";
        FileDoc d(job);
        ASSERT_TRUE(d.Load()) << names[i];
        std::string out = d.dir.Join("out.zorp");
        ASSERT_TRUE(d.SaveAs(out)) << names[i];
        EXPECT_EQ(job, zorptest::ReadFile(out)) << names[i];
    }
}

TEST(TextEncoding, GuillemetsOnlyInTheCodePart) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    std::string job = "%!ZORP encoding='Shift_JIS'\r\n\xAB" "A\xBB (\xAB) % \xAB\r\n\x01" "B\x02\r\nSTARTDBM\r\n\xAB\r\n";
    FileDoc d(job);
    ASSERT_TRUE(d.Load());
    // Columns in this row are guillemet 0, A 1, guillemet 2, blank 3, parenthesis 4, kana 5, and
    // then 10 for the byte in the comment. The same byte 0xAB is a guillemet or U+FF6B depending
    // on where it stands.
    EXPECT_EQ(char16_t(0xAB), d.model.GetLineText(1)[0]);
    EXPECT_EQ(char16_t(0xBB), d.model.GetLineText(1)[2]);
    EXPECT_EQ(char16_t(0xFF6B), d.model.GetLineText(1)[5]);   // in a string: Shift-JIS kana
    EXPECT_EQ(char16_t(0xFF6B), d.model.GetLineText(1)[10]);  // in a comment
    EXPECT_EQ(char16_t(0xAB), d.model.GetLineText(2)[0]);     // byte 1
    EXPECT_EQ(char16_t(0xFF6B), d.model.GetLineText(4)[0]);   // data part
    std::string out = d.dir.Join("out.zorp");
    ASSERT_TRUE(d.SaveAs(out));
    // This file does not come back unchanged: bytes 1 and 2 are read as guillemets, and guillemets
    // in the code part are written as 0xAB and 0xBB.
    std::string expected = job;
    expected[expected.find('\x01')] = '\xAB';
    expected[expected.find('\x02')] = '\xBB';
    EXPECT_EQ(expected, zorptest::ReadFile(out));
}

TEST(TextEncoding, PasteIntoShiftJisEscapesBackslashTrailBytes) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    FileDoc d("%!ZORP encoding='Shift_JIS'\r\n");
    ASSERT_TRUE(d.Load());
    // Two bytes make one character, U+8868, and its trail byte is a backslash, so pasting adds
    // another backslash behind it just as typing does.
    d.host.SetClipboardBytes(wxString::From8BitData("\x95\x5C", 2));
    d.model.SetCaret(TextPosition(1, 0));
    d.model.Paste();
    EXPECT_EQ(u"\u8868\\", d.model.GetLineText(1));
}

// The system code page is UTF-8 here, so reading the copied bytes with it would fail or garble
// them. Copy records 932 as the code page of the clipboard, and Paste goes by that record.
TEST(TextEncoding, PasteFromAnotherShiftJisControlConvertsFromShiftJis) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    FileDoc a("%!ZORP encoding='Shift_JIS'\r\n\x95\x5C\\\x83\x65\r\n", "a.zorp");
    FileDoc b("%!ZORP encoding='Shift_JIS'\r\n", "b.zorp");
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(b.Load());
    a.model.SetSelectionBegin(TextPosition(1, 0));
    a.model.SetSelectionEnd(TextPosition(1, 3));
    a.model.Copy();
    EXPECT_EQ(932, GetClipboardCodePage());
    // Each stub host has a clipboard of its own, so the bytes are carried over by hand; the
    // recorded code page is shared by both documents.
    b.host.SetClipboardBytes(a.host.clipboard);
    b.model.SetCaret(TextPosition(1, 0));
    b.model.Paste();
    // In the source, U+8868 already has a backslash behind it. Equal rows show that pasting does
    // not add a second one.
    EXPECT_EQ(a.model.GetLineText(1), b.model.GetLineText(1));
}

// Text another program put on the clipboard is read in the system code page,
// whatever the document's own clipboard code page is.
TEST(TextEncoding, PasteOfForeignClipboardTextIntoUtf8UsesSystemCodePage) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "1252");
    FileDoc d("%!ZORP encoding='UTF-8'\r\n");
    ASSERT_TRUE(d.Load());
    ASSERT_EQ(65001, d.model.GetClipboardCodePage());
    // An earlier copy may have left its code page on record. The assertion below makes sure that
    // nothing is recorded, which is how text from another program appears.
    for (int i = 0; i < 3; ++i) InvalidateClipboardCodepage();
    ASSERT_EQ(-1, GetClipboardCodePage());
    d.host.SetClipboardBytes(wxString::From8BitData("caf\xE9", 4));
    d.model.SetCaret(TextPosition(1, 0));
    d.model.Paste();
    EXPECT_EQ(u"caf\u00E9", d.model.GetLineText(1));
    // Pasting also moves the document's clipboard code page from 65001 to the one the text was
    // read in.
    EXPECT_EQ(1252, d.model.GetClipboardCodePage());
}

// The typed key is a CR, but the file uses LF alone, so LF goes in. Column 4 is the blank, which
// therefore starts the new row.
TEST(TextEncoding, EnterUsesTheLoadedLineEndStyle) {
    FileDoc d("line one\nline two\n");
    ASSERT_TRUE(d.Load());
    EXPECT_EQ(1, d.model.GetLineEndStyle());
    d.model.SetCaret(TextPosition(0, 4));
    d.model.InsertChar('\r');
    EXPECT_EQ("line\n one\nline two\n", All(d.model));
}

TEST(TextEncoding, UnreadableFileLeavesModelUnsaveable) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    // Declared UTF-8, but holds bytes that are no UTF-8.
    std::string bad = "%!ZORP encoding='UTF-8'\r\nSTARTLM\r\n\xFF\xFE\x80\r\n";
    FileDoc d(bad);
    EXPECT_FALSE(d.Load());
    EXPECT_TRUE(d.model.IsReadOnly());
    EXPECT_FALSE(d.model.GetLoadError().empty());
    ASSERT_FALSE(d.host.messages.empty());
    EXPECT_EQ("InsertText: Error converting to Unicode", d.host.messages.back().caption);
    // The control shows its error text; saving must not write it over the file.
    d.model.ShowLoadError("Could not load: 'job.zorp'");
    EXPECT_EQ(u"Could not load: 'job.zorp'", d.model.GetLineText(0));
    EXPECT_TRUE(d.model.IsReadOnly());
    EXPECT_FALSE(d.model.IsModified());
    // Saving a read-only model reports success and writes nothing, so the result alone proves
    // little; the comparison of the file's bytes is the real check.
    EXPECT_TRUE(d.model.SaveFile(wxString::FromUTF8(d.path.c_str())));
    EXPECT_EQ(bad, zorptest::ReadFile(d.path));

    Doc missing;
    // A file that cannot be opened leaves the model read-only too, just like one that cannot be
    // decoded.
    EXPECT_FALSE(missing.model.LoadFile("/nonexistent/folder/job.zorp", false));
    EXPECT_TRUE(missing.model.IsReadOnly());
}

TEST(TextEncoding, FailedConversionLeavesFileUntouched) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    std::string job = "%!ZORP encoding='Shift_JIS'\r\nabc\r\n";
    FileDoc d(job);
    ASSERT_TRUE(d.Load());
    d.model.SetCaret(TextPosition(1, 0));
    // A Thai letter, which code page 932 does not have.
    std::u16string thai = u"\u0e01";
    TextRange r;
    d.model.InsertWideText(TextPosition(1, 0), thai.data(), 2, r);
    // The text has to be converted before the file is replaced; otherwise a failure at this point
    // would cost the user the job on disk.
    EXPECT_FALSE(d.model.SaveFile(wxString::FromUTF8(d.path.c_str())));
    EXPECT_EQ("SaveText: Error converting to multibyte", d.host.messages.back().caption);
    EXPECT_EQ(job, zorptest::ReadFile(d.path));
}

// The typed byte 0xE9 becomes é under both system code pages, although alone it is no valid UTF-8.
// With nothing loaded the encoding index is -1, and saving uses the system code page: one byte in
// 1252, two in UTF-8.
TEST(TextEncoding, TypedTextSavesInSystemCodePage) {
    for (const char* cp : {"1252", "65001"}) {
        zorptest::EnvOverride env("ZORP_CODEPAGE", cp);
        Doc d;
        // Going through unsigned char keeps 0xE9 from turning into a negative number on its way to
        // the model.
        for (unsigned char c : std::string("caf\xE9")) d.model.InsertChar(c);
        EXPECT_EQ(-1, d.model.GetEncodingIndex());
        zorptest::TempDir dir;
        std::string path = dir.Join("typed.zorp");
        ASSERT_TRUE(d.model.SaveFile(wxString::FromUTF8(path.c_str()))) << cp;
        EXPECT_EQ(std::string(cp) == "1252" ? "caf\xE9\r\n" : "caf\xC3\xA9\r\n", zorptest::ReadFile(path));
    }
}

TEST(TextEncoding, ReadOnlySaveIsSuccessWithoutWriting) {
    // The row of 40003 characters exceeds what the model holds in one row. Its tail is lost in
    // loading, so writing the model back would cut the file as well, and read-only state prevents
    // that.
    FileDoc d(std::string("abc") + std::string(40000, 'x') + "\r\n");
    d.Load();
    EXPECT_TRUE(d.model.IsReadOnly());  // the over-long line was cut while loading
    EXPECT_EQ("Line too long!", d.host.messages.back().caption);
    std::string before = zorptest::ReadFile(d.path);
    EXPECT_TRUE(d.model.SaveFile(wxString::FromUTF8(d.path.c_str())));
    EXPECT_EQ(before, zorptest::ReadFile(d.path));
    d.model.InsertChar('x');
    EXPECT_FALSE(d.model.IsModified());
}

TEST(TextEncoding, ReloadInAnotherEncodingDropsEditsThatNoLongerFit) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    FileDoc d("%!ZORP encoding='UTF-8'\r\nh\xC3\xA9llo\r\n");
    ASSERT_TRUE(d.Load());
    d.model.SetCaret(TextPosition(0, 0));
    d.model.InsertChar('A');  // still fits
    wxString path = wxString::FromUTF8(d.path.c_str());
    // In encoding 2 the two bytes of é are read as two characters, which makes row 1 one character
    // longer than before.
    d.model.SetEncodingIndex(2);
    // The file on disk does not hold the typed A. It shows up below because the reload applies the
    // recorded insertion again, and row 0 reads the same in both encodings.
    ASSERT_TRUE(d.model.LoadFile(path, true));
    EXPECT_FALSE(d.model.HistoryWasTruncated());
    EXPECT_EQ(u"A%!ZORP encoding='UTF-8'", d.model.GetLineText(0));
    EXPECT_EQ(u"h\u00c3\u00a9llo", d.model.GetLineText(1));

    // A deletion of text that the other encoding reads differently.
    d.model.SetSelectionBegin(TextPosition(1, 1));
    d.model.SetSelectionEnd(TextPosition(1, 3));
    // Removes the two characters that are a single é in UTF-8. After the next reload they are not
    // found at columns 1 and 2, so the deletion cannot be applied and is dropped, which leaves the
    // é in place.
    d.model.DeleteForward();
    d.model.SetEncodingIndex(41);
    ASSERT_TRUE(d.model.LoadFile(path, true));
    EXPECT_TRUE(d.model.HistoryWasTruncated());
    EXPECT_EQ(u"h\u00e9llo", d.model.GetLineText(1));
}

// Before an edit is dropped the user is asked; a refusal reads the file back
// in the encoding it had, with every edit.
TEST(TextEncoding, ReloadAsksBeforeDroppingEditsAndKeepsThemOnRefusal) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    FileDoc d("%!ZORP encoding='UTF-8'\r\nh\xC3\xA9llo\r\n");
    ASSERT_TRUE(d.Load());
    const wxString path = wxString::FromUTF8(d.path.c_str());
    ASSERT_EQ(u"h\u00e9llo", d.model.GetLineText(1));
    d.model.SetSelectionBegin(TextPosition(1, 1));
    d.model.SetSelectionEnd(TextPosition(1, 2));
    d.model.DeleteForward();  // the é, read as two other characters in 1252
    d.model.SetCaret(TextPosition(1, 0));
    d.model.InsertChar('A');
    ASSERT_EQ(u"Ahllo", d.model.GetLineText(1));
    const int utf8 = d.model.GetEncodingIndex();
    int asked = 0;
    // The callback counts the question and then answers no. A refusal makes the call return false,
    // and encoding, text and history must all be as they were.
    EXPECT_FALSE(d.model.ReloadInEncoding(path, 2, [&asked] { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d.model.GetEncodingIndex(), utf8);
    EXPECT_EQ(u"Ahllo", d.model.GetLineText(1));
    EXPECT_FALSE(d.model.HistoryWasTruncated());
    // Walking back through both edits and forward again shows that the history still works and was
    // not merely left looking complete.
    d.model.Undo();
    d.model.Undo();
    EXPECT_EQ(u"h\u00e9llo", d.model.GetLineText(1));
    d.model.Redo();
    d.model.Redo();
    EXPECT_EQ(u"Ahllo", d.model.GetLineText(1));

    // Agreed: the edits that do not fit go.
    EXPECT_TRUE(d.model.ReloadInEncoding(path, 2, [&asked] { return ++asked, true; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(d.model.GetEncodingIndex(), 2);
    EXPECT_TRUE(d.model.HistoryWasTruncated());
    // The typed A is gone together with the deletion, since it was made after the edit that no
    // longer fits.
    EXPECT_EQ(u"h\u00c3\u00a9llo", d.model.GetLineText(1));
    // Edits that fit need no question.
    d.model.SetCaret(TextPosition(0, 0));
    d.model.InsertChar('B');
    // This callback would refuse, so success with the count still at 2 shows that it was not
    // asked.
    EXPECT_TRUE(d.model.ReloadInEncoding(path, utf8, [&asked] { return ++asked, false; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(u"h\u00e9llo", d.model.GetLineText(1));
}

// Index 2 and UTF-8, index 41, are offered under each of these systems; the Japanese and Chinese
// ones add encodings of their own. The vectors are reused between calls, so the exact matches also
// show that old rows are replaced.
TEST(TextEncoding, EncodingListPerSystemCodePage) {
    std::vector<wxString> names, decls;
    std::vector<int> idx;
    ComputeEncodingList(1252, names, decls, idx);
    EXPECT_EQ((std::vector<int>{2, 41}), idx);
    ComputeEncodingList(932, names, decls, idx);
    EXPECT_EQ((std::vector<int>{2, 41, 42, 43}), idx);
    ComputeEncodingList(936, names, decls, idx);
    EXPECT_EQ((std::vector<int>{2, 41, 44, 45, 46}), idx);
    ComputeEncodingList(65001, names, decls, idx);
    EXPECT_GE(idx.size(), 35u);  // every row iconv converts
    // Position i in one list belongs to position i in the others, so the place of index 42 finds
    // its name.
    EXPECT_EQ("Japanese (Shift-JIS)", names[std::find(idx.begin(), idx.end(), 42) - idx.begin()]);
}

TEST(TextEncoding, ProcessListBuiltOnceUnderUtf8System) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    // Constructing a model is enough to fill the lists, which are shared by the whole process.
    wxTextEditorModel m;
    EXPECT_GE(gEncodingIndexes.size(), 35u);
    EXPECT_EQ(gEncodingNames.size(), gEncodingDeclarations.size());
}

// UTF-8 straight into a code page gives what the wide-character conversion
// gives, '?' and the unmappable flag included; input that is not UTF-8 is
// refused rather than guessed at.
TEST(TextEncoding, Utf8ToCodePageAgreesWithTheWideConversion) {
    const struct {
        long codePage;
        const char* utf8;
    } cases[] = {
        {1252, "caf\xC3\xA9 \xC2\xAB\xC2\xBB \xE2\x82\xAC\r\n"},
        {1252, "\xE6\x97\xA5 and \xF0\x9F\x98\x80 are not in it\n"},
        {932, "\xE8\xA1\xA8\xE3\x82\xBD (\\) \xEF\xBD\xAB \xC3\xA9\r\n"},
        {65001, "a\xF0\x9F\x98\x80\xC3\xA9\x01\x02"},
        {1200, "\xC4\x80\xC4\x81"},
        {50220, "\xE6\x97\xA5\xE6\x9C\xAC a \xF0\x9F\x98\x80"},
        {1252, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        wxString wide;
        bool wideUnmappable = false, unmappable = false;
        // The conversion by way of wide characters is the reference, both for the bytes and for
        // whether anything had to be replaced.
        ASSERT_TRUE(ZORPConvertFromUnicode(wxString::FromUTF8(c.utf8), c.codePage, wide, &wideUnmappable));
        std::string bytes;
        ASSERT_TRUE(ZORPConvertFromUtf8(c.utf8, strlen(c.utf8), c.codePage, bytes, &unmappable));
        // Built by length, because code page 1200 is UTF-16 and U+0100 contains a zero byte that
        // would end a C string.
        EXPECT_EQ(std::string(wide.To8BitData().data(), wide.length()), bytes) << c.codePage;
        EXPECT_EQ(wideUnmappable, unmappable) << c.codePage;
    }
    // A text longer than one conversion chunk, in a code page with shift states.
    std::string utf8;
    // Each round adds nine bytes, 180000 in all, and changes from kanji to ASCII and back. Code
    // page 50220 marks such changes with escape sequences, so the state has to carry over from one
    // chunk to the next; converting back proves it did.
    for (int i = 0; i < 20000; ++i) utf8 += "\xE6\x97\xA5\xE6\x9C\xAC a ";
    std::string bytes;
    ASSERT_TRUE(ZORPConvertFromUtf8(utf8.data(), utf8.size(), 50220, bytes));
    wxString back;
    ASSERT_TRUE(ZORPConvertToUnicode(wxString::From8BitData(bytes.data(), bytes.size()), 50220, back));
    EXPECT_TRUE(back == wxString::FromUTF8(utf8.data(), utf8.size()));
    // In order: a sequence cut short, a lone trail byte, a surrogate, an overlong slash, and a
    // value beyond U+10FFFF.
    for (const char* bad : {"a\xC3", "a\x80z", "\xED\xA0\x80", "\xC0\xAF", "\xF5\x80\x80\x80"})
        EXPECT_FALSE(ZORPConvertFromUtf8(bad, strlen(bad), 1252, bytes)) << bad;
    // An unknown code page is refused even for plain ASCII, which would need no table.
    EXPECT_FALSE(ZORPConvertFromUtf8("a", 1, 4711, bytes));
}

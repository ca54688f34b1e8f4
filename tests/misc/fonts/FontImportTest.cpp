/*
 * Exercises the import of PostScript fonts from the text helpers up to the whole transfer, and
 * then the dialog in which the keys are edited. The transfer tests copy installed fonts into one
 * temporary folder, import them into another and compare the written fonts and the font list.
 * Message boxes and dialogs are answered by ModalAnswerer: a test queues its answers in the order
 * the boxes will appear, runs the import, then reads the titles from Seen. The dialog tests call
 * the handlers directly on a dialog that is not shown.
 */
#include "fonts/ZORPFontImport.h"
#include "fonts/ZORPFontRenameDlg.h"

#include "ModalAnswerer.h"
#include "TestUtil.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>

using zorptest::ModalAnswerer;
using zorptest::TempDir;

namespace {

wxString FontImportP(const std::string& s) { return wxString::FromUTF8(s); }

// The transfer tests that read these system folders skip themselves when HaveFonts finds the fonts
// absent.
const std::string kUrw = "/usr/share/fonts/type1/urw-base35/";
const std::string kPfb = "/usr/share/fonts/X11/Type1/";

// Builds one PFB segment: the byte 0x80, the type, the body's length in four bytes with the lowest
// first, then the body. A body of 300 bytes gets the length bytes 2C 01 00 00.
std::string Segment(int type, const std::string& body) {
    std::string s("\x80", 1);
    s += static_cast<char>(type);
    const size_t n = body.size();
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((n >> (8 * i)) & 0xFF);
    return s + body;
}

TEST(FontImportHelpers, FontNameFromFile) {
    // A name counts only in the form "/FontName /X def" and outside a comment, so a missing slash,
    // an empty name, a word before def or an earlier % on the line gives an empty result. A tab
    // may stand before def, other code may come first on the line, and the first of two names
    // wins.
    const struct { const char* text; const char* name; } cases[] = {
        {"%!PS-AdobeFont-1.0\n/FontName /Foo-Bold def\n", "Foo-Bold"},
        {"/FontName Foo def\n", ""},
        {"% /FontName /X def\n", ""},
        {"x % /FontName /X def\n", ""},
        {"  12 dict begin /FontName /Bar def end\r\n", "Bar"},
        {"/FontName /Baz readonly def\n", ""},
        {"/FontName / def\n", ""},
        {"/FontName /A\tdef\n/FontName /B def\n", "A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPSFontName(c.text), c.name) << c.text;
    // The length is passed because a plain literal would end at the leading NUL. It counts that
    // NUL, the 22 characters of the line and the literal's own terminator.
    EXPECT_EQ(FindPSFontName(std::string("\0/FontName /Hidden def\n", 24)), "");
}

TEST(FontImportHelpers, PfbSegments) {
    const std::string text = "%!PS-AdobeFont-1.0: X\n/FontName /X def\ncurrentfile eexec\n";
    // The bytes 80 02 inside the body look like the start of another binary segment, so the result
    // is right only if the reader goes by the length and does not search for markers.
    const std::string binary("\x00\x01\xFF\x80\x02zz", 7);
    std::string out;
    // Bodies of types 1 and 2 are joined in file order without their headers, and 80 03 ends the
    // file with no length after it.
    EXPECT_TRUE(UnwrapPFBSegments(Segment(1, text) + Segment(2, binary) + Segment(1, "cleartomark\n") +
                                      std::string("\x80\x03", 2),
                                  out));
    EXPECT_EQ(out, text + binary + "cleartomark\n");
    // A length running past the end stops at the end of the data.
    std::string cut = Segment(1, text) + Segment(2, binary);
    // The second header still announces 7 bytes while 4 are left, so those 4 are what must come
    // out.
    cut.resize(cut.size() - 3);
    EXPECT_TRUE(UnwrapPFBSegments(cut, out));
    EXPECT_EQ(out, text + binary.substr(0, 4));
    // A header cut off inside its length still succeeds but yields nothing. The text left in out
    // by the call before must be gone too.
    EXPECT_TRUE(UnwrapPFBSegments(std::string("\x80\x01\x05", 3), out));
    EXPECT_EQ(out, "");
    // Failure is kept for data that does not begin with a known segment: plain text, type 5 and
    // empty input.
    EXPECT_FALSE(UnwrapPFBSegments(text, out));
    EXPECT_FALSE(UnwrapPFBSegments(std::string("\x80\x05", 2), out));
    EXPECT_FALSE(UnwrapPFBSegments("", out));
}

TEST(FontImportHelpers, SafeFontFileNames) {
    for (const char* ok : {"Times-Roman", "NimbusSans-Regular", "A.B", "x_y"})
        EXPECT_TRUE(IsSafeFontFileName(ok)) << ok;
    // Two dots are refused even in the middle of a name, as are both kinds of slash and control
    // characters, because the name becomes a file name in the fonts folder.
    for (const char* bad : {"", ".", "..", "../evil", "a/b", "a\\b", "x..y", "a\tb", "a\nb"})
        EXPECT_FALSE(IsSafeFontFileName(bad)) << bad;
    EXPECT_FALSE(IsSafeFontFileName(wxString::From8BitData("a\x01z", 3)));
}

// MakeFontKeyName returns true when it made a new key and false when it took over the key of a
// line already in the list. In both cases the key comes back through the fifth argument.
TEST(FontImportHelpers, KeysFromTheList) {
    TempDir dir;
    const std::string list = dir.Join("fontlist");
    ASSERT_TRUE(zorptest::WriteFile(list, "% Roman fonts\r\n/RFAA0000       /Times-Roman\r\n/RFAA0001 /Courier\n"));
    wxString key;
    EXPECT_TRUE(MakeFontKeyName("", FontImportP(list), "New", false, key, false));
    EXPECT_EQ(key, "/RFAA0002");
    // The first argument is the key given out last. The list file does not change between the two
    // calls, so without it both fonts would get /RFAA0002.
    EXPECT_TRUE(MakeFontKeyName("/RFAA0002", FontImportP(list), "New2", false, key, false));
    EXPECT_EQ(key, "/RFAA0003");
    // The last argument switches to the /SFAA series, which starts at 0000 here because the list
    // has no such key.
    EXPECT_TRUE(MakeFontKeyName("", FontImportP(list), "New", false, key, true));
    EXPECT_EQ(key, "/SFAA0000");
    // An existing target whose name stands in a line reuses that line's key.
    EXPECT_FALSE(MakeFontKeyName("", FontImportP(list), "Courier", true, key, false));
    EXPECT_EQ(key, "/RFAA0001");
    // Being listed is not enough for reuse: with the fourth argument false, Courier gets a new key
    // although a line names it.
    EXPECT_TRUE(MakeFontKeyName("", FontImportP(list), "Courier", false, key, false));
    EXPECT_EQ(key, "/RFAA0002");
    // The reverse case: the target exists but no line names it, so there is no key to take over.
    EXPECT_TRUE(MakeFontKeyName("", FontImportP(list), "Unlisted", true, key, false));
    EXPECT_EQ(key, "/RFAA0002");
    // Substrings count as taken.
    ASSERT_TRUE(zorptest::WriteFile(list, "/RFAA00001 /X\n"));
    // "/RFAA00001" contains "/RFAA0000", so number 0 is passed over. It does not contain
    // "/RFAA0001", so that one is free.
    EXPECT_TRUE(MakeFontKeyName("", FontImportP(list), "Y", false, key, false));
    EXPECT_EQ(key, "/RFAA0001");
    // A missing list still numbers keys.
    EXPECT_TRUE(MakeFontKeyName("", FontImportP(dir.Join("none")), "Y", false, key, false));
    EXPECT_EQ(key, "/RFAA0000");

    // The commented line is passed over although it names Courier. The third line matches even
    // with "(x)" between key and name.
    EXPECT_EQ(ZORPFontListKeyOf("/F1 /Helvetica\n% /F2 /Courier\n/F3 (x) /Courier\n", "Courier"), "/F3");
    // A key is taken only where the slash is the first thing on its line after optional blanks, so
    // /F2 behind the x is left out.
    wxArrayString keys = ZORPFontListKeys("/F1 /Helvetica\nx /F2 /Courier\n\n  /F3 /Y\n");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], "/F1");
    EXPECT_EQ(keys[1], "/F3");
}

// A runtime folder with a fonts folder and a Roman font list.
class FontImport : public ::testing::Test {
protected:
    void SetUp() override {
        // The answerer is shared by the tests, so answers and records of an earlier test must go
        // before new ones are queued.
        ModalAnswerer::Get().Reset();
        zorptest::MakeDirs(root.Join("fonts"));
        zorptest::MakeDirs(root.Join("qmf/encoding"));
        zorptest::WriteFile(ListPath(), kList);
    }
    std::string ListPath() const { return root.Join("qmf/encoding/fontlist"); }
    // Copies an installed font into src and returns the path of the copy, or an empty string if
    // the font cannot be read. The ending picks the folder: .pfb files come from kPfb, others from
    // kUrw.
    std::string Font(const std::string& file) {
        const std::string from = (file.size() > 4 && file.substr(file.size() - 4) == ".pfb" ? kPfb : kUrw) + file;
        std::string data;
        if (!zorptest::ReadFile(from, data))
            return std::string();
        zorptest::WriteFile(src.Join(file), data);
        return src.Join(file);
    }
    // One file from each folder stands for the whole set; the other fonts the tests use are not
    // looked for.
    bool HaveFonts() { return wxFileExists(FontImportP(kUrw + "NimbusSans-Regular.t1")) && wxFileExists(FontImportP(kPfb + "C059-Roman.pfb")); }

    // The last line has no line end, so appended entries have to bring their own "\r\n" in front.
    // The expected lists in the tests are built that way.
    static constexpr const char* kList = "% fonts\r\n/RFAA0000       /Times-Roman\r\n/RFAA0001       /Courier";
    TempDir root;
    TempDir src;
};

// Answers the key dialog with OK from inside a ModalAnswerer handler. It copies the two lists
// while the dialog is still there, so that the test can compare them after the transfer returns.
// Another kind of dialog fails the test and is cancelled.
int AcceptDialog(wxDialog* d, wxArrayString* keys = nullptr, wxArrayString* names = nullptr) {
    auto* dlg = dynamic_cast<MoroFontRenameDlg*>(d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg)
        return wxID_CANCEL;
    EXPECT_EQ(dlg->GetTitle(), "Import PostScript Fonts");
    EXPECT_EQ(dlg->GetName(), "ImportPSFontsDialogBox");
    if (keys)
        *keys = dlg->m_keyList->GetStrings();
    if (names)
        *names = dlg->m_fontNameList->GetStrings();
    return wxID_OK;
}

TEST_F(FontImport, ImportsPfaAndPfbIntoFontsFolderAndList) {
    if (!HaveFonts())
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    wxArrayString files;
    files.Add(FontImportP(Font("NimbusSans-Regular.t1")));
    files.Add(FontImportP(Font("C059-Roman.pfb")));
    wxArrayString keys, names;
    ModalAnswerer::Get().Expect([&](wxDialog* d) { return AcceptDialog(d, &keys, &names); });
    ModalAnswerer::Get().Expect(wxID_OK); // the list was updated
    EXPECT_TRUE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false));
    ASSERT_EQ(keys.size(), 2u);
    // The list already holds 0000 and 0001, so the two fonts get the next numbers in the order of
    // the files.
    EXPECT_EQ(keys[0], "/RFAA0002");
    EXPECT_EQ(keys[1], "/RFAA0003");
    EXPECT_EQ(names[0], "NimbusSans-Regular");
    EXPECT_EQ(names[1], "C059-Roman");
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].title, "Font List Has Been Updated");

    // A font without PFB segments is copied byte for byte, while the .pfb file is written without
    // its segment headers.
    EXPECT_EQ(zorptest::ReadFile(root.Join("fonts/NimbusSans-Regular")),
              zorptest::ReadFile(kUrw + "NimbusSans-Regular.t1"));
    const std::string pfb = zorptest::ReadFile(kPfb + "C059-Roman.pfb");
    std::string unwrapped;
    ASSERT_TRUE(UnwrapPFBSegments(pfb, unwrapped));
    const std::string written = zorptest::ReadFile(root.Join("fonts/C059-Roman"));
    EXPECT_EQ(written, unwrapped);
    // Begins at offset 0, so a segment header left in front of the text would show here.
    EXPECT_EQ(written.compare(0, 14, "%!PS-AdobeFont"), 0);
    EXPECT_EQ(zorptest::ReadFile(ListPath()), std::string(kList) +
                                                  "\r\n/RFAA0002       /NimbusSans-Regular"
                                                  "\r\n/RFAA0003       /C059-Roman");
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(FontImport, BadFilesAreReportedAndSkipped) {
    const std::string junk = src.Join("junk.pfb");
    // The header announces a text segment of 4 bytes, FF FE 00 01. After it comes " binary", where
    // a further segment would have to start with 0x80.
    zorptest::WriteFile(junk, std::string("\x80\x01\x04\x00\x00\x00\xff\xfe\x00\x01 binary", 17));
    const std::string empty = src.Join("empty.pfa");
    zorptest::WriteFile(empty, "");
    const std::string evil = src.Join("evil.pfa");
    // Put behind the fonts folder, this name would lead to fonts/../../escape, a file beside the
    // root folder. The last check of the test looks for it there.
    zorptest::WriteFile(evil, "%!PS-AdobeFont-1.0\n/FontName /../../escape def\n");
    const std::string afm = src.Join("named.pfa");
    zorptest::WriteFile(afm, "/FontName /Thing.pfm def\n");
    wxArrayString files;
    for (const std::string& f : {junk, empty, src.Join("missing.pfa"), evil, afm})
        files.Add(FontImportP(f));
    // Five files bring up four boxes, so at least one is passed over without a message. The key
    // dialog is not among the boxes, since no usable font is left.
    for (int i = 0; i < 4; ++i)
        ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false));
    const auto& seen = ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].title, "Font Format Error");
    EXPECT_EQ(seen[1].title, "Cannot Read Font File");
    EXPECT_EQ(seen[2].title, "Cannot Read Font File");
    EXPECT_EQ(seen[3].title, "Font Format Error");
    EXPECT_EQ(zorptest::ReadFile(ListPath()), kList);
    wxArrayString written;
    EXPECT_EQ(wxDir::GetAllFiles(FontImportP(root.Path()), &written), 1u); // the list only
    EXPECT_FALSE(wxFileExists(FontImportP(root.Join("../escape"))));
}

TEST_F(FontImport, DuplicateFontAndCancelledDialog) {
    if (!HaveFonts())
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    wxArrayString files;
    // Both files carry the font name C059-Roman and would be written to the same target, so one of
    // them is refused and a single row reaches the dialog.
    files.Add(FontImportP(Font("C059-Roman.t1")));
    files.Add(FontImportP(Font("C059-Roman.pfb")));
    ModalAnswerer::Get().Expect(wxID_OK); // duplicate
    wxArrayString keys;
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        AcceptDialog(d, &keys);
        return wxID_CANCEL;
    });
    // With the last argument true, the key comes from the /SFAA series. Cancelling the dialog must
    // leave neither the font nor a nullfl file behind.
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), true));
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Duplicate Font Error");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], "/SFAA0000");
    EXPECT_FALSE(wxFileExists(FontImportP(root.Join("fonts/C059-Roman"))));
    EXPECT_FALSE(wxFileExists(FontImportP(root.Join("qmf/encoding/nullfl"))));
}

// The result of TransferPSFonts tells whether the font list grew, not whether a font was written.
// Both runs here return false: the first keeps the old file, the second replaces it but reuses the
// line that is already listed.
TEST_F(FontImport, ReimportReusesKeyAndAsksBeforeOverwriting) {
    if (!HaveFonts())
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    zorptest::WriteFile(ListPath(), std::string(kList) + "\r\n/RFAA0002       /NimbusSans-Regular");
    zorptest::WriteFile(root.Join("fonts/NimbusSans-Regular"), "old");
    wxArrayString files;
    files.Add(FontImportP(Font("NimbusSans-Regular.t1")));
    wxArrayString keys;
    ModalAnswerer::Get().Expect([&](wxDialog* d) { return AcceptDialog(d, &keys); });
    ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false));
    ASSERT_EQ(keys.size(), 1u);
    // The target exists and the list names it, so its old key is offered and not the next free
    // one, /RFAA0003.
    EXPECT_EQ(keys[0], "/RFAA0002");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].title, "Font File Already Exists");
    EXPECT_EQ(zorptest::ReadFile(root.Join("fonts/NimbusSans-Regular")), "old");

    // Seen keeps growing until it is reset, and the second run queues its own answers from the
    // start.
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(wxID_YES);
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false)); // no line appended
    EXPECT_EQ(zorptest::ReadFile(root.Join("fonts/NimbusSans-Regular")), zorptest::ReadFile(kUrw + "NimbusSans-Regular.t1"));
    EXPECT_EQ(zorptest::ReadFile(ListPath()), std::string(kList) + "\r\n/RFAA0002       /NimbusSans-Regular");
}

TEST_F(FontImport, YesToAllAndCancelOverSeveralRows) {
    if (!HaveFonts())
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    // The three targets exist but have no line in the list, so they get new keys. That is why this
    // run ends with the notice about the list and returns true.
    const char* names[] = {"NimbusSans-Regular", "NimbusSans-Bold", "NimbusRoman-Bold"};
    wxArrayString files;
    for (const char* n : names) {
        files.Add(FontImportP(Font(std::string(n) + ".t1")));
        zorptest::WriteFile(root.Join(std::string("fonts/") + n), "old");
    }
    ModalAnswerer::Get().Expect(wxID_OK);
    // The overwrite question ends with the flags wxOK and wxCANCEL for the answers that cover the
    // remaining rows, and with wxID_YES or wxID_NO for a single row.
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        EXPECT_NE(dynamic_cast<wxDialog*>(d), nullptr);
        d->SetReturnCode(wxOK);
        return static_cast<int>(wxOK); // Yes to All
    });
    ModalAnswerer::Get().Expect(wxID_OK); // list updated
    EXPECT_TRUE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false));
    // Key dialog, one overwrite question and the notice: the second and third rows must not ask
    // again.
    EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 3u);
    for (const char* n : names)
        EXPECT_NE(zorptest::ReadFile(root.Join(std::string("fonts/") + n)), "old") << n;

    // Cancel on the first question: nothing written, nothing listed.
    ModalAnswerer::Get().Reset();
    // The first run added three lines and replaced the fonts, so both are put back before the
    // cancelled run.
    zorptest::WriteFile(ListPath(), kList);
    for (const char* n : names)
        zorptest::WriteFile(root.Join(std::string("fonts/") + n), "old");
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect([](wxDialog*) { return static_cast<int>(wxCANCEL); });
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false));
    for (const char* n : names)
        EXPECT_EQ(zorptest::ReadFile(root.Join(std::string("fonts/") + n)), "old") << n;
    EXPECT_EQ(zorptest::ReadFile(ListPath()), kList);
}

TEST_F(FontImport, MissingListFolderIsReported) {
    if (!HaveFonts())
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    // This root has a fonts folder but no qmf/encoding, so the font could be stored while the list
    // cannot be written. The font must then not stay behind without an entry.
    TempDir bare;
    zorptest::MakeDirs(bare.Join("fonts"));
    wxArrayString files;
    files.Add(FontImportP(Font("NimbusSans-Regular.t1")));
    ModalAnswerer::Get().Expect([](wxDialog* d) { return AcceptDialog(d); });
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(bare.Path()), false));
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].title, "Cannot Update Font List File");
    EXPECT_FALSE(wxFileExists(FontImportP(bare.Join("fonts/NimbusSans-Regular"))));
}

TEST_F(FontImport, MissingFontsFolderIsReportedPerFont) {
    if (!HaveFonts())
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    ASSERT_TRUE(wxRmdir(FontImportP(root.Join("fonts"))));
    wxArrayString files;
    files.Add(FontImportP(Font("NimbusSans-Regular.t1")));
    files.Add(FontImportP(Font("NimbusSans-Bold.t1")));
    // The keys are asked for once for both fonts, then each font that cannot be written gets its
    // own message. Neither of them may enter the list.
    ModalAnswerer::Get().Expect([](wxDialog* d) { return AcceptDialog(d); });
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(TransferPSFonts(nullptr, files, FontImportP(root.Path()), false));
    const auto& seen = ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].title, "Cannot Write Font File");
    EXPECT_EQ(seen[2].title, "Cannot Write Font File");
    EXPECT_EQ(zorptest::ReadFile(ListPath()), kList);
}

// ---- the key dialog ----

class FontKeyDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ModalAnswerer::Get().Reset();
        // Only /F1 starts a line. /F9 stands in a comment and /F2 behind another word, which lets
        // the tests tell taken keys from free ones.
        zorptest::WriteFile(list.Join("fontlist"), "/F1 /Helvetica\n% /F9 /X\nx /F2 /Courier\n");
        dlg = new MoroFontRenameDlg(nullptr, 0, wxEmptyString, wxDefaultPosition, wxSize(500, 400),
                                    wxDEFAULT_DIALOG_STYLE, "ImportPSFontsDialogBox");
        const char* keys[] = {"/RFAA0002", "/RFAA0003", "/RFAA0004"};
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            dlg->m_keyList->Append(keys[i]);
            dlg->m_fontNameList->Append(names[i]);
            // The reset button restores the rows from these copies.
            dlg->m_originalKeys.Add(keys[i]);
        }
        dlg->m_fontListPath = FontImportP(list.Join("fontlist"));
        // One letter for each row: t marks a key taken over from an earlier import, which cannot
        // be edited, and f marks an editable one.
        dlg->m_keyStates = "fft";
        Select(0);
    }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion, so the event loop needs a turn
        // before the next test.
        dlg->Destroy();
        zorptest::Yield();
    }
    // SetSelection sends no event, so the handler is called by hand as if the user had clicked.
    // The parameter list hides the fixture's folder of the same name.
    void Select(int row, int list = MoroFontRenameDlg::ID_KEY_LIST) {
        wxListBox* box = list == MoroFontRenameDlg::ID_KEY_LIST ? dlg->m_keyList : dlg->m_fontNameList;
        box->SetSelection(row);
        wxCommandEvent ev(wxEVT_LISTBOX, list);
        ev.SetEventObject(box);
        dlg->OnListSelect(ev);
    }
    // Stands for typing by the user. ChangeValue sends no event and clears the modified mark, so
    // MarkDirty must follow it, or the handler would take the text for one the dialog set itself.
    // A negative insertion puts the cursor at the end.
    void Type(const wxString& text, long insertion = -1) {
        dlg->m_keyText->ChangeValue(text);
        dlg->m_keyText->MarkDirty();
        dlg->m_keyText->SetInsertionPoint(insertion < 0 ? text.length() : insertion);
        wxCommandEvent ev(wxEVT_TEXT, MoroFontRenameDlg::ID_KEY_TEXT);
        dlg->OnKeyTextChanged(ev);
    }
    void Enter() {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_RETURN;
        dlg->OnCharHook(key);
    }
    wxString LastMessage() const {
        const auto& seen = ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().message;
    }
    TempDir list;
    MoroFontRenameDlg* dlg = nullptr;
};

TEST_F(FontKeyDialog, TypingFollowsTheKeyRules) {
    EXPECT_EQ(dlg->m_keyText->GetValue(), "/RFAA0002");
    Type("/ab1");
    // The row gets the key in capitals while the field keeps what was typed.
    EXPECT_EQ(dlg->m_keyList->GetString(0), "/AB1");
    EXPECT_EQ(dlg->m_keyText->GetValue(), "/ab1");
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());

    // The position is the index of the refused character, where the cursor must land: in "/A-b#"
    // the hyphen is allowed and # stands at 4.
    const struct { const char* typed; long pos; const char* message; } refused[] = {
        {"/1", 1, "The second character of the key name must be alphabetic."},
        {"ab", 0, "The first character of the key name must be a '/'."},
        {"/A b", 2, "The key name can not contain the 'space' character."},
        {"/A/b", 2, "A '/' can only appear as the first character of the key name."},
        {"/A-b#", 4, "The key name can not contain the '#' character."},
    };
    for (const auto& r : refused) {
        ModalAnswerer::Get().Expect(wxID_OK);
        Type(r.typed);
        EXPECT_EQ(LastMessage(), r.message) << r.typed;
        EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Invalid Font Key Name");
        // A refused text is replaced by the key of the row, so the field now shows capitals.
        EXPECT_EQ(dlg->m_keyText->GetValue(), "/AB1") << r.typed;
        EXPECT_EQ(dlg->m_keyList->GetString(0), "/AB1") << r.typed;
        EXPECT_EQ(dlg->m_keyText->GetInsertionPoint(), r.pos) << r.typed;
    }
    ModalAnswerer::Get().Expect(wxID_OK);
    // Twelve characters, one too many. No single character is at fault, so the cursor goes to the
    // end of the restored "/AB1", which is 4.
    Type("/ABCDEFGHIJK", 12);
    EXPECT_EQ(LastMessage(), "The key name must be no more than 11 characters long");
    EXPECT_EQ(dlg->m_keyText->GetValue(), "/AB1");
    EXPECT_EQ(dlg->m_keyText->GetInsertionPoint(), 4);
    Type("/ABCDEFGHIJ");
    EXPECT_EQ(dlg->m_keyList->GetString(0), "/ABCDEFGHIJ");

    // Values the dialog sets itself are not checked.
    dlg->m_keyText->ChangeValue("junk");
    dlg->m_keyText->DiscardEdits();
    wxCommandEvent ev(wxEVT_TEXT, MoroFontRenameDlg::ID_KEY_TEXT);
    dlg->OnKeyTextChanged(ev);
    EXPECT_EQ(dlg->m_keyList->GetString(0), "/ABCDEFGHIJ");
}

TEST_F(FontKeyDialog, ReusedKeysCannotBeEdited) {
    // Selecting in the name list must move the key list along, as the two show the same rows.
    Select(2, MoroFontRenameDlg::ID_FONT_NAME_LIST);
    EXPECT_EQ(dlg->m_keyList->GetSelection(), 2);
    ModalAnswerer::Get().Expect(wxID_OK);
    Type("/NEW");
    EXPECT_TRUE(LastMessage().StartsWith("This key already exists in " + FontImportP(list.Join("fontlist")) +
                                         " from a previous font import."));
    // The list file of the fixture has no /RFAA0004, so it is the t of the row that blocks the
    // edit.
    EXPECT_EQ(dlg->m_keyList->GetString(2), "/RFAA0004");
    EXPECT_TRUE(dlg->ValidateKeyAt(2));
}

TEST_F(FontKeyDialog, LeavingARowValidatesIt) {
    // A duplicate is emptied and the row stays selected.
    Type("/RFAA0003");
    ModalAnswerer::Get().Expect(wxID_OK);
    Select(1);
    EXPECT_EQ(LastMessage(), "Key name '/RFAA0003' is already defined in this list.");
    EXPECT_EQ(dlg->m_keyList->GetSelection(), 0);
    EXPECT_EQ(dlg->m_fontNameList->GetSelection(), 0);
    EXPECT_EQ(dlg->m_keyList->GetString(0), "");
    EXPECT_EQ(dlg->m_current, 0);

    // The duplicate check has emptied row 0, so a second try to leave it fails for another reason.
    ModalAnswerer::Get().Expect(wxID_OK);
    Select(1);
    EXPECT_EQ(LastMessage(), "The key name can not be empty.");
    Type("/"); // a lone slash is typed without complaint but cannot be left

    ModalAnswerer::Get().Expect(wxID_OK);
    Select(1);
    EXPECT_EQ(LastMessage(), "Key name must be at least 2 characters long.");

    // A key that starts a line of the font list is taken; one later in a line is not.
    Type("/F1");
    ModalAnswerer::Get().Expect(wxID_OK);
    Select(1);
    EXPECT_EQ(LastMessage(), "Key name '/F1' is already defined in " + FontImportP(list.Join("fontlist")) + ".");
    EXPECT_EQ(dlg->m_keyList->GetString(0), "");
    Type("/F2");
    Select(1);
    EXPECT_EQ(dlg->m_current, 1);
    EXPECT_EQ(dlg->m_keyText->GetValue(), "/RFAA0003");
}

TEST_F(FontKeyDialog, EnterMovesOnAndResetRestores) {
    Enter();
    EXPECT_EQ(dlg->m_current, 1);
    // The third Enter is pressed on the last row and must not run past it.
    Enter();
    Enter();
    EXPECT_EQ(dlg->m_current, 2); // the last row stays the last
    EXPECT_EQ(dlg->m_keyList->GetSelection(), 2);

    Select(0);
    Type("/MINE");
    // Answering No keeps the edited key; only Yes brings the first one back.
    ModalAnswerer::Get().Expect(wxID_NO);
    wxCommandEvent reset(wxEVT_BUTTON, MoroFontRenameDlg::ID_RESET);
    dlg->OnReset(reset);
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Verify Reset");
    EXPECT_EQ(dlg->m_keyList->GetString(0), "/MINE");
    ModalAnswerer::Get().Expect(wxID_YES);
    dlg->OnReset(reset);
    EXPECT_EQ(dlg->m_keyList->GetString(0), "/RFAA0002");
    EXPECT_EQ(dlg->m_keyText->GetValue(), "/RFAA0002");
}

TEST_F(FontKeyDialog, OkValidatesTheSelectedRow) {
    Type("");
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // Sets a known value, so that a refused OK can be told from one that ended the dialog.
    dlg->SetReturnCode(0);
    dlg->OnOK(ok);
    EXPECT_EQ(LastMessage(), "The key name can not be empty.");
    EXPECT_EQ(dlg->GetReturnCode(), 0);
    Type("/GOOD");
    dlg->OnOK(ok);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
}

} // namespace

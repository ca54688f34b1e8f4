/*
 * Checks the wizard's helper functions against fixed expected values: name and number checks, unit
 * conversion, list lookups, sample text splitting, file copies and label widgets. The text and
 * number helpers are called directly, several through tables of cases. Some helpers read or change
 * the one object behind GetWizardGlobals, so tests that depend on it set the field they need or
 * call ResetWizardGlobals first. The file tests each get a folder of their own from the WizFiles
 * fixture, and the copy tests queue answers in ModalAnswerer before a call that will show a
 * message.
 */
#include "helpers/WizFiles.h"
#include "helpers/WizGlobals.h"
#include "helpers/WizLists.h"
#include "helpers/WizSampleText.h"
#include "helpers/WizUnits.h"
#include "helpers/WizWidgets.h"

#include <gtest/gtest.h>

#include <wx/regex.h>

#include "ModalAnswerer.h"
#include "../../misc/WriterKill.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/filename.h>

using namespace zorpwiz;

// The position is that of the first refused character, and for two dots in a row that of the first
// dot: "a.b..c:" gives 3, ahead of the colon at 6. A single dot is accepted.
TEST(WizHelpers, FileNameCharsReportFirstRefusedInText) {
    struct Case {
        const char* name;
        bool ok;
        int position;
    } cases[] = {
        {"", true, 0},           {"report_01.frm", true, 0}, {"abcde:fgh\\x", false, 5},
        {"a b", false, 1},       {"a..b", false, 1},         {"x(1).frm", false, 1},
        {"semi;colon", false, 4}, {"a.b", true, 0},          {"a~b..c", false, 1},
        {"a b/c", false, 1},      {"ab/c d", false, 2},      {"a.b..c:", false, 3},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that an accepted name also writes the position, as 0. Position 0
        // alone therefore does not mean a refusal; the return value decides.
        int position = -1;
        EXPECT_EQ(CheckFileNameChars(c.name, position), c.ok) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
}

// Two three-byte characters stand before the space, so the expected position is 2, where a count
// of bytes would give 6. The later slash is not reached.
TEST(WizHelpers, FileNameCharsCountCharactersNotBytes) {
    int position = -1;
    EXPECT_FALSE(CheckFileNameChars(wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E/x"), position));
    EXPECT_EQ(position, 2);
}

// A dot is 1/300 inch, so 2480 dots are 2480 * 72 / 300 = 595.2 points, shown as 595, and 2480 *
// 25.4 / 300 = 209.97 mm, shown as 210. The result is false for DOT3 and PELS although their text
// is valid, so it must not be read as an error flag; an unknown unit also gives false, with the
// text "0".
TEST(WizHelpers, GraphicUnitsOf2480Dots) {
    struct Case {
        const char* unit;
        const char* text;
        bool result;
    } cases[] = {
        {"DOT3", "2480", false}, {"PELS", "1984", false}, {"POINT", "595", true},
        {"MM", "210", true},     {"CM", "21.00", true},   {"INCH", "8.27", true},
        {"FURLONG", "0", false},
    };
    for (const Case& c : cases) {
        wxString text;
        EXPECT_EQ(ConvertGraphicUnits(2480, c.unit, text, false), c.result) << c.unit;
        EXPECT_EQ(text, c.text) << c.unit;
    }
    // With the last argument true the text keeps four decimals whatever the unit: 209.9733 instead
    // of 210. The return value still depends on the unit alone.
    wxString text;
    EXPECT_TRUE(ConvertGraphicUnits(2480, "MM", text, true));
    EXPECT_EQ(text, "209.9733");
    EXPECT_FALSE(ConvertGraphicUnits(2480, "DOT3", text, true));
    EXPECT_EQ(text, "2480.0000");
}

// 210 mm is 210 / 25.4 * 300 = 2480.3 dots, cut to 2480. The negative case tells cutting from
// rounding down: -1.5 cm is -177.17 dots and gives -177, not -178. An unknown unit or a text that
// is no number gives 0, the same as a real zero.
TEST(WizHelpers, ValuesToDotsCutTowardZero) {
    EXPECT_EQ(ConvertToDots("210", "MM"), 2480);
    EXPECT_EQ(ConvertToDots("8.5", "INCH"), 2550);
    EXPECT_EQ(ConvertToDots("72", "POINT"), 300);
    EXPECT_EQ(ConvertToDots("240", "PELS"), 300);
    EXPECT_EQ(ConvertToDots("-1.5", "CM"), -177);
    EXPECT_EQ(ConvertToDots("12", "FURLONG"), 0);
    EXPECT_EQ(ConvertToDots("abc", "MM"), 0);
    EXPECT_EQ(ConvertToDots("1e300", "INCH"), 0);  // out of range, no overflow
}

// The unit decides the number of decimals, even for an unknown medium: "B99" in centimeters gives
// "0.00", while a unit text that matches no entry gives a plain "0". A4 in inches is 210 / 25.4 =
// 8.268, rounded to 8.27.
TEST(WizHelpers, MediaSizesInUnits) {
    BuildMediaSizeTable();
    EXPECT_EQ(GetWizardGlobals().mediaNames.size(), 40u);
    struct Case {
        const char* media;
        const char* unit;
        const char* width;
        const char* height;
    } cases[] = {
        {"A4 (210 x 297 mm.)", "MM (millimeter)", "210.0", "297.0"},
        {"A4 (210 x 297 mm.)", "INCH (inch)", "8.27", "11.69"},
        {"Letter (8.5 x 11 in.)", "POINT (1/72 inch)", "612", "792"},
        {"Letter (8.5 x 11 in.)", "DOT3 (1/300 inch)", "2550", "3300"},
        {"A4 (210 x 297 mm.)", "MM", "0", "0"},  // whole entry texts only
        {"B99", "CM (centimeter)", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const wxArrayString size = GetMediaSizeInUnits(c.media, c.unit);
        // Must stop the test on failure, since the next lines index both elements.
        ASSERT_EQ(size.size(), 2u);
        EXPECT_EQ(size[0], c.width) << c.media << " " << c.unit;
        EXPECT_EQ(size[1], c.height) << c.media << " " << c.unit;
    }
}

// Accepts beginnings of a number such as "", "-" and "." as well, so a true result does not
// promise that the text converts. A sign may stand only in front and the point may occur once;
// blanks and commas are refused.
TEST(WizHelpers, DecimalNumberTexts) {
    for (const char* ok : {"12.5", "-3", "", "-", ".", "+4", "0.", ".5", "-1.25"})
        EXPECT_TRUE(IsDecimalNumberText(ok)) << ok;
    for (const char* bad : {"1-2", "1.2.3", "4a", "1.-2", " 1", "1,5"}) EXPECT_FALSE(IsDecimalNumberText(bad)) << bad;
}

// An item splits at its first "|" only: part 2 of "gamma|two|three" is "two|three". Key parts must
// match whole, while FindItemContaining takes a piece from anywhere, as "mm" in "gamma". No match
// gives -1.
TEST(WizHelpers, ListLookups) {
    wxArrayString list;
    list.Add("alpha|one");
    list.Add("beta");
    list.Add("gamma|two|three");
    EXPECT_EQ(FindItemByKeyPart(list, "beta", 1), 1);
    EXPECT_EQ(FindItemByKeyPart(list, "", 2), 1);  // no "|": empty second part
    EXPECT_EQ(FindItemByKeyPart(list, "two|three", 2), 2);
    EXPECT_EQ(FindItemByKeyPart(list, "one", 1), -1);
    EXPECT_EQ(FindItemContaining(list, "mm"), 2);
    EXPECT_EQ(FindItemContaining(list, "zeta"), -1);
    wxArrayString paths;
    paths.Add("/a/b/form.frm");
    paths.Add("/c/job.dbm");
    EXPECT_EQ(FindItemByFileName(paths, "job.dbm"), 1);
    EXPECT_EQ(FindItemByFileName(paths, "JOB.dbm"), -1);
}

// Codes are compared exactly, case included, so "EN" and "en_GB" both fall to 13, the index after
// zh_TW. Extensions are case-sensitive too: ".FRM" is an unknown type.
TEST(WizHelpers, LanguageIndexAndResourceTypes) {
    EXPECT_EQ(LanguageCodeToIndex("de"), 0);
    EXPECT_EQ(LanguageCodeToIndex("en"), 1);
    EXPECT_EQ(LanguageCodeToIndex("zh_TW"), 12);
    EXPECT_EQ(LanguageCodeToIndex("EN"), 13);
    EXPECT_EQ(LanguageCodeToIndex("en_GB"), 13);
    EXPECT_EQ(ResourceTypeFromExtension("a/b.frm"), ZORP_RESOURCE_FRM);
    EXPECT_EQ(ResourceTypeFromExtension("a/b.FRM"), ZORP_RESOURCE_UNK);
    EXPECT_EQ(ResourceTypeFromExtension("x.seg"), ZORP_RESOURCE_SEG);
    EXPECT_EQ(ResourceTypeFromExtension("x.eps"), ZORP_RESOURCE_EPS);
    EXPECT_EQ(ResourceTypeFromExtension("x.jpeg"), ZORP_RESOURCE_IMG);
    EXPECT_EQ(ResourceTypeFromExtension("tif"), ZORP_RESOURCE_IMG);  // no "." : the whole text
}

// The language is read at each call, so changing the global is enough to switch the format. It is
// cleared at the end because later tests share the same object.
TEST(WizHelpers, CreationDateFollowsLanguage) {
    GetWizardGlobals().languageCode = "en";
    const wxRegEx english("^[A-Za-z]{3} [A-Za-z]{3} [0-9]{1,2} [0-9]{4}, [0-9]{2}:[0-9]{2}:[0-9]{2}$");
    const wxRegEx iso("^[0-9]{4}-[0-9]{2}-[0-9]{2}, [0-9]{2}:[0-9]{2}:[0-9]{2}$");
    EXPECT_TRUE(english.Matches(FormatCreationDate())) << FormatCreationDate();
    GetWizardGlobals().languageCode = "de";
    EXPECT_TRUE(iso.Matches(FormatCreationDate())) << FormatCreationDate();
    GetWizardGlobals().languageCode.clear();
}

TEST(WizHelpers, GlobalsResetAndBusyCursor) {
    // Values unlike the defaults, so the checks below can pass only if the reset really restores
    // them.
    GetWizardGlobals().controlId = 5000;
    GetWizardGlobals().largeFontWidth = true;
    ResetWizardGlobals();
    EXPECT_EQ(NextWizardControlId(), 1120);
    EXPECT_EQ(NextWizardControlId(), 1121);
    EXPECT_FALSE(GetWizardGlobals().largeFontWidth);
    SetBusyCursor(false);  // nothing to end
    EXPECT_EQ(GetWizardGlobals().busyCount, 0);
    // Busy calls nest: two starts need two ends. The third end below must leave the count at 0,
    // since a count of -1 would swallow the next start.
    SetBusyCursor(true);
    SetBusyCursor(true);
    EXPECT_EQ(GetWizardGlobals().busyCount, 2);
    SetBusyCursor(false);
    SetBusyCursor(false);
    SetBusyCursor(false);
    EXPECT_EQ(GetWizardGlobals().busyCount, 0);
    EXPECT_FALSE(wxIsBusy());
}

// Lower case letters from 0xE0 up move down by 0x20, as 0xFE to 0xDE. The division sign 0xF7 is no
// letter and stays, and so does 0xFF, whose capital lies outside Latin-1.
TEST(WizHelpers, UpperCaseLatin1) {
    GetWizardGlobals().multiByteCodePage = false;
    wxString text = wxString("abc \xe0\xf7\xfe\xff", wxConvISO8859_1);
    EXPECT_EQ(UpperCaseLatin1(text), wxString("ABC \xc0\xf7\xde\xff", wxConvISO8859_1));
    GetWizardGlobals().multiByteCodePage = true;
    wxString kept = "abc";
    EXPECT_EQ(UpperCaseLatin1(kept), "abc");
    GetWizardGlobals().multiByteCodePage = false;
}

TEST(WizSampleText, LineStarts) {
    EXPECT_EQ(FindNextLineStart("\nab\rc", 0), 1);
    EXPECT_EQ(FindNextLineStart("ab\r\ncd", 0), 4);
    EXPECT_EQ(FindNextLineStart("ab\r\ncd", 2), 3);  // the CR at the position counts alone
    // No line end gives 0, which cannot be mistaken for a line start, as a start found after a
    // line end is at least 1.
    EXPECT_EQ(FindNextLineStart("abc", 0), 0);
}

TEST(WizSampleText, DbmSplit) {
    wxString header, data;
    const wxString text = "%c1\r\n%c2\r\n10 STARTDBM\r\n0123456789\r\n0123456789ab";
    // The STARTDBM line goes into neither part, and the unterminated last line gets a CR LF in the
    // data. That added line end is not measured: the result is 12, not 14.
    EXPECT_EQ(SplitDbmSampleText(text, header, data), 12);
    EXPECT_EQ(header, "%c1\r\n%c2\r\n");
    EXPECT_EQ(data, "0123456789\r\n0123456789ab\r\n");
    // Comment lines to the very end, without a final line end: all header.
    EXPECT_EQ(SplitDbmSampleText("%a\n%b", header, data), 0);
    EXPECT_EQ(header, "%a\n%b");
    EXPECT_EQ(data, "");
    // Without comment lines or a marker everything is data. The 6 is "ccc;d" with its line feed,
    // so a line end present in the text does count.
    EXPECT_EQ(SplitDbmSampleText("a;b\nccc;d\n", header, data), 6);
    EXPECT_EQ(header, "");
    EXPECT_EQ(data, "a;b\nccc;d\n");
}

TEST(WizSampleText, LineModeMeasures) {
    wxArrayInt m = MeasureLineModeSample("aaaaa\r\n\r\nbbbbbbb\r\n\fccc\r\nddd\r\n");
    EXPECT_EQ(m[0], 8);
    EXPECT_EQ(m[1], 2);
    // Two lines stand before PAGEBRK and one after it; the count of 2 shows that it does not run
    // on across the break.
    m = MeasureLineModeSample("a\nb\nPAGEBRK\nc\n");
    EXPECT_EQ(m[1], 2);
    wxString header, data;
    m = SplitLineModeSample("%h\n1 STARTLM\nxy\nabc", header, data);
    EXPECT_EQ(header, "%h\n");
    // Unlike the DBM split, this one adds no line end to an unterminated last line.
    EXPECT_EQ(data, "xy\nabc");
    EXPECT_EQ(m[0], 3);
    EXPECT_EQ(m[1], 1);  // the unterminated last line is not counted
    wxString rpe;
    BuildRpeSampleText(rpe);
    EXPECT_TRUE(rpe.StartsWith("%% RPE Definitions %%\r\n/F1 FNTname FNTsize INDEXFONT\r\n"));
    EXPECT_TRUE(rpe.EndsWith("ENDRPE\r\n"));
}

class WizFiles : public ::testing::Test {
protected:
    // CreateTempFileName creates a file to reserve the name, so that file has to go before a
    // directory can take its place.
    void SetUp() override { folder_ = wxFileName::CreateTempFileName("wizfiles"); wxRemoveFile(folder_); wxMkdir(folder_); }
    void TearDown() override { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }
    // Replaces a file of the same name. The wxFFile closes on return, so the bytes are written out
    // before the caller uses the path.
    wxString Write(const wxString& name, const std::string& bytes) {
        const wxString path = folder_ + "/" + name;
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
        return path;
    }
    wxString folder_;
};

TEST_F(WizFiles, ReadTextKeepsNulBytes) {
    // The explicit length is needed: built from the literal alone, the string would end at the
    // NUL, after "ab".
    const wxString path = Write("nul.txt", std::string("ab\0cd", 5));
    FileText text;
    ASSERT_TRUE(ReadFileText(path, text));
    EXPECT_EQ(text.length, 5);
    EXPECT_TRUE(text.hasNul);
    EXPECT_EQ(GetFileLength(path), 5u);
    EXPECT_FALSE(ReadFileText(folder_ + "/missing", text));
    EXPECT_EQ(text.length, 5);  // unchanged
    EXPECT_EQ(GetFileLength(""), 0u);
    EXPECT_FALSE(IsReadableFile(folder_));
}

TEST_F(WizFiles, CopyUserFileMessagesAndSameFile) {
    const wxString source = Write("src.frm", "{ } FSHOW\n");
    const wxString target = folder_ + "/copy.frm";
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();

    // An empty source fails without a message, which the empty Seen() list below confirms.
    EXPECT_FALSE(CopyUserFile("", target));
    EXPECT_TRUE(CopyUserFile(source, target));
    wxString copied;
    ASSERT_TRUE(wxFFile(target, "rb").ReadAll(&copied));
    EXPECT_EQ(copied, "{ } FSHOW\n");
    Write("copy.frm", "older");
    EXPECT_TRUE(CopyUserFile(source, target));  // replaces the destination
    ASSERT_TRUE(wxFFile(target, "rb").ReadAll(&copied));
    EXPECT_EQ(copied, "{ } FSHOW\n");
    EXPECT_TRUE(CopyUserFile(source, folder_ + "//src.frm"));  // the same file: nothing copied
    EXPECT_TRUE(answerer.Seen().empty());

    // The answers are queued before the calls because a modal message blocks until it is answered.
    // One is needed for each failing copy.
    answerer.Expect(wxID_OK);
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(CopyUserFile(folder_ + "/missing.frm", target));
    EXPECT_FALSE(CopyUserFile(source, folder_ + "/no/such/dir/x.frm"));
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].title, "File Copy Error");
    EXPECT_EQ(answerer.Seen()[0].message, "File '" + folder_ + "/missing.frm' does NOT exist.");
    EXPECT_TRUE(answerer.Seen()[1].message.StartsWith("Directory '" + folder_ + "/no/such/dir")) << answerer.Seen()[1].message;
}

// A copy cut short, by a kill or a full disk, leaves the file it would have
// replaced whole; the full disk is reported.
TEST_F(WizFiles, CopiesCutShortKeepTheFileTheyWouldReplace) {
    const std::string bytes(300000, 'c');
    const wxString source = Write("big.frm", bytes);
    const wxString target = folder_ + "/copy.frm";
    const unsigned seed = std::random_device()();
    // Puts the seed into each failure text, so that the same cut points can be produced again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (off_t cut : zorptest::CutPoints(off_t(bytes.size()), seed)) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        // Restores the old content for each cut, so the check at the end of a round speaks for
        // that round alone.
        Write("copy.frm", "older");
        const int status =
            zorptest::RunWithWriteLimit(cut, zorptest::WriteCut::Kill, [&] { return CopyUserFile(source, target); });
        // Needed beside the content check: a copy that gave up before writing would also leave
        // "older" in place.
        EXPECT_TRUE(zorptest::KilledAtLimit(status)) << status;
        wxString copied;
        ASSERT_TRUE(wxFFile(target, "rb").ReadAll(&copied));
        EXPECT_EQ(copied, "older");
    }
    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    answerer.Expect(wxID_OK);
    {
        // The limit is below the 300,000 bytes of the source, so the write fails partway. It
        // applies only within this block, which lets the last copy of the test succeed.
        zorptest::ScopedWriteLimit full(100000);
        EXPECT_FALSE(CopyUserFile(source, target));
    }
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "File Copy Error");
    wxString copied;
    ASSERT_TRUE(wxFFile(target, "rb").ReadAll(&copied));
    EXPECT_EQ(copied, "older");
    wxArrayString left;
    // Hidden files are included so that a temporary file with a leading dot is counted too.
    // Leftovers of the killed copies above would show up here as well.
    wxDir::GetAllFiles(folder_, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 2u);  // the source and the old copy, no temporary file
    EXPECT_TRUE(CopyUserFile(source, target));
    ASSERT_TRUE(wxFFile(target, "rb").ReadAll(&copied));
    EXPECT_EQ(copied.length(), bytes.size());
}

TEST(WizWidgets, TitlesAndLabelsTakeRunningIds) {
    // Sets the id counter back to its start, without which the exact ids 1120 and 1121 would
    // depend on the tests run before.
    ResetWizardGlobals();
    wxFrame frame(nullptr, wxID_ANY, "wizard widgets");
    // The frame owns the panel and the panel its labels, so nothing is deleted by hand; all go
    // with the frame.
    wxPanel* page = new wxPanel(&frame);
    wxStaticText* title = CreatePageTitle(page, "Project Wizard");
    EXPECT_EQ(title->GetId(), 1120);
    EXPECT_EQ(title->GetLabel(), "Project Wizard\n");
    EXPECT_TRUE(title->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
    wxStaticText* below = CreateBoldTextBelow(page, title, "Choose");
    EXPECT_EQ(below->GetId(), 1121);
    wxStaticText* label = CreateBoldLabel(page, "x");
    EXPECT_GE(label->GetSize().x, 225);
    SetLabelAndFit(below, "A much longer text than before");
    EXPECT_EQ(below->GetLabel(), "A much longer text than before");
    // The layout has to run before the positions are compared, as it is what places one text below
    // the other.
    page->SetAutoLayout(true);
    page->Layout();
    EXPECT_GT(below->GetPosition().y, title->GetPosition().y);
}

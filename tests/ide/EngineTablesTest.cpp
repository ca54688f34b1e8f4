// Job-engine logic that needs no window: instrumentation, driver texts, the
// error report, back-channel readers, thumbnail layout, EPS boxes, the TIFF
// handler and the trace-file header.
#include "ErrorPanel.h"
#include "FakeService.h"
#include "IDEServices.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "ThumbnailView.h"
#include "TraceSinks.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPResourceKinds.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPTextCtrlAbstractFactory.h"
#include "exTIFFHandler.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <string>

namespace {

// From8BitData makes one character of each byte, so the positions in the markers are byte offsets.
// Passing the size keeps text after a NUL byte, which a plain C string would cut off.
std::string Instrumented(const std::string& text, const char* name = "job.ps") {
    ZORPTokenIterator tokens(wxString::From8BitData(text.data(), text.size()));
    return ZORPInstrumentText(tokens, name);
}

}  // namespace

// A marker has the form "(file:first,last)~RT", with zero-based byte positions that include both
// ends. It goes in front of the command, and the blanks of the original text stay where they were.
TEST(Instrumentation, MarkersBeforeMarkingCommands) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        // "MOVETO" at bytes 8..13: the text's blank, the marker's blank.
        {"100 200 MOVETO", "100 200  (job.ps:8,13)~RT MOVETO"},
        // PAGEBRK is no marking command.
        {"PAGEBRK\n", "PAGEBRK\n"},
        // Comments and strings are copied as they are.
        {"% MOVETO\n(MOVETO) SHL", "% MOVETO\n(MOVETO)  (job.ps:18,20)~RT SHL"},
        // A bracket that starts no SETLKF operand is copied; reading goes on after it.
        {"[1 2] pop 5 5 MOVETO", "[1 2] pop 5 5  (job.ps:14,19)~RT MOVETO"},
        // SETLKF items: the last item of each inner list, ranged from its "[".
        {"[ [10 20 300 400] ] SETLKF", "[ [10 20 300  { (job.ps:2,15)~RT 400 } ] ] SETLKF"},
        {"[[1 2][3 4]] SETLKF", "[[1  { (job.ps:1,4)~RT 2 } ][3  { (job.ps:6,9)~RT 4 } ]] SETLKF"},
        // Record-processing entries: the second item wrapped with the whole entry's range.
        {"BEGINRPE [ 0 0 MOVETO ] ENDRPE", " (job.ps:0,7)~RT BEGINRPE [ 0  { (job.ps:9,22)~RT 0 }  MOVETO ] ENDRPE"},
        // An entry announced by COPYRANGE is copied unchanged.
        {"BEGINRPE [ 1 ] [ 2 ] COPYRANGE ENDRPE", " (job.ps:0,7)~RT BEGINRPE [ 1 ] [ 2 ] COPYRANGE ENDRPE"},
        // A one-item entry ends at its bracket and the rest is still instrumented.
        {"BEGINRPE [ 7 ] ENDRPE 1 1 MOVETO", " (job.ps:0,7)~RT BEGINRPE [ 7 ] ENDRPE 1 1  (job.ps:26,31)~RT MOVETO"},
        // After STARTLM the data is copied byte for byte, markers never added.
        {"1 1 MOVETO STARTLM\nMOVETO SHL\n", "1 1  (job.ps:4,9)~RT MOVETO STARTLM\nMOVETO SHL\n"},
    };
    for (const Case& c : cases) {
        // Ranges refer to the original text, not to the copy that grows with each marker. In "[
        // [10 20 300 400] ] SETLKF" the inner bracket is byte 2 and 400 covers bytes 13 to 15,
        // hence 2,15: the closing bracket is not counted. A BEGINRPE entry, in contrast, runs from
        // bracket to bracket, 9,22 in its case, and the MOVETO inside it gets no marker of its
        // own.
        EXPECT_EQ(c.expected, Instrumented(c.text)) << c.text;
    }
}

// Tokens changed in place (their lexemes moved out of the lexed text) give the
// copy a fresh lexing of the changed text gives.
TEST(Instrumentation, EditedTokensGiveTheCopyOfTheEditedText) {
    // The string to be replaced has marked commands after it, so a wrong length shows up in their
    // positions.
    const std::string text = "%!\n10 10 MOVETO (abc) SHL\n[/A /B] SETLKF\n20 20 MOVETO (de) SHL\n";
    struct Case {
        const char* lexeme;  // the new lexeme of "(abc)"
    };
    // One lexeme is longer than "(abc)", one is shorter, and one has the same five bytes but holds
    // bytes outside ASCII.
    for (const Case& c : {Case{"(abcdef)"}, Case{"(x)"}, Case{"(\xE6\x97\xA5)"}}) {
        ZORPTokenIterator tokens(wxString::From8BitData(text.data(), text.size()));
        unsigned index = 0;
        while (index < tokens.GetTokens().size() && tokens.GetTokens()[index].GetLexemeBytes() != "(abc)") ++index;
        // Stops the test if the token was not found, since Modify would otherwise get an index
        // past the last token.
        ASSERT_LT(index, tokens.GetTokens().size());
        tokens.Modify(wxString::From8BitData(c.lexeme), index);
        std::string edited = text;
        edited.replace(edited.find("(abc)"), 5, c.lexeme);
        // Markers must count in the edited text. SHL stands at bytes 22 to 24 at first; with
        // "(abcdef)" it moves to 25 to 27, and with "(x)" to 20 to 22.
        EXPECT_EQ(ZORPInstrumentText(tokens, "job.ps"), Instrumented(edited)) << c.lexeme;
    }
}

// Handed out in pieces (markers and tokens across the piece ends) the copy
// is the same; a sink that refuses stops it.
TEST(Instrumentation, CopyInPiecesIsTheWholeCopy) {
    std::string job = "%!\n[[(a) (b)] [(c)]] SETLKF\n";
    // The loop adds lines until the job reaches 2.5 million bytes, enough for the copy to come out
    // in several pieces. The growing line numbers vary the token lengths, so piece ends do not
    // keep falling at the same place in a line.
    for (int i = 0; job.size() < 2500000; ++i)
        job += std::to_string(i) + " 1 MOVETO (line " + std::to_string(i) + ") SHL\n";
    job += "STARTDBM\n%%QMF 1 1 MOVETO\n";
    // The length 10 is given because the data holds a NUL byte; without it the string would end
    // after "data".
    job.append(std::string("data\0line\n", 10));
    ZORPTokenIterator tokens;
    tokens.SetBytes(job);
    const std::string whole = ZORPInstrumentText(tokens, "job.ps");
    std::string joined;
    size_t pieces = 0;
    // The sink gets a view and copies it at once, so the test does not depend on how long the
    // bytes behind it live. Returning true asks for the next piece.
    EXPECT_TRUE(ZORPInstrumentTokens(tokens, "job.ps", [&](std::string_view piece) {
        joined.append(piece);
        ++pieces;
        return true;
    }));
    // Makes sure the copy really was split; in a single piece the comparison below would prove
    // little.
    EXPECT_GT(pieces, 2u);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of several megabytes.
    EXPECT_TRUE(joined == whole);
    pieces = 0;
    // The sink accepts the first piece and refuses the second. The copy must return false and must
    // not call it a third time, which the count of 2 confirms.
    EXPECT_FALSE(ZORPInstrumentTokens(tokens, "job.ps", [&](std::string_view) { return ++pieces < 2; }));
    EXPECT_EQ(2u, pieces);
}

TEST(Instrumentation, NulBytesKeptOnlyInData) {
    // The literal has 15 characters and the length 16 takes in its closing NUL as well. The NUL
    // between A and B lies in code and is dropped, while the one between x and y and the last one
    // follow STARTLM and stay, so 15 bytes come out.
    std::string code("A\0B STARTLM\nx\0y", 16);
    std::string out = Instrumented(code);
    EXPECT_EQ(std::string("AB STARTLM\nx\0y", 15), out);
}

TEST(Instrumentation, InDataCommandLinesGetMarkers) {
    std::string out = Instrumented("STARTDBM\n%%QMF 1 1 MOVETO\nplain MOVETO\n");
    EXPECT_NE(std::string::npos, out.find("(job.ps:")) << out;
    // Only the in-data command line is instrumented.
    EXPECT_EQ(1u, [&] {
        size_t n = 0;
        // Counts the markers, starting each search one byte after the last hit. One is expected:
        // the MOVETO on the %%QMF line is marked and the one on the plain line is left as data.
        for (size_t at = out.find("~RT"); at != std::string::npos; at = out.find("~RT", at + 1)) ++n;
        return n;
    }());
}

TEST(Instrumentation, UnterminatedBlocksStopAtTheEnd) {
    // Each text ends inside an open block or right after a data command. What matters is that the
    // call returns and gives some text; the exact copy is left open.
    for (const char* text : {"BEGINRPE [ 0 { 1 ", "[ [ 1 2 ", "[ [ 1 2 ] SETLKF", "{ BEGINRPE [", "STARTXML"}) {
        std::string out = Instrumented(text);
        EXPECT_FALSE(out.empty()) << text;
    }
}

TEST(DriverTexts, TemplatesFormatAsRun) {
    // The template inserts the name as it is, so brackets in it must already carry their
    // backslashes when it is passed in.
    EXPECT_EQ("%!\nQMF\n(a\\(1\\).seg) true SHOWRES\n",
              wxString::Format(ZORPShowResTemplate, "a\\(1\\).seg", "true"));
    EXPECT_EQ("%!\nQMF\n(f.pfb) SHOWFONT\n", wxString::Format(ZORPShowFontTemplate, "f.pfb"));
    EXPECT_EQ("%!\nQMF ORITL PORT 0 0 MOVETO (i.tif) CACHE 1 0 0 SCALL PAGEBRK\n",
              wxString::Format(ZORPSCallTemplate, "i.tif"));
    EXPECT_EQ("%!\nQMF (f.frm) SETFORM 0 NL PAGEBRK\n", wxString::Format(ZORPSetFormTemplate, "f.frm"));
    // The directories are passed without a closing slash, and the template adds it. The arguments
    // go in by position: three directories, the form, then the unit.
    EXPECT_EQ("%!\nQMF\n[(%os%/i/)(%os%/t/)(%os%/j/)] SETFPATH\n(f.frm) SETFORM\nINCH SETUNIT\n300 300 MOVETO\n"
              "( ) SHL\nPAGEBRK\n%%EOF\n",
              wxString::Format(ZORPFormDriverTemplate, "%os%/i", "%os%/t", "%os%/j", "f.frm", "INCH"));
    EXPECT_NE(wxNOT_FOUND, wxString::Format(ZORPRunDriverTemplate, "a", "b", "c", "x.frm", "DOT3").Find("{(x.frm) RUN} SETFORM"));
    // The empty-page driver is written unformatted.
    EXPECT_TRUE(wxString(ZORPEmptyPageDriver).StartsWith("%%!\nQMF\n{\n"));
    // Since no Format call halves them, the percent signs stay doubled: two in front of the
    // exclamation mark and four in front of EOF.
    EXPECT_TRUE(wxString(ZORPEmptyPageDriver).EndsWith("} FSHOW\n%%%%EOF\n"));
}

TEST(ErrorReport, ParsesFilesErrorsAndSections) {
    const wxString none = "(none)";
    // The first two lines are read by position, as the file executed and the file referenced.
    // After them the line heads decide: a BeginError text with the ZORP_ prefix goes to zorpError
    // and another one to psError, and each section collects rows until the next head. EndError
    // closes the last section, so "after" is not a row.
    ZORPErrorReport r = ZORPErrorReport::Parse(
        "/work/job.ps\n/work/a.seg\nBeginError: undefined in MOVETO\nBeginError: ZORP_unable_to_locate x\n"
        "CPSIError:\ndetail one\nOperandStack:\nL string 12 (hello world)\nG integer\nDictStack:\n"
        "G 1123/777 systemdict\nCPSIError: inside\nEndError\nafter\n",
        none);
    EXPECT_EQ("/work/job.ps", r.lastFileExecuted);
    EXPECT_EQ("/work/a.seg", r.lastFileReferenced);
    EXPECT_EQ("undefined in MOVETO", r.psError);
    EXPECT_EQ("ZORP_unable_to_locate x", r.zorpError);
    ASSERT_EQ(1u, r.details.size());
    EXPECT_EQ("detail one", r.details[0]);
    ASSERT_EQ(2u, r.operandStack.size());
    ASSERT_EQ(2u, r.dictStack.size());  // a CPSIError line inside stays a dictionary row
    // A stack line is cut into the number of cells asked for. L and G become "local" and "global",
    // and the value keeps its inner blank: "(hello world)" is one cell. Cells the line has no text
    // for stay empty, as for "G integer".
    wxArrayString cells = ZORPErrorReport::SplitStackLine(r.operandStack[0], 4);
    EXPECT_EQ("local", cells[0]);
    EXPECT_EQ("string", cells[1]);
    EXPECT_EQ("12", cells[2]);
    EXPECT_EQ("(hello world)", cells[3]);
    cells = ZORPErrorReport::SplitStackLine(r.operandStack[1], 4);
    EXPECT_EQ("global", cells[0]);
    EXPECT_EQ("", cells[2]);
    EXPECT_EQ("", cells[3]);
    // A first letter other than L or G is passed through as it is.
    EXPECT_EQ("X", ZORPErrorReport::SplitStackLine("X 1/2 d", 3)[0]);
}

TEST(ErrorReport, FirstErrorLineDecides) {
    const wxString none = "(none)";
    // Order matters here: once a ZORP_ error has been read, a later plain error is ignored and
    // psError keeps the placeholder. In the test above the plain error came first, and both were
    // kept.
    ZORPErrorReport zorpFirst =
        ZORPErrorReport::Parse("(none)\n(none)\nBeginError: ZORP_no_valid_path_or_access_denied\nBeginError: rangecheck\n", none);
    EXPECT_EQ("ZORP_no_valid_path_or_access_denied", zorpFirst.zorpError);
    EXPECT_EQ(none, zorpFirst.psError);
    EXPECT_EQ(none, zorpFirst.lastFileExecuted);
    // An empty report is valid input. The error texts fall back to the placeholder the caller
    // passed, and the lists stay empty.
    ZORPErrorReport empty = ZORPErrorReport::Parse("", none);
    EXPECT_EQ(none, empty.zorpError);
    EXPECT_EQ(none, empty.psError);
    EXPECT_TRUE(empty.operandStack.empty());
    EXPECT_FALSE(empty.hasDetails);
    // A dictionary section without EndError runs to the end.
    EXPECT_EQ(2u, ZORPErrorReport::Parse("a\nb\nDictStack:\nG 1/1 a\nL 2/2 b", none).dictStack.size());
}

TEST(JobLayerTexts, ClassesLastResourceAndBackChannelStrings) {
    // The classes are 0 for a denied or invalid path, 1 for a resource that was not located and 2
    // for other errors. With both ZORP_ texts present 1 wins, even though the path error stands
    // first.
    EXPECT_EQ(0, ZORPJobAbstractionLayer::ClassifyErrorText("x ZORP_no_valid_path_or_access_denied"));
    EXPECT_EQ(1, ZORPJobAbstractionLayer::ClassifyErrorText("ZORP_unable_to_locate"));
    EXPECT_EQ(1, ZORPJobAbstractionLayer::ClassifyErrorText(
                     "ZORP_no_valid_path_or_access_denied ZORP_unable_to_locate"));
    EXPECT_EQ(2, ZORPJobAbstractionLayer::ClassifyErrorText("undefined"));

    FakeService service;
    ZORPJobAbstractionLayer layer(&service, nullptr, nullptr);
    // The later of the two resource lines wins, without its tag. A pgx line names no resource, so
    // the second call gives the placeholder.
    EXPECT_EQ("/s/a.seg", layer.LastResourceReferenced("frm /f/a.frm\nseg /s/a.seg\nBeginError: x\n"));
    EXPECT_EQ("(none)", layer.LastResourceReferenced("pgx 612\nBeginError: x\n"));

    // Lines are sorted by tag. "pse" and "def" are stripped, "ftl" stays in the text, and so "pse
    // ftl Times" becomes "ftl Times". The enc line goes to the other string with a bar for its
    // blank, and untagged lines are dropped.
    layer.UpdateBCVarString("pse v1\ndef d1\nftl Helvetica\npse ftl Times\nenc cp1252\njunk\n\n");
    EXPECT_EQ("v1\nd1\nftl Helvetica\nftl Times\n", layer.GetBCVarString());
    EXPECT_EQ(",enc|cp1252", layer.GetBCPString());
    // An empty back channel keeps the strings; the BCP string gets the suffix again.
    layer.UpdateBCVarString("");
    EXPECT_EQ("v1\nd1\nftl Helvetica\nftl Times\n", layer.GetBCVarString());
    EXPECT_TRUE(ZORPJobAbstractionLayer::ContainsNoCase("A.FRM", wxArrayString(1, "a.frm")));
    // The process-wide font array the readers refilled.
    for (FontDef* font : ZORPFontArray()) delete font;
    // The loop above deleted the fonts the array points to. Clearing it keeps later users in this
    // process from meeting dangling pointers.
    ZORPFontArray().clear();
}

TEST(ThumbnailLayout, LetterPages) {
    ThumbnailLayout layout;
    // The arguments are page width and height, page count, then the width and height of the view.
    layout.Compute(612, 792, 8, 1000, 700);
    EXPECT_EQ(201, layout.thumbWidth);
    EXPECT_EQ(261, layout.thumbHeight);
    EXPECT_EQ(18, layout.gap);
    EXPECT_EQ(4, layout.columns);
    EXPECT_EQ(3, layout.rows);
    EXPECT_EQ(923, layout.virtualHeight);
    std::vector<ThumbnailRect> rects = layout.Rectangles();
    ASSERT_EQ(8u, rects.size());
    // With four columns, index 4 is the first thumbnail of the second row, so its x is the gap
    // again.
    EXPECT_EQ(18, rects[4].x);
    EXPECT_EQ(313, rects[4].y);
    EXPECT_FALSE(rects[0].Contains(rects[0].x - 1, rects[0].y));
    // The right and bottom edges count as inside: x + width is still a hit, while one pixel left
    // of x is not.
    EXPECT_TRUE(rects[0].Contains(rects[0].x + rects[0].width, rects[0].y + rects[0].height));
    layout.Compute(612, 792, 8, 890, 700);
    // Four thumbnails and five gaps need 4 * 201 + 5 * 18 = 894 pixels. That fits in 1000 but not
    // in 890, so a column is lost.
    EXPECT_EQ(3, layout.columns);
    // No media yet: no division by zero, one column.
    layout.Compute(0, 0, 0, 0, 0);
    EXPECT_EQ(1, layout.columns);
}

// The page comment is accepted as well as the document one, and CR alone ends a line. Numbers are
// read by their leading digits: 12.7 gives 12, x9 gives 0 and +40 gives 40. The first box comment
// decides, so "(atend)" fails even with a full box after it, and three numbers are not enough.
TEST(EPSBoundingBox, CommentsAndDosHeader) {
    zorptest::TempDir dir;
    struct Case {
        std::string bytes;
        bool ok;
        int box[4];
    } cases[] = {
        {"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n", true, {0, 0, 612, 792}},
        {"%!PS\r%%PageBoundingBox: -5 12.7 x9 +40\r", true, {-5, 12, 0, 40}},
        {"%!PS\n%%BoundingBox: (atend)\n%%BoundingBox: 1 2 3 4\n", false, {}},
        {"%!PS\n%%BoundingBox: 1 2 3\n", false, {}},
        {"no box here", false, {}},
        {"", false, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string path = dir.Join("f" + std::to_string(i++) + ".eps");
        zorptest::WriteFile(path, c.bytes);
        // Starting from -1 shows a value that was never written, since 0 is a correct result in
        // some cases.
        int b[4] = {-1, -1, -1, -1};
        EXPECT_EQ(c.ok, GetEPSBoundingBox(path, &b[0], &b[1], &b[2], &b[3])) << c.bytes;
        if (c.ok) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(c.box[k], b[k]) << c.bytes;
        }
    }
    // DOS EPS: the PostScript section is read from its offset; past the end reads nothing.
    std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 30 40\n";
    // Four signature bytes are followed by the offset of the PostScript section, low byte first:
    // 0x20 is 32. The header is then padded to 32 bytes so the section starts exactly there. The
    // explicit length keeps the zero bytes in the string.
    std::string dos("\xC5\xD0\xD3\xC6\x20\0\0\0", 8);
    dos.resize(32, '\0');
    zorptest::WriteFile(dir.Join("dos.eps"), dos + ps);
    int b[4] = {};
    ASSERT_TRUE(GetEPSBoundingBox(dir.Join("dos.eps"), &b[0], &b[1], &b[2], &b[3]));
    EXPECT_EQ(40, b[3]);
    // The offset here is 0x7FFFFFFF, far beyond the end of the file. The call must fail and not
    // fall back on the box that does stand in the file.
    std::string far("\xC5\xD0\xD3\xC6\xFF\xFF\xFF\x7F", 8);
    zorptest::WriteFile(dir.Join("far.eps"), far + ps);
    EXPECT_FALSE(GetEPSBoundingBox(dir.Join("far.eps"), &b[0], &b[1], &b[2], &b[3]));
    EXPECT_FALSE(GetEPSBoundingBox(dir.Join("missing.eps"), &b[0], &b[1], &b[2], &b[3]));
}

// The value is read up to its first non-digit, after blanks and a sign: "12abc" counts as 12 and
// "-3" as -3. A number other than 0 selects the own control. Empty text and "yes" read as 0, and a
// key that was not found gives false whatever its value.
TEST(TextCtrlChoice, LeadingWholeNumber) {
    struct Case {
        bool found;
        const char* value;
        bool own;
    } cases[] = {{true, "1", true},   {true, "12abc", true}, {true, " 1", true}, {true, "-3", true},
                 {true, "0", false},  {true, "", false},     {true, "yes", false}, {false, "1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.own, ZORPTextCtrlAbstractFactory::SelectsOwnControl(c.found, c.value)) << c.value;
}

class TiffHandler : public testing::Test {
protected:
    // Tests read the resolution through this pointer after a load, because wxImage::LoadFile does
    // not hand out the handler it used. The fixture does not delete it.
    void SetUp() override { handler = exTIFFHandler::Register(); }
    exTIFFHandler* handler = nullptr;

    // A TIFF written by libtiff itself (RGBA when alpha is given).
    static std::string MakeTiff(const std::string& path, int w, int h, float dpi, bool alpha, int pages = 1) {
        TIFF* tif = TIFFOpen(path.c_str(), "w");
        // One directory is written per page. The tags are set again in each round because
        // TIFFWriteDirectory starts a new, empty directory.
        for (int p = 0; p < pages; ++p) {
            int spp = alpha ? 4 : 3;
            TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            if (alpha) {
                // Unassociated alpha means that the colours are stored without being multiplied by
                // it. The tag takes a count and a pointer to the array.
                uint16_t extra = EXTRASAMPLE_UNASSALPHA;
                TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
            }
            // A dpi of 0 leaves the resolution tags out, which the resolution test needs for its
            // second file.
            if (dpi > 0) {
                TIFFSetField(tif, TIFFTAG_XRESOLUTION, dpi);
                TIFFSetField(tif, TIFFTAG_YRESOLUTION, dpi);
            }
            std::vector<unsigned char> row(static_cast<size_t>(w) * spp);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    unsigned char* px = &row[static_cast<size_t>(x) * spp];
                    // Red holds the column and green the row, so a pixel that was read tells where
                    // it came from. Both wrap round above 255.
                    px[0] = static_cast<unsigned char>(x);
                    px[1] = static_cast<unsigned char>(y);
                    px[2] = 7;
                    // Columns 0 and 1 lie on either side of the mask limit, with alpha 126 and
                    // 127; the other columns are opaque.
                    if (alpha) px[3] = x == 0 ? 126 : x == 1 ? 127 : 255;
                }
                TIFFWriteScanline(tif, row.data(), y, 0);
            }
            TIFFWriteDirectory(tif);
        }
        TIFFClose(tif);
        return path;
    }
};

TEST_F(TiffHandler, LoadsPixelsAndResolution) {
    zorptest::TempDir dir;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(MakeTiff(dir.Join("a.tif"), 100, 50, 300, false), wxBITMAP_TYPE_TIFF));
    EXPECT_EQ(100, image.GetWidth());
    EXPECT_EQ(50, image.GetHeight());
    // Pixel (9, 4) must read red 9 and green 4. Read from the bottom up, the 50 rows would give 49
    // - 4 = 45 as green.
    EXPECT_EQ(9, image.GetRed(9, 4));
    EXPECT_EQ(4, image.GetGreen(9, 4));  // rows are not flipped
    EXPECT_FLOAT_EQ(300, handler->GetXResolution());
    EXPECT_TRUE(handler->ResolutionRead());
    // Without resolution tags the previous values stay.
    ASSERT_TRUE(image.LoadFile(MakeTiff(dir.Join("b.tif"), 4, 4, 0, false), wxBITMAP_TYPE_TIFF));
    EXPECT_FLOAT_EQ(300, handler->GetYResolution());
}

TEST_F(TiffHandler, AlphaBelow127IsMasked) {
    zorptest::TempDir dir;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(MakeTiff(dir.Join("a.tif"), 3, 2, 72, true), wxBITMAP_TYPE_TIFF));
    EXPECT_TRUE(image.HasMask());
    // A pixel below the limit, here with alpha 126, is painted in the mask colour itself, which is
    // how wxImage marks it as transparent.
    EXPECT_EQ(image.GetMaskRed(), image.GetRed(0, 0));
    EXPECT_EQ(image.GetMaskBlue(), image.GetBlue(0, 0));
    EXPECT_NE(image.GetMaskBlue(), image.GetBlue(1, 0));  // alpha 127 keeps its (weighted) colour
    EXPECT_EQ(2, image.GetRed(2, 0));
}

TEST_F(TiffHandler, BadInputFailsCleanly) {
    zorptest::TempDir dir;
    // Keeps the expected load errors out of the log until the end of the test.
    wxLogNull quiet;
    wxImage image;
    // The last argument is a page index counted from 0, so 1 asks for a second page the file does
    // not have.
    EXPECT_FALSE(image.LoadFile(MakeTiff(dir.Join("one.tif"), 2, 2, 72, false), wxBITMAP_TYPE_TIFF, 1));
    EXPECT_FALSE(image.IsOk());
    zorptest::WriteFile(dir.Join("junk.tif"), "II*\0garbage that is no TIFF at all");
    EXPECT_FALSE(image.LoadFile(dir.Join("junk.tif"), wxBITMAP_TYPE_TIFF));
    // A header claiming a huge image must not allocate or overflow.
    std::string huge = MakeTiff(dir.Join("huge.tif"), 2, 2, 72, false);
    {
        // The file is opened for update and only its size tags are changed; the pixel data stay
        // those of a 2 x 2 image. At three bytes a pixel the claimed size is about 1.4e19 bytes,
        // more than a signed 64-bit number holds.
        TIFF* tif = TIFFOpen(huge.c_str(), "r+");
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 0x7FFFFFFF);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 0x7FFFFFFF);
        TIFFRewriteDirectory(tif);
        TIFFClose(tif);
    }
    EXPECT_FALSE(image.LoadFile(huge, wxBITMAP_TYPE_TIFF));
}

TEST_F(TiffHandler, SavesRgbLzwAt72) {
    zorptest::TempDir dir;
    wxImage image;
    // The source has 300 dpi, so the 72 found in the saved file cannot have been carried over from
    // it.
    ASSERT_TRUE(image.LoadFile(MakeTiff(dir.Join("in.tif"), 20, 10, 300, false), wxBITMAP_TYPE_TIFF));
    std::string out = dir.Join("out.tif");
    ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_TIFF));
    TIFF* tif = TIFFOpen(out.c_str(), "r");
    ASSERT_NE(nullptr, tif);
    // TIFFGetField takes untyped arguments and writes through the pointers, so the types must
    // match the tags: 16-bit integers here and floats for the resolution.
    uint16_t compression = 0, bits = 0, spp = 0, photometric = 0, orientation = 0;
    float xres = 0, yres = 0;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    // The defaulted call returns top-left when the tag is absent, so a file without an orientation
    // tag passes as well.
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres);
    TIFFClose(tif);
    EXPECT_EQ(COMPRESSION_LZW, compression);
    EXPECT_EQ(8, bits);
    EXPECT_EQ(3, spp);
    EXPECT_EQ(PHOTOMETRIC_RGB, photometric);
    EXPECT_EQ(ORIENTATION_TOPLEFT, orientation);
    EXPECT_FLOAT_EQ(72, xres);
    EXPECT_FLOAT_EQ(72, yres);
    wxImage back;
    ASSERT_TRUE(back.LoadFile(out, wxBITMAP_TYPE_TIFF));
    // LZW loses nothing, so the pixel must come back exactly as it was saved.
    EXPECT_EQ(image.GetRed(5, 5), back.GetRed(5, 5));
}

// The header's system line, asked of the kernel, reads as the system's own
// "uname -s -r -m" prints it.
TEST(TraceFile, OperatingSystemLineAsUnamePrintsIt) {
    std::string printed;
    // If the command cannot be started, printed stays empty and the ASSERT below stops the test
    // before it compares anything.
    if (FILE* pipe = popen("uname -s -r -m", "r")) {
        char buffer[512];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, n);
        pclose(pipe);
    }
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == ' ')) printed.pop_back();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed, OperatingSystemLine().ToStdString());
    // The label is padded to a fixed column, so the blanks after "OS:" are part of what is
    // checked.
    EXPECT_NE(std::string::npos, GetSystemInformation().find("OS:            " + printed + "\n")) << GetSystemInformation();
}

TEST(TraceFile, HeaderOnceAndFigures) {
    zorptest::InterpreterRoot root;
    // The byte count is set to the right in 12 places: ten digits give two leading blanks, which
    // Trim(false) removes here and the next line checks. In megabytes, 3221225472 / 1048576 is
    // 3072.
    EXPECT_EQ("3221225472 bytes (3072.00 MB)", FormatMemorySize(3221225472ull).Trim(false));
    EXPECT_EQ(wxString("  3221225472 bytes (3072.00 MB)"), FormatMemorySize(3221225472ull));
    EXPECT_EQ("2 x cpu, ?? MHz", FormatProcessorLine(2, "cpu", 0));
    EXPECT_EQ("1 x cpu, approx. 2400 MHz", FormatProcessorLine(1, "cpu", 2400999999ull));
    // Static, so that the lambda below can count in it without a capture. It outlives the test
    // body, hence the reset to 0 before use.
    static int calls;
    calls = 0;
    EXPECT_EQ(0u, SmallestClockSample([]() -> uint64_t { return ++calls == 2 ? 0 : 1000; }));
    EXPECT_EQ(2, calls);  // stops at the zero sample

    std::string trace = root.Home().Root().Join("t.trc");
    // A value in Japanese (UTF-8, as the configuration writes it).
    const std::string japanese = "fifhistory=00\xE6\x97\xA5\xE6\x9C\xAC|\n";
    // The settings have to be on disk before the configuration object is made from them. The trace
    // file is the part of tracelog_dest after "1,", which the sink must report as its name.
    zorptest::WriteFile(root.IniPath(), "vsdir=" + root.Path() + "\ntracelog_dest=1," + trace + "\n" + japanese);
    QRNIniConfig config("tesk", "", "");
    FileTraceLogSink sink(&config);
    ASSERT_EQ(wxString(trace), sink.GetFileName());
    wxString one = "first line", two = "second line";
    sink.Send(one);
    sink.Send(two);
    // The lines are in the file at once; the header, built on a thread while
    // the clock is sampled, is then put in front of them.
    EXPECT_NE(std::string::npos, zorptest::ReadFile(trace).find("first line\nsecond line\n"));
    // The header is put in front of lines already written, so the test waits for it before sending
    // the third line and reading the whole file.
    sink.WaitForHeader();
    wxString three = "third line";
    sink.Send(three);
    std::string text = zorptest::ReadFile(trace);
    EXPECT_EQ(0u, text.find("Moro Designer Trace Log: "));
    EXPECT_NE(std::string::npos, text.find("Moro Designer Core:   7.0.1\n"));
    EXPECT_NE(std::string::npos, text.find("-- Current 'TESK.INI' Contents --\n\nvsdir="));
    EXPECT_NE(std::string::npos, text.find(japanese)) << "the settings' text as it is";
    // First and last hit are the same, so the session line occurs once. The next check shows that
    // it is there at all, since two failed searches would also be equal.
    EXPECT_EQ(text.find("-- Trace Session Start --"), text.rfind("-- Trace Session Start --"));
    EXPECT_NE(std::string::npos, text.find("-- Trace Session Start --\n\nfirst line\nsecond line\nthird line\n"));

    // Without the configuration file the header says so.
    std::remove(root.IniPath().c_str());
    EXPECT_NE(wxNOT_FOUND, GetTraceFileHeader().Find("The 'TESK.INI' File is Not Found"));
}

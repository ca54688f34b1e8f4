/*
 * Checks how files are sorted by content into fonts, forms, data files and viewable PostScript,
 * and what is read out of them, such as font fields or the graphic unit. Most tests write a small
 * text through the fixture's File, hand the returned path to the function and compare its answer;
 * the string variants get their text directly, along with a limit on how far to look. Paths that
 * do not exist are tried as well, because the answer for them differs between functions. Checks on
 * installed fonts run only where those fonts are found.
 */
#include "files/ZORPResourceClass.h"

#include "TestUtil.h"

#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using zorptest::TempDir;

namespace {

wxString ResourceClassP(const std::string& s) { return wxString::FromUTF8(s); }
// Turns each byte into one character and takes the length from the string, so zero bytes and bytes
// above 0x7F reach the scanners.
wxString ResourceClassB(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }

const char* const kUrwDir = "/usr/share/fonts/type1/urw-base35/";
const char* const kPfbDir = "/usr/share/fonts/X11/Type1/";

// Googletest builds a new fixture for each test, so a file name used in one test cannot meet
// leftovers from another.
class ResourceClass : public ::testing::Test {
protected:
    TempDir dir;
    wxString File(const std::string& name, const std::string& content) {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(zorptest::WriteFile(dir.Join(name), content));
        return ResourceClassP(dir.Join(name));
    }
};

TEST_F(ResourceClass, FontMarkerOnFirstLine) {
    EXPECT_TRUE(IsFONT(File("a.pfa", "%!PS-AdobeFont-1.0: Foo-Bold 001.000\n/FontName /Foo-Bold def\n")));
    // A lone carriage return ends the first line too, and the Resource-Font form of the marker
    // counts.
    EXPECT_TRUE(IsFONT(File("b.pfa", "%!PS-Adobe-3.0 Resource-Font\r/FontName /X def")));
    EXPECT_FALSE(IsFONT(File("c.pfa", "%!PS\n%!PS-AdobeFont-1.0: Foo\n")));
    // The explicit length, 6 header bytes plus 22 of text, keeps the zero bytes from ending the
    // string early.
    EXPECT_FALSE(IsFONT(File("d.pfa", std::string("\x80\x01\x10\x00\x00\x00%!PS-AdobeFont-1.0: X\n", 28))));
    EXPECT_FALSE(IsFONT(File("e.bin", std::string("\0\xff\xfe junk", 8))));
    EXPECT_FALSE(IsFONT(ResourceClassP(dir.Join("missing"))));
    EXPECT_FALSE(IsFONT(ResourceClassP(dir.Path())));

    const std::string t1 = std::string(kUrwDir) + "NimbusSans-Regular.t1";
    if (wxFileExists(ResourceClassP(t1))) {
        EXPECT_TRUE(IsFONT(ResourceClassP(t1)));
    }
    const std::string pfb = std::string(kPfbDir) + "NimbusSans-Regular.pfb";
    if (wxFileExists(ResourceClassP(pfb))) {
        EXPECT_FALSE(IsFONT(ResourceClassP(pfb))); // the segment header hides the marker
    }
}

TEST_F(ResourceClass, FontDumpOfSmallFonts) {
    const wxString path = File("f.pfa",
                               "%!PS-AdobeFont-1.0: Courier\n"
                               "/FontName /Courier def\n"
                               "/Notice (Sample notice) readonly def\n"
                               "/FontBBox {-23 -250 715 805} readonly def\n"
                               "/FontInfo 10 dict dup begin\n"
                               "  /version (001.004) readonly def\n"
                               "  /FullName (Courier\n"
                               "   Regular) readonly def\n"
                               "end readonly def\n"
                               "/Encoding 256 array\n"
                               "% /Weight (commented) def\n"
                               "/FontType 1 def\n");
    // The dump has its own field order: Notice stands second in the file but comes last here. The
    // commented /Weight is left out, and the line break inside FullName becomes one blank in front
    // of the three of the indent.
    const wxString dump = GetFONTDump(path);
    const wxString expected = "PostScript Font: " + path + "\n\n" +
                              "FontName: Courier\n"
                              "FullName: Courier    Regular\n" // continuation lines keep their indent
                              "FontType: 1\n"
                              "Encoding: 256 array\n"
                              "version:  001.004\n"
                              "FontBBox: -23 -250 715 805\n"
                              "Notice:\nSample notice\n";
    EXPECT_EQ(dump, expected) << dump;

    // The marker on the first line is not enough for a dump; without a FontName the format counts
    // as unknown.
    EXPECT_EQ(GetFONTDump(File("n.pfa", "%!PS-AdobeFont-1.0\n/FullName (X) def\n")), "Unknown data format.");
    EXPECT_EQ(GetFONTDump(File("j.bin", std::string("\x80\x02\xff\0\0\0garbage/\n\n\0\0{{", 18))), "Unknown data format.");
    const wxString missing = ResourceClassP(dir.Join("missing.pfa"));
    EXPECT_EQ(GetFONTDump(missing), "'" + missing + "' not found...");
}

TEST_F(ResourceClass, FontDumpOfUnreadableFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const wxString path = File("locked.pfa", "/FontName /X def\n");
    ::chmod(dir.Join("locked.pfa").c_str(), 0);
    const wxString dump = GetFONTDump(path);
    EXPECT_TRUE(dump.StartsWith("Could not open '" + path + "'...\n")) << dump;
}

TEST_F(ResourceClass, FontDumpOfRealType1Fonts) {
    const std::string t1 = std::string(kUrwDir) + "NimbusRoman-Bold.t1";
    if (!wxFileExists(ResourceClassP(t1)))
        GTEST_SKIP() << "fonts-urw-base35 not installed";
    const wxString dump = GetFONTDump(ResourceClassP(t1));
    EXPECT_TRUE(dump.Contains("\nFontName:")) << dump;
    EXPECT_TRUE(dump.Contains("NimbusRoman-Bold\n")) << dump;
    EXPECT_TRUE(dump.Contains("\nFontType:")) << dump;
    const std::string pfb = std::string(kPfbDir) + "NimbusRoman-Bold.pfb";
    if (wxFileExists(ResourceClassP(pfb))) {
        // The dump finds the name in a .pfb although IsFONT rejects such files, so it does not
        // depend on the first-line marker.
        EXPECT_TRUE(GetFONTDump(ResourceClassP(pfb)).Contains("NimbusRoman-Bold\n"));
    }
}

TEST_F(ResourceClass, FormTest) {
    // A word in a comment still counts here: the fifth text has FSHOW only after a percent sign
    // and is a form, while a plain SHOW after the braces is not enough.
    const struct { const char* text; bool form; } cases[] = {
        {"% a form\n{ 1 2 3 } FSHOW", true},
        {"(text) { } FSHOW", true},
        {"{ } { } FSHOW FSHOW", true},
        {"{ (a ) b) } FSHOW", true},
        {"{ {nested} } % FSHOW SHOW\n", true},
        {"SETVAR { }", false},
        {"{ } SHOW", false},
        {"{ ", false},
        {"", false},
        {"% only a comment\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileIsZORPForm(File("form.zrp", c.text)), c.form) << c.text;
    EXPECT_FALSE(FileIsZORPForm(ResourceClassP(dir.Join("missing"))));
}

TEST_F(ResourceClass, GraphicUnits) {
    // The first unit name directly before a SETUNIT wins, so INCH beats the later CM, and the
    // number in "72 SETUNIT" is passed over. A comment between name and SETUNIT is skipped, a
    // commented-out pair is ignored, and names are case-sensitive. DOT3 is the answer when nothing
    // matches.
    const struct { const char* text; const char* unit; } cases[] = {
        {"MM SETUNIT", "MM"},
        {"% MM SETUNIT", "DOT3"},
        {"72 SETUNIT MM SETUNIT", "MM"},
        {"INCH SETUNIT\nCM SETUNIT", "INCH"},
        {"POINT % comment\n SETUNIT", "POINT"},
        {"mm SETUNIT", "DOT3"},
        {"", "DOT3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetGraphUnitsFromZORPResource(File("u.zrp", c.text)), c.unit) << c.text;
    EXPECT_EQ(GetGraphUnitsFromZORPResource(ResourceClassP(dir.Join("missing"))), "DOT3");
}

TEST_F(ResourceClass, MarkingCommandScan) {
    // Commands match as whole words in upper case, even inside comments. FSHOW, SCALL and BCALL
    // may follow a closing brace directly, but SH may not.
    const struct { const char* text; bool found; } cases[] = {
        {"(abc) SH", true},
        {"x y FSHOW", true},
        {"{ } FSHOW\n", true},
        {"{}FSHOW", true},
        {"{}SCALL", true},
        {"{}BCALL", true},
        {"{}SH", false},
        {"XSH", false},
        {"SHOWX", false},
        {"sh", false},
        {"% DRAWB in a comment\n", true},
        {"\tDRAWPATH\r", true},
        {"MOVEHRX MOVEH_", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHasZORPMarkingCommands(c.text, 0), c.found) << c.text;
    // Zero bytes separate words just as blanks do.
    EXPECT_TRUE(StringHasZORPMarkingCommands(ResourceClassB(std::string("\0SH\0", 4)), 0));
    EXPECT_FALSE(StringHasZORPMarkingCommands("abc SH", 4)); // cut before the word
    // The limit counts characters and may exceed the text; 0 means no limit.
    EXPECT_TRUE(StringHasZORPMarkingCommands("abc SH", 100));

    EXPECT_TRUE(FileHasZORPMarkingCommands(File("m.zrp", "1 2 MOVETO\n"), 0));
    EXPECT_FALSE(FileHasZORPMarkingCommands(File("m2.zrp", "0123456789 MOVETO\n"), 5));
    EXPECT_FALSE(FileHasZORPMarkingCommands(ResourceClassP(dir.Join("missing")), 0));
}

TEST_F(ResourceClass, DataFilesAndViewablePostScript) {
    // Here the number counts lines, and 0 looks at none, unlike the marking scan. The blank line
    // is not counted: STARTLM on the third line is found with a limit of 2, but not with 1.
    EXPECT_TRUE(StringIsDatafile("%!\n\nSTARTLM\n", 2));
    EXPECT_FALSE(StringIsDatafile("%!\n\nSTARTLM\n", 1));
    EXPECT_FALSE(StringIsDatafile("STARTLM", 0));
    EXPECT_TRUE(StringIsDatafile("x (STARTDBM) y", 1));
    EXPECT_FALSE(StringIsDatafile(ResourceClassB(std::string("a\0STARTLM\n", 10)), 5)); // hidden behind a zero byte

    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "line\n";
    // A data file word counts only near the top: after 20 other lines it no longer matters, on the
    // second line it does.
    EXPECT_TRUE(MISStringIsViewablePSButNotZORP(lines + "STARTDBM\n", 0));
    EXPECT_FALSE(MISStringIsViewablePSButNotZORP("line\nSTARTDBM\n", 0));
    EXPECT_FALSE(MISStringIsViewablePSButNotZORP("newpath 1 2 MOVETO\n", 0));
    // Lower-case moveto is plain PostScript; only the upper-case command in the text above rules
    // it out.
    EXPECT_TRUE(MISStringIsViewablePSButNotZORP("%!PS\nnewpath 0 0 moveto showpage\n", 0));

    EXPECT_TRUE(FileIsDatafile(File("d.dat", "%!\nSTARTLM\n"), 5));
    EXPECT_FALSE(FileIsDatafile(File("d2.dat", "%!\nSTARTLM\n"), 0));
    EXPECT_FALSE(FileIsDatafile(ResourceClassP(dir.Join("missing")), 5));
    // A missing file gives true here, whereas FileIsDatafile gives false, so a true answer does
    // not show that the file exists.
    EXPECT_TRUE(MISFileIsViewablePSButNotZORP(ResourceClassP(dir.Join("missing")), 0));
    EXPECT_TRUE(MISFileIsViewablePSButNotZORP(File("v.ps", "%!PS\nshowpage\n"), 0));
    EXPECT_FALSE(MISFileIsViewablePSButNotZORP(File("w.ps", "%!PS\n1 2 MOVETO\n"), 0));
    zorptest::MakeDirs(dir.Join("encoding"));
    // The same bytes passed as v.ps above; the encoding folder in the path turns the answer to
    // false.
    EXPECT_FALSE(MISFileIsViewablePSButNotZORP(File("encoding/v.ps", "%!PS\nshowpage\n"), 0));
}

} // namespace

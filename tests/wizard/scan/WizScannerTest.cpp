/*
 * Tests the scan of PostScript-like text for setting commands and the storing of what it finds. A
 * scan takes a list of signatures such as "SETGRID:2", adds each command found with its operands
 * to a second list, and takes its signature off the first, so what remains there was not found.
 * The store functions then turn the found entries into template defaults, data file settings or
 * resource paths. The last tests cover the form and header checks, the removal of a project line
 * and the shipped library files.
 */
#include "helpers/WizGlobals.h"
#include "scan/WizTemplateScanner.h"
#include "scan/WizTemplateStore.h"
#include "scan/WizTextTests.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

using namespace zorpwiz;

namespace {

// The '\0' turns off wxSplit's escape character; wxJoin gets the same below, so that a separator
// inside an entry is not escaped in the compared text.
wxArrayString Split(const char* list) { return wxSplit(list, ',', '\0'); }

// Works on its own copy of the signatures, so a caller that needs the ones left over must call
// FindTemplateCommands itself.
wxArrayString Find(const wxString& text, const char* signatures, const wxString& stop = wxString()) {
    wxArrayString list = Split(signatures), found;
    FindTemplateCommands(text, list, stop, found);
    return found;
}

// Puts the keyword groups into the global settings for the length of a scope and empties them
// again, so other tests scan without groups. While it lives, finding one keyword of a group takes
// the others off the search list: "PORT 1 LAND" yields PORT alone.
class KeywordGroups {
public:
    KeywordGroups() {
        GetWizardGlobals().keywordGroups.Add("PORT LAND IPORT ILAND");
        GetWizardGlobals().keywordGroups.Add("DUPLEX_on DUPLEX_off TUMBLEDUPLEX_on TUMBLEDUPLEX_off");
    }
    ~KeywordGroups() { GetWizardGlobals().keywordGroups.Clear(); }
};

// Owns a file on disk for the length of a scope. Don't copy one: the first copy to go would remove
// the file under the other.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) : path_(wxFileName::CreateTempFileName("wizscan")) {
        wxFFile file(path_, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    ~TempFile() { wxRemoveFile(path_); }
    const wxString& path() const { return path_; }

private:
    wxString path_;
};

}  // namespace

// Operands are collected backwards from the command, nearest first, so "10 20 30 40 SETMARGIN"
// gives 40 30 20 10. A bracketed string counts as one operand, and commands inside strings or
// comments are passed over. A signature is used up by its first match, which is why "1 SETUNIT 2
// SETUNIT" yields only 1. With no operand before it the command is still reported, with a trailing
// blank.
TEST(WizScanner, SignaturesCommentsAndStrings) {
    struct Case {
        const char* text;
        const char* signatures;
        const char* found;  // joined by "|"
    } cases[] = {
        {"% SETUNIT here\nMM SETUNIT", "SETUNIT:1", "SETUNIT MM"},
        {"(a SETUNIT b) INCH SETUNIT", "SETUNIT:1", "SETUNIT INCH"},
        {"(x (nested) SETUNIT) POINT SETUNIT", "SETUNIT:1", "SETUNIT POINT"},
        {"10 20 30 40 SETMARGIN", "SETMARGIN:4", "SETMARGIN 40 30 20 10"},
        {"SETGRID 1", "SETGRID:2", "SETGRID "},
        {"PORT\nLAND", "PORT:0,LAND:0", "PORT|LAND"},
        {"(;) SETDBSEP 4096 SETBUFSIZE", "SETDBSEP:1,SETBUFSIZE:1", "SETDBSEP (;)|SETBUFSIZE 4096"},
        {"1 SETUNIT 2 SETUNIT", "SETUNIT:1", "SETUNIT 1"},
        {"MM setunit", "SETUNIT:1", ""},
        {"[(a) (b)] SETFPATH", "SETFPATH:1", "SETFPATH ]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wxJoin(Find(c.text, c.signatures), '|', '\0'), c.found) << c.text;
    }
}

TEST(WizScanner, KeywordGroupsStopKeywordAndLeftovers) {
    wxArrayString list = Split("PORT:0,LAND:0"), found;
    {
        KeywordGroups groups;
        FindTemplateCommands("PORT 1 LAND", list, "", found);
    }
    EXPECT_EQ(wxJoin(found, '|', '\0'), "PORT");
    EXPECT_TRUE(list.empty());
    TemplateDefaults defaults;
    // Without the groups both keywords are found, and the later one overwrites the earlier.
    StoreSettingCommands(Find("PORT 1 LAND", "PORT:0,LAND:0"), defaults);
    EXPECT_EQ(defaults.orientation, "LAND");

    list = Split("SETUNIT:1,SETBUFSIZE:1");
    found.Clear();
    // The scan ends at STARTDBM, so SETBUFSIZE behind it stays on the list.
    FindTemplateCommands("MM SETUNIT STARTDBM 10 SETBUFSIZE", list, "STARTDBM", found);
    EXPECT_EQ(wxJoin(found, '|', '\0'), "SETUNIT MM");
    EXPECT_EQ(wxJoin(list, '|', '\0'), "SETBUFSIZE:1");
}

TEST(WizScanner, StoreSettings) {
    TemplateDefaults defaults;
    defaults.unit = "stale";
    StoreSettingCommands(Find("4096 SETBUFSIZE 12 34 SETGRID 10 20 30 40 SETMARGIN (Alpha) SETNMP MM SETUNIT ILAND",
                              "SETBUFSIZE:1,SETGRID:2,SETMARGIN:4,SETNMP:1,SETUNIT:1,ILAND:0"),
                         defaults);
    EXPECT_EQ(defaults.bufferSize, 4096);
    EXPECT_EQ(defaults.gridFirst, 12);
    EXPECT_EQ(defaults.gridSecond, 34);
    ASSERT_EQ(defaults.margins.size(), 4u);
    // Margins keep the scan's reversed order, while the two grid values are put back as written:
    // "12 34 SETGRID" is stored as 12, then 34.
    EXPECT_EQ(defaults.margins[0], 40);
    EXPECT_EQ(defaults.margins[3], 10);
    EXPECT_EQ(defaults.nmpName, "Alpha");
    EXPECT_EQ(defaults.unit, "MM");
    EXPECT_EQ(defaults.orientation, "ILAND");

    // Operands that are missing become 0, and settings absent from the found list go back to their
    // defaults instead of keeping the values stored above.
    StoreSettingCommands(Find("5 SETMARGIN", "SETMARGIN:4"), defaults);  // short history
    EXPECT_EQ(defaults.margins[0], 5);
    EXPECT_EQ(defaults.margins[1], 0);
    EXPECT_EQ(defaults.unit, "POINT");
    EXPECT_EQ(defaults.gridFirst, 85);
    EXPECT_EQ(defaults.gridSecond, 70);
    EXPECT_EQ(defaults.bufferSize, 0);
}

// Two or more characters in angle brackets are read as hexadecimal: other characters are skipped,
// so <2x> is 2 and <x9> is 9, and <7C1> stops after 7C, which is 124. A single character stands
// for itself, so <7> is the character code 55. Line feed and carriage return are displayed as
// their digits, not as a line break.
TEST(WizScanner, DelimiterOperands) {
    struct Case {
        const char* operand;
        int code;
        const char* display;
        const char* text;
    } cases[] = {
        {"(;)", 59, ";", ";"},   {"<09>", 9, "\t", "09"}, {"<0A>", 10, "0A", "0A"}, {"<0D>", 13, "0D", "0D"},
        {"<7>", 55, "7", "7"},   {"(|)", 124, "|", "|"},  {"()", 0, "", ""},         {"", 0, "", ""},
        {"<2x>", 2, "\x02", "2x"}, {"<x9>", 9, "\t", "x9"}, {"<7C1>", 124, "|", "7C1"},
    };
    for (const Case& c : cases) {
        TemplateDefaults defaults;
        wxString operand = c.operand;
        ParseTemplateDelimiter(operand, defaults);
        EXPECT_EQ(defaults.delimiterCode, c.code) << c.operand;
        EXPECT_EQ(defaults.delimiterDisplay, c.display) << c.operand;
        EXPECT_EQ(defaults.delimiterOperand, c.text) << c.operand;

        DataFileSettings settings;
        // Set afresh, so the second parser gets the same text whatever the first did to its
        // argument.
        operand = c.operand;
        ParseDelimiterOperand(operand, settings);
        EXPECT_EQ(settings.delimiterCode, c.code) << c.operand;
        EXPECT_EQ(settings.delimiterChar, c.display) << c.operand;
        EXPECT_EQ(settings.delimiterOperand, c.text) << c.operand;
    }
    DataFileSettings settings;
    StoreDelimiterText("(;)", settings);  // as typed: a hexadecimal reading of "(;"
    EXPECT_EQ(settings.delimiterOperand, "(;)");
    EXPECT_EQ(settings.delimiterCode, 0);
    // The byte E9 is 233, which as a signed char is 233 - 256 = -23.
    StoreDelimiterText(wxString("\xe9", wxConvISO8859_1), settings);
    EXPECT_EQ(settings.delimiterCode, -23);
}

TEST(WizScanner, FileScanPathsAndSettings) {
    TempFile run(
        "% start-up file SETFPATH\n"
        "[ (%os%/srv/zorp/formlib/) (%os%/srv/forms2/) ] SETFPATH\n"
        "[(%os%/srv/media/)] SETMPATH\n"
        "[ (%os%/srv/projects/) ] SETPPATH\n");
    // The form "*:[:]" collects operands back to the opening bracket, however many there are.
    wxArrayString list = Split("SETJPATH:*:[:],SETFPATH:*:[:],SETMPATH:*:[:],SETPPATH:*:[:]"), found;
    ASSERT_TRUE(FindTemplateCommandsInFile(run.path(), list, found));
    EXPECT_EQ(wxJoin(list, '|', '\0'), "SETJPATH:*:[:]");
    ResourcePaths paths;
    StorePathCommands(found, paths);
    ASSERT_EQ(paths.fPaths.size(), 2u);
    // Backward collection puts the path written last first; the %os% prefix is dropped.
    EXPECT_EQ(paths.fPaths[0], "/srv/forms2/");
    EXPECT_EQ(paths.fPaths[1], "/srv/zorp/formlib/");
    ASSERT_EQ(paths.mPaths.size(), 1u);
    EXPECT_EQ(paths.mPaths[0], "/srv/media/");
    ASSERT_EQ(paths.pPaths.size(), 1u);
    EXPECT_TRUE(paths.jPaths.empty());

    // LF and CR LF line ends are mixed on purpose; neither may end up in an operand.
    TempFile defs("%!\n4096 SETBUFSIZE\r\n(;) SETDBSEP\r\nMM SETUNIT\r\n");
    list = Split("SETDBSEP:1,SETBUFSIZE:1,SETUNIT:1,PORT:0");
    found.Clear();
    ASSERT_TRUE(ScanFileForTemplateCommands(defs.path(), list, found));
    TemplateDefaults defaults;
    StoreSettingCommands(found, defaults);
    EXPECT_EQ(defaults.bufferSize, 4096);
    EXPECT_EQ(defaults.delimiterCode, 59);
    EXPECT_EQ(defaults.unit, "MM");
    EXPECT_EQ(wxJoin(list, '|', '\0'), "PORT:0");

    found.Clear();
    EXPECT_FALSE(ScanFileForTemplateCommands("/nonexistent/qmf.def", list, found));
    EXPECT_FALSE(FindTemplateCommandsInFile("/nonexistent/zedoda.run", list, found));
    EXPECT_TRUE(found.empty());
}

TEST(WizScanner, PostScriptHeader) {
    EXPECT_TRUE(BeginsWithPostScriptHeader("\r\n  \t\n%!PS-Adobe-3.0\n"));
    EXPECT_FALSE(BeginsWithPostScriptHeader(" x\n%!PS\n"));
    EXPECT_FALSE(BeginsWithPostScriptHeader(""));
    EXPECT_FALSE(BeginsWithPostScriptHeader(" \n\t"));
    EXPECT_TRUE(BeginsWithPostScriptHeader("%!"));
}

// A form is one closed pair of braces with nothing but FSHOW commands and comments after it. FSHOW
// may be missing or repeated, and a brace inside a string such as "(})" does not close the form.
TEST(WizScanner, FShowForms) {
    struct Case {
        const char* text;
        bool form;
    } cases[] = {
        {"{ 1 2 } FSHOW", true},
        {"} FSHOW", false},
        {"{ a } FSHOW b", false},
        {"% comment\n{ (}) { x } } FSHOW % tail\n FSHOW", true},
        {"{ 1 2", false},
        {"", false},
        {"{a}", true},
    };
    for (const Case& c : cases) {
        TempFile file(c.text);
        EXPECT_EQ(IsFShowFormFile(file.path()), c.form) << c.text;
    }
    EXPECT_FALSE(IsFShowFormFile("/nonexistent/form.frm"));
}

// Only the first project line goes, with its indent and line end, and the argument is changed
// along with the returned text. An operand that is not in square brackets leaves the line alone.
TEST(WizScanner, StripSetProject) {
    wxString text = "%!\r\n(a) SETX\r\n  [(f) (p)] SETPROJECT\r\n[(g) (q)] SETPROJECT\r\n%%EOF\r\n";
    EXPECT_EQ(StripSetProjectCommand(text), "%!\r\n(a) SETX\r\n[(g) (q)] SETPROJECT\r\n%%EOF\r\n");
    EXPECT_EQ(text, "%!\r\n(a) SETX\r\n[(g) (q)] SETPROJECT\r\n%%EOF\r\n");
    wxString bare = "(a) SETPROJECT\n";
    EXPECT_EQ(StripSetProjectCommand(bare), "(a) SETPROJECT\n");
    wxString none = "1 2 add";
    EXPECT_EQ(StripSetProjectCommand(none), "1 2 add");
}

// The shipped defaults and start file read as the wizards read them.
TEST(WizScanner, ShippedLibraryFiles) {
    const wxString ship = ZORP_WIZ_SHIP;
    wxArrayString list = Split("SETDBSEP:1,SETGRID:2,SETMARGIN:4,SETBUFSIZE:1,SETUNIT:1,PORT:0,LAND:0,IPORT:0,ILAND:0"),
                  found;
    {
        // Needed for the empty list below: the orientation that is found takes the other three
        // off.
        KeywordGroups groups;
        ASSERT_TRUE(ScanFileForTemplateCommands(ship + "/qmf/src/qmf.def", list, found));
    }
    EXPECT_TRUE(list.empty()) << wxJoin(list, ' ', '\0');
    TemplateDefaults defaults;
    StoreSettingCommands(found, defaults);
    EXPECT_EQ(defaults.unit, "POINT");
    EXPECT_EQ(defaults.bufferSize, 1024);
    EXPECT_EQ(defaults.delimiterCode, 59);
    EXPECT_EQ(defaults.gridFirst, 85);
    EXPECT_EQ(defaults.gridSecond, 70);
    EXPECT_EQ(defaults.orientation, "PORT");

    // Scanned separately; storing this result resets the settings checked above, so those checks
    // have to come first.
    list = Split("SETNMP:1");
    found.Clear();
    ASSERT_TRUE(ScanFileForTemplateCommands(ship + "/qmf/src/qmf.def", list, found));
    StoreSettingCommands(found, defaults);
    EXPECT_EQ(defaults.nmpName, "%%");

    // The start file as scripts/run-ide writes it in a library folder.
    wxString run;
    ASSERT_TRUE(wxFFile(ship + "/qmf/src/zedoda.run", "rb").ReadAll(&run));
    // Replace returns the number of replacements, so a start file without the placeholder fails
    // here.
    ASSERT_TRUE(run.Replace("@LIBRARY@", "/lib") > 0);
    TempFile laid(run.ToStdString());
    list = Split("SETJPATH:*:[:],SETFPATH:*:[:],SETMPATH:*:[:],SETPPATH:*:[:]");
    found.Clear();
    ASSERT_TRUE(FindTemplateCommandsInFile(laid.path(), list, found));
    EXPECT_TRUE(list.empty());
    ResourcePaths paths;
    StorePathCommands(found, paths);
    ASSERT_EQ(paths.mPaths.size(), 1u);
    EXPECT_EQ(paths.mPaths[0], "/lib/formlib/");
    ASSERT_EQ(paths.jPaths.size(), 1u);
    EXPECT_EQ(paths.jPaths[0], "/lib/jdtlib/");
    ASSERT_EQ(paths.fPaths.size(), 2u);
    EXPECT_EQ(paths.fPaths[1], "/lib/formlib/");
    EXPECT_EQ(paths.pPaths.size(), 4u);

    EXPECT_TRUE(IsFShowFormFile(ship + "/formlib/letterhead.frm"));
}

// Output and finishing settings, resource paths and PDF marks of the run-time
// through the service and real Ghostscript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "RuntimeJobFixture.h"

namespace {

using RuntimeOutput = zorptest::RuntimeJob;

using Form = zorptest::RuntimeJobForm;

// Each word in the forms its dialog writes; the settings come back in the
// report before the trailer and draw nothing.
TEST_F(RuntimeOutput, FinishingWordsKeepTheirSettings) {
    const Form cases[] = {
        {"COLLATE_on", "FIN collate on"},
        {"COLLATE_on COLLATE_dbm", "FIN collate dbm"},
        {"STAPLE_on (DualPortrait) STAPLEDETAILS", "FIN stapledetails DualPortrait"},
        {"STAPLE_on STAPLE_off", "FIN staple false"},
        {"BIND_on", "FIN bind true"},
        {"JOG_on JOG_off", "FIN jog false"},
        {"OFFSET_on", "FIN offset true"},
        {"MSPP_on SOF_off", "FIN sof false"},
        {"STARTOFSET", "FIN ofset true"},
        {"(Staple) (Center) SETFINISHING /Feature /ON SETFINISHING", "FIN finishing "},
        {"/MEDIAVAR (Glossy) def MEDIAVAR SETMEDIAT", "FIN mediatype Glossy"},
        {"(B) SETMEDIAT null SETMEDIAT", "FIN mediatype "},
        {"3 SETCYCLECOPY", "FIN cyclecopy 3"},
        {"2 SETMAXFORM 4 SETMAXBFORM", "FIN maxbform 4"},
        {"5 SETMAXCOPY", "FIN maxcopy 5"},
        {"(Mailing 7) SPOOLNAME", "FIN spoolname Mailing 7"},
        {"2 SETOBIN (Stacker) SETOBINT", "FIN obin 2"},
        {"(Face down) SETOBIN", "FIN obin Face down"},
        {"SLIPSHEET SLIPSHEET", "FIN slipsheets 2"},
        {"[ 1 12 ] SETVFU", "FIN vfu 1 12\n"},
    };
    for (const Form& c : cases) {
        ASSERT_EQ(0, Run(std::string("%!\nQMF\n") + c.job + "\n")) << c.job << "\n" << errors.error;
        EXPECT_NE(std::string::npos, Channel().find(c.report)) << c.job << "\n" << Channel();
    }
    // both features of the finishing dictionary
    ASSERT_EQ(0, Run("%!\nQMF\n(Staple) (Center) SETFINISHING /Feature /ON SETFINISHING\n"));
    const std::string channel = Channel();
    EXPECT_NE(std::string::npos, channel.find("Staple=Center")) << channel;
    EXPECT_NE(std::string::npos, channel.find("Feature=ON")) << channel;
    // a job that sets nothing reports nothing
    ASSERT_EQ(0, Run("%!\nQMF\n"));
    EXPECT_EQ(std::string::npos, Channel().find("FIN ")) << Channel();
}

// The settings the page device takes reach it at once on a page with nothing
// on it yet, else as the next page begins; the page on which they are given
// keeps its drawing.
TEST_F(RuntimeOutput, PageDeviceTakesMediaAndBinFromTheNextPage) {
    const std::string job =
        "%!\nQMF\n/PD { currentpagedevice exch 2 copy known { get =only } { pop pop (none) print } ifelse ( ) print } def\n"
        "(Glossy) SETMEDIAT (Face down) SETOBIN\n(OUT1 ) print /MediaType PD /OutputType PD (\\n) print\n"
        "POINT SETUNIT ORIBL 0 0 100 100 BLACK DRAWB (Matt) SETMEDIAT\n"
        "(OUT2 ) print /MediaType PD (\\n) print PAGEBRK\n"
        "(OUT3 ) print /MediaType PD /OutputType PD (\\n) print\n"
        // raw PostScript painting counts as something on the page
        "0 0 100 100 rectfill (Plain) SETMEDIAT (OUT4 ) print /MediaType PD (\\n) print PAGEBRK\n"
        // a numbered bin leaves the type to SETOBINT; given on the last page
        // before anything is drawn, they reach its page device
        "2 SETOBIN (Stacker) SETOBINT (Thick) SETMEDIAT 0 0 100 100 BLACK DRAWB\n"
        "(OUT5 ) print /MediaType PD /OutputType PD (\\n) print PAGEBRK\n";
    ASSERT_EQ(0, Run(job)) << errors.error;
    ASSERT_EQ(3, service->GetPageCount());
    const std::string channel = Channel();
    EXPECT_NE(std::string::npos, channel.find("OUT1 Glossy Face down \n")) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT2 Glossy \n")) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT3 Matt Face down \n")) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT4 Matt \n")) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT5 Thick Stacker \n")) << channel;
    // still reported to the IDE
    EXPECT_NE(std::string::npos, channel.find("FIN mediatype Thick")) << channel;
    // no page lost its drawing
    for (int page : {1, 2, 3}) {
        service->GotoPage(page);
        wxBitmap* bitmap = service->GetBitmap();
        ASSERT_TRUE(bitmap && bitmap->IsOk());
        const wxImage image = bitmap->ConvertToImage();
        EXPECT_LT(image.GetRed(20, image.GetHeight() - 20), 100) << page;
    }
}

TEST_F(RuntimeOutput, WrongOperandsNameTheCommand) {
    const Form cases[] = {
        {"(x) SETCYCLECOPY", "typecheck in SETCYCLECOPY"},
        {"0 SETCYCLECOPY", "rangecheck in SETCYCLECOPY"},
        {"SETMAXFORM", "stackunderflow in SETMAXFORM"},
        {"5 SETMEDIAT", "typecheck in SETMEDIAT"},
        {"(a) SETFINISHING", "stackunderflow in SETFINISHING"},
        {"1 2 SETFINISHING", "typecheck in SETFINISHING"},
        {"[ 1 ] SETIPATH", "typecheck in SETIPATH"},
        {"5 SETEPATH", "typecheck in SETEPATH"},
        {"5 BOOKMARK", "typecheck in BOOKMARK"},
        {"(a) [2 RED] BOOKMARK", "rangecheck in BOOKMARK"},
        {"(D) PDFDEST", "typecheck in PDFDEST"},
        {"/D [2] PDFDEST", "rangecheck in PDFDEST"},
        {"[ /Title 5 ] PDFINFO", "typecheck in PDFINFO"},
        {"[ /Title ] PDFINFO", "rangecheck in PDFINFO"},
        {"(x) PDFOPEN", "typecheck in PDFOPEN"},
        {"/Sideways PDFOPEN", "rangecheck in PDFOPEN"},
        {"5 SETPIF", "typecheck in SETPIF"},
        {"[/PAGE] SETPIF", "rangecheck in SETPIF"},
        {"[/WEB (x)] SETPIF", "rangecheck in SETPIF"},
        {"(P1) null INDEXPIF", "typecheck in INDEXPIF"},
    };
    for (const Form& c : cases) {
        EXPECT_NE(0, Run(std::string("%!\nQMF\n") + c.job + "\n")) << c.job;
        EXPECT_NE(std::string::npos, errors.error.find(std::string("BeginError: ") + c.report))
            << c.job << "\n" << errors.error;
    }
}

// The folders of every resource kind are searched as the form folders are.
TEST_F(RuntimeOutput, ResourcePathsAreSearched) {
    const std::string folder = dir.Join("eps");
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/part.frm", "/VARseen (yes) SETVAR\n"));
    for (const char* word : {"SETEPATH", "SETIPATH", "SETJPATH", "SETMPATH", "SETPPATH", "SETGUNIT"}) {
        for (const std::string& list : {"[ (" + folder + "/) ]", "(" + folder + ")"}) {
            const std::string job = "%!\nQMF\n" + list + " " + word +
                                    "\n(part.frm) RUN (OUT ) print VARseen print (\\n) print\n";
            ASSERT_EQ(0, Run(job)) << word << "\n" << errors.error;
            EXPECT_NE(std::string::npos, Channel().find("OUT yes")) << word << "\n" << Channel();
        }
    }
}

// Every PDF word runs on the screen, where it draws nothing, in the forms its
// dialog writes.
TEST_F(RuntimeOutput, PdfWordsRunInTheirDialogForms) {
    const char* const forms[] = {
        "(Sample bookmark string) BOOKMARK",
        "() BOOKMARK",
        "/NAME (Smith) def (Dear $$NAME.) VSUB BOOKMARK",
        "(Chapter 1) [3 RED 2] BOOKMARK",
        "(Chapter 1) [0 RED 2] BOOKMARK",
        "(Chapter 1) [/EX 1 2] BOOKMARK",
        "/TOTAL 2 def (a) [TOTAL YELLOW 3] BOOKMARK",
        "/Chapter2 PDFDEST",
        "/Chapter2 [5 null] PDFDEST",
        "/Chapter2 [5 [/Fit]] PDFDEST",
        "/Chapter2 [1 [/FitR 0 0 612 792]] PDFDEST",
        "/Chapter2 [{ 2 3 add } [/FitH 0]] PDFDEST",
        "/D [2 /Fit] PDFDEST",
        "[ /Author (a) /Creator (b) /Title (t) /Subject (s) /Keywords (k) ] PDFINFO",
        "/UseOutlines PDFOPEN",
        "/FullScreen PDFOPEN",
        "[/PAGE 1 null] SETPIF",
        "[/PAGE 3 [/FitR 0 0 612 792]] SETPIF",
        "[/XDEST (sample.pdf) /DEST1] SETPIF",
        "[/URI] SETPIF",
        "null SETPIF",
        "/P1 [/NOTE (Sample Title) (Sample Contents) /Note YELLOW 0] INDEXPIF",
        "/P1 null INDEXPIF",
        "PDFDEVICE { 1 } { 2 } ifelse pop",
    };
    for (const char* form : forms)
        EXPECT_EQ(0, Run(std::string("%!\nQMF\n") + form + "\n")) << form << "\n" << errors.error;
}

// The output of a program run without a shell (wxExecute splits the line).
std::string Command(const std::string& line) {
    wxArrayString out, err;
    wxExecute(wxString::FromUTF8(line), out, err, wxEXEC_SYNC | wxEXEC_NODISABLE);
    std::string text;
    for (const wxString& l : out) text += l.ToStdString() + "\n";
    for (const wxString& l : err) text += l.ToStdString() + "\n";
    return text;
}

// A job run to the PDF device carries its bookmarks, destinations and
// document information.
TEST_F(RuntimeOutput, PdfCarriesTheMarks) {
    // The job switches to the PDF device itself, into the interpreter's private
    // folder, and names the file it writes.
    const std::string job =
        "%!\nQMF\n/PDF WKItempfolder (marks.pdf) WKIconcat def (PDF ) print PDF print (\\n) print\n"
        "<< /OutputDevice /pdfwrite /OutputFile PDF /PageSize [612 792] >> setpagedevice\n"
        "PDFDEVICE { (OUT pdf\\n) print } if\n[ /Title (Quarterly \\(2\\)) /Author (ZORP Test) ] PDFINFO\n/UseOutlines PDFOPEN\n"
        "(Intro) BOOKMARK /Start PDFDEST 0 0 moveto 10 10 lineto stroke showpage\n"
        "(Part two) [1 RED 2] BOOKMARK (Detail) BOOKMARK 0 0 moveto 10 10 lineto stroke\n"
        // the active PIF goes to the next element and no further
        "POINT SETUNIT ORIBL [/URI (https://example.com/zorp)] SETPIF 100 100 50 50 BLACK DRAWB\n"
        "300 300 50 50 BLACK DRAWB\n"
        "[/NOTE (Sample Title) (Sample Contents) /Note YELLOW 1] SETPIF 200 200 20 20 BLACK DRAWB\n"
        "[/DEST /Start] SETPIF 400 400 10 10 BLACK DRAWB showpage\n"
        // a new output file closes the first one
        "<< /OutputFile WKItempfolder (rest.pdf) WKIconcat >> setpagedevice\n";
    ASSERT_EQ(0, Run(job)) << errors.error;
    const std::string channel = Channel();
    EXPECT_NE(std::string::npos, channel.find("OUT pdf")) << channel;
    const size_t at = channel.find("PDF ");
    ASSERT_NE(std::string::npos, at) << channel;
    const std::string pdf = channel.substr(at + 4, channel.find('\n', at) - at - 4);

    const std::string info = Command("pdfinfo \"" + pdf + "\"");
    EXPECT_NE(std::string::npos, info.find("Quarterly (2)")) << info;
    EXPECT_NE(std::string::npos, info.find("ZORP Test")) << info;
    const size_t pages = info.find("Pages:");
    ASSERT_NE(std::string::npos, pages) << info;
    EXPECT_EQ(2, std::atoi(info.c_str() + pages + 6)) << info;
    const std::string dests = Command("pdfinfo -dests \"" + pdf + "\"");
    EXPECT_NE(std::string::npos, dests.find("Start")) << dests;
    // the outline, in the file's own words (the streams hold no outline)
    const std::string bytes = zorptest::ReadFile(pdf);
    EXPECT_NE(std::string::npos, bytes.find("/Title(Intro)")) << "no outline entry";
    EXPECT_NE(std::string::npos, bytes.find("/Title(Part two)"));
    EXPECT_NE(std::string::npos, bytes.find("/UseOutlines"));
    // links and notes over the boxes of the elements that followed SETPIF
    EXPECT_NE(std::string::npos, bytes.find("https://example.com/zorp"));
    EXPECT_NE(std::string::npos, bytes.find("100 100 150 150")) << "the link's box";
    EXPECT_EQ(std::string::npos, bytes.find("300 300 350 350")) << "the PIF went to one element only";
    EXPECT_NE(std::string::npos, bytes.find("Sample Contents"));
    EXPECT_NE(std::string::npos, bytes.find("400 400 410 410"));
}

}  // namespace

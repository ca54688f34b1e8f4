// Page structure words of the run-time through the service and real
// Ghostscript: page procedures, frames around the page, page numbers, grids,
// skipped pages and page ranges, sides and booklets, linked frames, layouts.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

#include "RuntimeJobFixture.h"

namespace {

class RuntimePage : public zorptest::RuntimeJob {
protected:
    // Dark pixels of the page on show in the box given in fractions of its
    // width and height, measured from the top left.
    int DarkIn(double x0, double y0, double x1, double y1) {
        wxBitmap* bitmap = service->GetBitmap();
        if (!bitmap || !bitmap->IsOk()) return -1;
        const wxImage image = bitmap->ConvertToImage();
        const int w = image.GetWidth(), h = image.GetHeight();
        int n = 0;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x)
                if (image.GetRed(x, y) < 160 || image.GetGreen(x, y) < 160 || image.GetBlue(x, y) < 160) ++n;
        return n;
    }
    int Pages(const std::string& body) {
        EXPECT_EQ(0, Run("%!\nQMF\n" + body + "\n")) << body << "\n" << errors.error;
        return service->GetPageCount();
    }
};

using Form = zorptest::RuntimeJobForm;

// Each word in the forms its dialog writes.
TEST_F(RuntimePage, WordsRunInTheirDialogForms) {
    const char* const forms[] = {
        "(P) 1 10 20 45 5 SETPAGENUMBER",
        "(P) 1 10 20 45 6 SETPAGENUMBER",
        "(Page #) 1 1 SETPAGENUMBER",
        "(Page #) 1 90 3 SETPAGENUMBER",
        "(Page #) 1 1275 150 7 SETPAGENUMBER",
        "null 1 0 SETPAGENUMBER",
        "/RED 2 1 SETZEBRA",
        "RED 2 1 SETZEBRA",
        "RED 2 1 /V SETZEBRA",
        "2 10 BLACK 5 SETFRAME",
        "2 10 /BLACK 5 SETFRAME",
        "1 7 RED 4 SETFRAME",
        "(A) 000 SETPBRK",
        "<0C> 1 SETPBRK",
        "1.5 -2 FORMSHIFT",
        "0 0 FORMSHIFT",
        "/L1 [ /PageWidth 612 /PageHeight 792 /Across 2 /Down 2 ] DEFINELAYOUT /L1 SETLAYOUT",
        "1 2 [ /PageWidth 3 /PageHeight 4 ] SETLAYOUT",
        "[ { 1 1 [ /Across 1 ] SETLAYOUT } /R ] SETPAGEDEF",
        "TWOUP ONEUP 4 SETMULTIUP",
        "[ [     0     0   100   200     0 ]\n  [   100     0   100   200     0 ]\n] SETLKF",
        "[ ] SETLKF",
        "[ [0 0 100 200 0] ] SETLKF 1 GOTOFRAME BEGINFRAME",
        "1 50 PAGERANGE 1 50 BOOKLETRANGE",
        "(copy.frm) 0 SETBFORM",
        "(copy.frm) 3 [1 2] SETBFORM",
        "(copy.frm) CACHE 3 [ 1 2 ] SETBFORM",
        "{ 0 0 moveto } SETBFORM null SETBFORM",
        "{ 0 0 moveto } 2 [1 2 3] SETFORM",
        "{ } BEGINPAGE { } ENDPAGE null BEGINPAGE null ENDPAGE",
        "SAVEPP RSAVE NEWPOS",
        "STARTBOOKLET ENDBOOKLET",
    };
    for (const char* form : forms)
        EXPECT_EQ(0, Run(std::string("%!\nQMF\n") + form + "\n")) << form << "\n" << errors.error;
}

TEST_F(RuntimePage, WrongOperandsNameTheCommand) {
    const Form cases[] = {
        {"(P) 1 9 SETPAGENUMBER", "rangecheck in SETPAGENUMBER"},
        {"(P) 1 10 20 1 SETPAGENUMBER", "rangecheck in SETPAGENUMBER"},
        {"1 2 3 SETPAGENUMBER", "typecheck in SETPAGENUMBER"},
        {"(P) 1 SETPAGENUMBER", "stackunderflow in SETPAGENUMBER"},
        {"RED 2 (1) SETZEBRA", "typecheck in SETZEBRA"},
        {"1 SETZEBRA", "stackunderflow in SETZEBRA"},
        {"1 2 3 {4} SETFRAME", "typecheck in SETFRAME"},
        {"(A) (0) SETPBRK", "typecheck in SETPBRK"},
        {"(x y) DEFINELAYOUT", "stackunderflow in DEFINELAYOUT"},
        {"/L [ /PageWidth ] DEFINELAYOUT", "rangecheck in DEFINELAYOUT"},
        {"/L [ 1 2 ] DEFINELAYOUT", "typecheck in DEFINELAYOUT"},
        {"/Nope SETLAYOUT", "undefined in SETLAYOUT"},
        {"5 SETLKF", "typecheck in SETLKF"},
        {"[ [0 0 1 1] ] SETLKF", "rangecheck in SETLKF"},
        {"2 GOTOFRAME", "undefined in GOTOFRAME"},
        {"[ [0 0 1 1 0] ] SETLKF 2 GOTOFRAME", "rangecheck in GOTOFRAME"},
        {"NEWFRAME", "undefined in NEWFRAME"},
        {"5 2 PAGERANGE", "rangecheck in PAGERANGE"},
        {"(a) 2 BOOKLETRANGE", "typecheck in BOOKLETRANGE"},
        {"5 SETBFORM", "typecheck in SETBFORM"},
        {"5 BEGINPAGE", "typecheck in BEGINPAGE"},
        {"(a) FORMSHIFT", "stackunderflow in FORMSHIFT"},
        {"0 SETMULTIUP", "rangecheck in SETMULTIUP"},
    };
    for (const Form& c : cases) {
        EXPECT_NE(0, Run(std::string("%!\nQMF\n") + c.job + "\n")) << c.job;
        EXPECT_NE(std::string::npos, errors.error.find(std::string("BeginError: ") + c.report))
            << c.job << "\n" << errors.error;
    }
}

// Pages left out, pages added: skipped pages, page ranges, new sides in
// duplex and booklets of an odd page count.
TEST_F(RuntimePage, BreaksSkipsAndRangesGiveThePages) {
    struct Count {
        const char* job;
        int pages;
    } cases[] = {
        {"PAGEBRK PAGEBRK PAGEBRK", 3},
        {"PAGEBRK SKIPPAGE PAGEBRK", 2},
        {"2 3 PAGERANGE PAGEBRK PAGEBRK PAGEBRK PAGEBRK", 2},
        {"ADVPAGE", 1},
        // duplex: a new front after one page takes a blank back first
        {"DUPLEX_on NEWFRONT NEWFRONT", 4},
        {"DUPLEX_on NEWBACK", 1},
        {"DUPLEX_on NEWBACK NEWBACK", 3},
        {"NEWFRONT NEWFRONT", 2},
        // a booklet of three pages gets a blank fourth
        {"STARTBOOKLET PAGEBRK PAGEBRK PAGEBRK ENDBOOKLET", 4},
        {"STARTBOOKLET PAGEBRK PAGEBRK ENDBOOKLET", 2},
    };
    for (const Count& c : cases) EXPECT_EQ(c.pages, Pages(c.job)) << c.job;
}

// What the page words draw lands where it belongs on every page.
TEST_F(RuntimePage, PageNumbersFramesAndGridsAreDrawn) {
    // a bottom-centre page number: only there
    ASSERT_EQ(2, Pages("(Page #) 1 1 SETPAGENUMBER PAGEBRK PAGEBRK"));
    EXPECT_GT(DarkIn(0.4, 0.9, 0.6, 1.0), 10);
    EXPECT_EQ(0, DarkIn(0.0, 0.0, 1.0, 0.85));
    // the second page carries it too
    service->GotoPage(2);
    EXPECT_GT(DarkIn(0.4, 0.9, 0.6, 1.0), 10);
    // top right
    ASSERT_EQ(1, Pages("(Page #) 1 4 SETPAGENUMBER PAGEBRK"));
    EXPECT_GT(DarkIn(0.75, 0.0, 1.0, 0.1), 10);
    EXPECT_EQ(0, DarkIn(0.0, 0.5, 1.0, 1.0));
    // code 0: no number
    ASSERT_EQ(1, Pages("(Page #) 1 0 SETPAGENUMBER PAGEBRK"));
    EXPECT_EQ(0, DarkIn(0.0, 0.0, 1.0, 1.0));

    // a frame: lines near the edges, nothing in the middle
    ASSERT_EQ(1, Pages("POINT SETUNIT 2 10 BLACK 0 SETFRAME PAGEBRK"));
    EXPECT_GT(DarkIn(0.0, 0.4, 0.05, 0.6), 10);
    EXPECT_GT(DarkIn(0.95, 0.4, 1.0, 0.6), 10);
    EXPECT_EQ(0, DarkIn(0.1, 0.1, 0.9, 0.9));
    // inside the margins
    ASSERT_EQ(1, Pages("POINT SETUNIT 100 100 100 100 SETMARGIN 2 0 BLACK 10 SETFRAME PAGEBRK"));
    EXPECT_EQ(0, DarkIn(0.0, 0.4, 0.1, 0.6));
    EXPECT_GT(DarkIn(0.1, 0.4, 0.2, 0.6), 10);

    // the grid: blue lines over the whole page
    ASSERT_EQ(1, Pages("TLGRID PAGEBRK"));
    EXPECT_GT(DarkIn(0.0, 0.0, 1.0, 1.0), 1000);

    // the begin-page procedure goes under the page's elements, on every page
    ASSERT_EQ(2, Pages("POINT SETUNIT ORIBL { 0 0 612 792 BLACK DRAWB } BEGINPAGE 206 296 200 200 WHITE DRAWB PAGEBRK "
                       "206 296 200 200 WHITE DRAWB PAGEBRK"));
    EXPECT_EQ(0, DarkIn(0.4, 0.4, 0.6, 0.6));
    EXPECT_GT(DarkIn(0.0, 0.0, 0.2, 0.2), 1000);
    service->GotoPage(2);
    EXPECT_EQ(0, DarkIn(0.4, 0.4, 0.6, 0.6));
    EXPECT_GT(DarkIn(0.0, 0.0, 0.2, 0.2), 1000);

    // page procedures run on every page
    ASSERT_EQ(2, Pages("{ 0 0 moveto 612 792 lineto 4 setlinewidth stroke } ENDPAGE PAGEBRK PAGEBRK"));
    EXPECT_GT(DarkIn(0.45, 0.45, 0.55, 0.55), 10);
    service->GotoPage(2);
    EXPECT_GT(DarkIn(0.45, 0.45, 0.55, 0.55), 10);
}

// A form shift moves what the form draws, right and up, and tells the page
// layout so.
TEST_F(RuntimePage, FormShiftMovesTheForm) {
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL 100 50 FORMSHIFT { 0 0 100 100 BLACK DRAWB } SETFORM PAGEBRK"));
    EXPECT_GT(DarkIn(0.18, 0.83, 0.3, 0.92), 1000);
    EXPECT_EQ(0, DarkIn(0.0, 0.95, 0.15, 1.0));
    const std::string channel = Channel();
    const size_t exf = channel.find("exf "), fsh = channel.find("fsh "), box = channel.find("bx");
    ASSERT_NE(std::string::npos, fsh) << channel;
    EXPECT_LT(exf, fsh) << channel;
    EXPECT_LT(fsh, box) << channel;
    EXPECT_NE(std::string::npos, channel.find(" 100 50 \n", fsh)) << channel;
    // no shift: no record, the form where it is drawn
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL 0 0 FORMSHIFT { 0 0 100 100 BLACK DRAWB } SETFORM PAGEBRK"));
    EXPECT_EQ(std::string::npos, Channel().find("fsh ")) << Channel();
    EXPECT_GT(DarkIn(0.0, 0.9, 0.15, 1.0), 1000);
}

// A skipped page leaves nothing behind on the next one.
TEST_F(RuntimePage, ASkippedPageLeavesNoDrawing) {
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL 0 0 612 792 BLACK DRAWB SKIPPAGE PAGEBRK"));
    EXPECT_EQ(0, DarkIn(0.0, 0.0, 1.0, 1.0));
}

// Multi-up: logical pages share the sheet, each in its cell, each with its
// own page geometry record so that its elements stay selectable.
TEST_F(RuntimePage, LogicalPagesShareTheSheet) {
    // two up: the first page left, the second right, both scaled to half
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL TWOUP 0 0 612 792 BLACK DRAWB PAGEBRK 0 0 612 396 BLACK DRAWB PAGEBRK"));
    EXPECT_GT(DarkIn(0.05, 0.3, 0.45, 0.7), 1000);
    EXPECT_EQ(0, DarkIn(0.55, 0.3, 0.95, 0.45));
    EXPECT_GT(DarkIn(0.55, 0.55, 0.95, 0.7), 1000);
    EXPECT_EQ(0, DarkIn(0.0, 0.0, 1.0, 0.2));
    EXPECT_EQ(0, DarkIn(0.0, 0.8, 1.0, 1.0));
    const std::string channel = Channel();
    size_t mups = 0;
    for (size_t at = channel.find("\nmup "); at != std::string::npos; at = channel.find("\nmup ", at + 1)) ++mups;
    EXPECT_EQ(2u, mups) << channel;
    EXPECT_NE(std::string::npos, channel.find("mup 0 [0.5 0.5 0 ")) << channel;
    EXPECT_NE(std::string::npos, channel.find("bx")) << channel;

    // a sheet left half full at the end is output; ONEUP goes back to one
    EXPECT_EQ(2, Pages("TWOUP PAGEBRK PAGEBRK PAGEBRK"));
    EXPECT_EQ(3, Pages("TWOUP PAGEBRK ONEUP PAGEBRK PAGEBRK"));
    // a layout of two by two
    EXPECT_EQ(2, Pages("/Q [ /Across 2 /Down 2 ] DEFINELAYOUT /Q SETLAYOUT PAGEBRK PAGEBRK PAGEBRK PAGEBRK PAGEBRK"));
    // with page numbers, every logical page carries its own
    ASSERT_EQ(1, Pages("TWOUP (#) 1 1 SETPAGENUMBER PAGEBRK PAGEBRK"));
    EXPECT_GT(DarkIn(0.15, 0.6, 0.35, 0.75), 0);
    EXPECT_GT(DarkIn(0.65, 0.6, 0.85, 0.75), 0);
}

// Linked frames: the position goes to each frame's top left in turn, and past
// the last frame to the first one of a new page.
TEST_F(RuntimePage, LinkedFramesMoveThePosition) {
    const std::string job =
        "%!\nQMF\n/P { (OUT ) print WKIzs /cx get =only ( ) print WKIzs /cy get =only (\\n) print } def\n"
        "ORITL [ [ 10 20 100 200 0 ] [ 300 20 100 200 0 ] ] SETLKF P NEWFRAME P NEWFRAME P 2 GOTOFRAME P\n"
        "ORIBL BEGINFRAME P PAGEBRK\n";
    ASSERT_EQ(0, Run(job)) << errors.error;
    const std::string channel = Channel();
    std::string outs;
    for (size_t at = channel.find("OUT "); at != std::string::npos; at = channel.find("OUT ", at + 1))
        outs += channel.substr(at + 4, channel.find('\n', at) - at - 4) + ";";
    EXPECT_EQ("10 20;300 20;10 20;300 20;300 220;", outs) << channel;
    EXPECT_EQ(2, service->GetPageCount());
    // the frames are page elements of their own
    EXPECT_NE(std::string::npos, channel.find("lkf ")) << channel;
}

}  // namespace

// Page structure words of the run-time through the service and real
// Ghostscript: page procedures, frames around the page, page numbers, grids,
// skipped pages and page ranges, sides and booklets, linked frames, layouts.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdio>
#include <string>
#include <vector>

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
    // Whether a pixel of the page on show, in points from the top left, is
    // mostly red.
    bool Red(double x, double y) {
        wxBitmap* bitmap = service->GetBitmap();
        if (!bitmap || !bitmap->IsOk()) return false;
        const wxImage image = bitmap->ConvertToImage();
        const int px = int(x * image.GetWidth() / 612.0), py = int(y * image.GetHeight() / 792.0);
        return image.GetRed(px, py) > 200 && image.GetGreen(px, py) < 80 && image.GetBlue(px, py) < 80;
    }
    // The records of one kind on the page on show, one "x y" each.
    std::string Places(const std::string& kind) {
        const std::string channel = Channel();
        std::string places;
        for (size_t at = channel.find("\n" + kind + " "); at != std::string::npos;
             at = channel.find("\n" + kind + " ", at + 1)) {
            char unit[16], orig[16];
            int q = 0;
            double x = 0, y = 0;
            if (std::sscanf(channel.c_str() + at + kind.size() + 2, "%15s %15s %d %lf %lf", unit, orig, &q, &x, &y) == 5)
                places += std::to_string(int(x)) + " " + std::to_string(int(y)) + ";";
        }
        return places;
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
        // a booklet's pages, made up to four, go two to a side
        {"STARTBOOKLET PAGEBRK PAGEBRK PAGEBRK ENDBOOKLET", 2},
        {"STARTBOOKLET PAGEBRK PAGEBRK ENDBOOKLET", 2},
        {"STARTBOOKLET PAGEBRK PAGEBRK PAGEBRK PAGEBRK PAGEBRK ENDBOOKLET", 4},
        {"STARTBOOKLET ENDBOOKLET", 0},
        // no end: the pages one after the other
        {"STARTBOOKLET PAGEBRK PAGEBRK PAGEBRK", 3},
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

// A skipped page leaves nothing behind on the next one: neither drawing nor
// records; the resources it found stay reported.
TEST_F(RuntimePage, ASkippedPageLeavesNoDrawing) {
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL 0 0 612 792 BLACK DRAWB SKIPPAGE PAGEBRK"));
    EXPECT_EQ(0, DarkIn(0.0, 0.0, 1.0, 1.0));

    ASSERT_TRUE(zorptest::WriteFile(dir.Join("part.frm"), "0 0 10 10 BLACK DRAWB\n"));
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const std::string folder = "[ (" + dir.Join("") + ") ] SETFPATH POINT SETUNIT ORIBL\n";
    const char* const jobs[] = {
        "10 10 MOVETO (part.frm) SETFORM SKIPPAGE 20 20 MOVETO PAGEBRK",
        "2 2 PAGERANGE 10 10 MOVETO (part.frm) SETFORM PAGEBRK 20 20 MOVETO PAGEBRK PAGEBRK",
    };
    for (const char* job : jobs) {
        ASSERT_EQ(1, Pages(folder + job)) << job;
        const std::string channel = Channel();
        EXPECT_EQ(1u, count(channel, "\nmup ")) << job << "\n" << channel;
        EXPECT_EQ(1u, count(channel, "\nmvt")) << job << "\n" << channel;
        EXPECT_EQ(0u, count(channel, "exf ")) << job << "\n" << channel;
        EXPECT_EQ(1u, count(channel, "frm " + dir.Join("part.frm") + "\n")) << job << "\n" << channel;
    }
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

    // a skipped logical page leaves its cell to the next one, without its
    // drawing or its records
    const struct {
        const char* job;
        size_t mups, boxes;
    } skips[] = {
        {"POINT SETUNIT ORIBL TWOUP 0 0 612 792 BLACK DRAWB SKIPPAGE 0 0 612 396 BLACK DRAWB PAGEBRK PAGEBRK", 2, 1},
        {"POINT SETUNIT ORIBL TWOUP PAGEBRK 0 0 612 792 BLACK DRAWB SKIPPAGE 0 0 612 396 BLACK DRAWB PAGEBRK", 2, 1},
    };
    for (const auto& c : skips) {
        ASSERT_EQ(1, Pages(c.job)) << c.job;
        const std::string sheet = Channel();
        size_t n = 0, boxes = 0;
        for (size_t at = sheet.find("\nmup "); at != std::string::npos; at = sheet.find("\nmup ", at + 1)) ++n;
        for (size_t at = sheet.find("\nbx1 "); at != std::string::npos; at = sheet.find("\nbx1 ", at + 1)) ++boxes;
        EXPECT_EQ(c.mups, n) << c.job << "\n" << sheet;
        EXPECT_EQ(c.boxes, boxes) << c.job << "\n" << sheet;
        // only the lower half of the page after the skipped one is dark
        EXPECT_EQ(0, DarkIn(0.0, 0.3, 1.0, 0.45)) << c.job;
        EXPECT_GT(DarkIn(0.05, 0.55, 0.95, 0.7), 1000) << c.job;
    }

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

// The IDE's marked copy wraps each frame's last item in a procedure that
// reports the frame's source position: the frames work as written, and each
// frame's record comes right after its own position.
TEST_F(RuntimePage, MarkedLinkedFramesKeepTheirValuesAndReportTheirPositions) {
    const std::string job =
        "%!\nQMF\n/P { (OUT ) print WKIzs /cx get =only ( ) print WKIzs /cy get =only (\\n) print } def\n"
        "ORITL [ [ 10 20 100 200  { (a.zorp:6,22)~RT 0 }  ]\n  [ 300 20 100 200  { (a.zorp:26,42)~RT 0 }  ] ] "
        "SETLKF P NEWFRAME P PAGEBRK\n";
    ASSERT_EQ(0, Run(job)) << errors.error;
    const std::string channel = Channel();
    const size_t top = channel.find("OUT 10 20\n");
    EXPECT_NE(std::string::npos, top) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT 300 20\n", top)) << channel;
    const size_t first = channel.find("CRT a.zorp:6,22\nlkf ");
    const size_t second = channel.find("CRT a.zorp:26,42\nlkf ");
    EXPECT_NE(std::string::npos, first) << channel;
    EXPECT_NE(std::string::npos, second) << channel;
    EXPECT_LT(first, second);
}

// Text flows from frame to frame: lines that would fall below a frame go on
// in the next one, past the last one on a new page; a paragraph's part in
// each frame gets a record of its own.
TEST_F(RuntimePage, TextFlowsThroughLinkedFrames) {
    const std::string frames = "POINT SETUNIT ORITL /NHE 20 SETFONT 20 SETLSP\n"
                               "[ [ 10 30 200 50 0 ] [ 300 30 200 50 0 ] ] SETLKF\n";
    ASSERT_EQ(2, Pages(frames + "(one) SHL (two) SHL (three) SHL (four) SHL (five) SHL (six) SHL (seven) SHL PAGEBRK"));
    service->GotoPage(1);
    // baselines 30, 50, 70 in the first frame; 90 would be below its bottom (80)
    EXPECT_EQ(std::string("10 8;10 28;10 48;300 8;300 28;300 48;"), Places("SHL")) << Channel();
    EXPECT_GT(DarkIn(300 / 612.0, 0.0, 500 / 612.0, 90 / 792.0), 50);
    service->GotoPage(2);
    EXPECT_EQ(std::string("10 8;"), Places("SHL")) << Channel();

    // a paragraph: three lines in the first frame, the rest in the second,
    // each part with its record, the column the frame's width
    ASSERT_EQ(1, Pages("POINT SETUNIT ORITL /NHE 20 SETFONT 20 SETLSP\n"
                       "[ [ 10 30 100 50 0 ] [ 300 30 100 50 0 ] ] SETLKF\n"
                       "(aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll) 0 SHP PAGEBRK"));
    EXPECT_EQ(std::string("10 8;300 8;"), Places("SHP")) << Channel();
    EXPECT_GT(DarkIn(300 / 612.0, 0.0, 400 / 612.0, 90 / 792.0), 50);
    EXPECT_EQ(0, DarkIn(120 / 612.0, 0.0, 290 / 612.0, 1.0));
    EXPECT_NE(std::string::npos, Channel().find("SHP 1.0 11 0 10 8.5 100.0 67.48 0 (aaa")) << Channel();

    // without linked frames the text runs on down the page
    ASSERT_EQ(1, Pages("POINT SETUNIT ORITL 10 30 MOVETO /NHE 20 SETFONT 20 SETLSP (one) SHL (two) SHL (three) SHL "
                       "(four) SHL PAGEBRK"));
    EXPECT_EQ(std::string("10 8;10 28;10 48;10 68;"), Places("SHL"));
    // [] SETLKF ends the mode
    ASSERT_EQ(1, Pages(frames + "[ ] SETLKF (one) SHL (two) SHL (three) SHL (four) SHL PAGEBRK"));
    EXPECT_EQ(std::string("10 8;10 28;10 48;10 68;"), Places("SHL"));
}

// A turned linked frame turns its text about the frame's top left; the text
// flows as in an upright frame, and records give the boxes the turned drawing
// takes on the page. What belongs to the page stays upright.
TEST_F(RuntimePage, TurnedLinkedFramesTurnTheirText) {
    struct Box {
        double x = 0, y = 0, w = 0, h = 0;
    };
    const auto boxes = [this](const std::string& kind) {
        std::vector<Box> found;
        const std::string channel = Channel();
        for (size_t at = channel.find("\n" + kind + " "); at != std::string::npos;
             at = channel.find("\n" + kind + " ", at + 1)) {
            char unit[16], orig[16];
            int q = 0;
            Box b;
            if (std::sscanf(channel.c_str() + at + kind.size() + 2, "%15s %15s %d %lf %lf %lf %lf", unit, orig, &q,
                            &b.x, &b.y, &b.w, &b.h) == 7)
                found.push_back(b);
        }
        return found;
    };
    const std::string setup = "POINT SETUNIT ORITL /NHE 20 SETFONT 20 SETLSP (#) 1 1 SETPAGENUMBER\n";
    ASSERT_EQ(1, Pages(setup + "[ [ 200 300 150 100 0 ] ] SETLKF (HHHH) SHL PAGEBRK"));
    const std::vector<Box> upright = boxes("SHL");
    ASSERT_EQ(1u, upright.size()) << Channel();
    EXPECT_GT(DarkIn(205 / 612.0, 285 / 792.0, 260 / 612.0, 299 / 792.0), 50);

    ASSERT_EQ(1, Pages(setup + "[ [ 200 300 150 100 90 ] ] SETLKF (HHHH) SHL PAGEBRK"));
    // the text runs up the page from the frame's top left, its glyphs left of it
    EXPECT_EQ(0, DarkIn(205 / 612.0, 285 / 792.0, 260 / 612.0, 299 / 792.0));
    EXPECT_GT(DarkIn(180 / 612.0, 245 / 792.0, 200 / 612.0, 299 / 792.0), 50);
    // the page number at the bottom centre stays upright and in its place
    EXPECT_GT(DarkIn(296 / 612.0, 750 / 792.0, 316 / 612.0, 770 / 792.0), 0);
    const std::vector<Box> turned = boxes("SHL");
    ASSERT_EQ(1u, turned.size()) << Channel();
    const double asc = 300 - upright[0].y;
    EXPECT_NEAR(200 - asc, turned[0].x, 0.01);
    EXPECT_NEAR(300 - upright[0].w, turned[0].y, 0.01);
    EXPECT_NEAR(upright[0].h, turned[0].w, 0.01);
    EXPECT_NEAR(upright[0].w, turned[0].h, 0.01);
    // the frame's own record: 150 by 100 turned about its top left
    const std::vector<Box> frame = boxes("lkf");
    ASSERT_EQ(1u, frame.size()) << Channel();
    EXPECT_NEAR(200, frame[0].x, 0.01);
    EXPECT_NEAR(150, frame[0].y, 0.01);
    EXPECT_NEAR(100, frame[0].w, 0.01);
    EXPECT_NEAR(150, frame[0].h, 0.01);

    // lines flow from a turned frame (three baselines fit) into an upright one
    ASSERT_EQ(1, Pages(setup + "[ [ 100 300 150 40 90 ] [ 300 300 150 40 0 ] ] SETLKF\n"
                               "(one) SHL (two) SHL (three) SHL (four) SHL PAGEBRK"));
    const std::vector<Box> flowed = boxes("SHL");
    ASSERT_EQ(4u, flowed.size()) << Channel();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(100 - asc + 20 * i, flowed[size_t(i)].x, 0.01) << i;
        EXPECT_LT(flowed[size_t(i)].w, flowed[size_t(i)].h) << i;
    }
    EXPECT_NEAR(300, flowed[3].x, 0.01);
    EXPECT_NEAR(300 - asc, flowed[3].y, 0.01);
    EXPECT_GT(DarkIn(127 / 612.0, 260 / 792.0, 139 / 612.0, 299 / 792.0), 20);
    EXPECT_GT(DarkIn(300 / 612.0, 285 / 792.0, 350 / 612.0, 299 / 792.0), 20);

    // a paragraph in a turned frame: one record, turned
    ASSERT_EQ(1, Pages(setup + "[ [ 200 300 150 100 -90 ] ] SETLKF (aaa bbb ccc ddd) 0 SHP PAGEBRK"));
    const std::vector<Box> para = boxes("SHP");
    ASSERT_EQ(1u, para.size()) << Channel();
    EXPECT_NEAR(200 - (para[0].w - asc), para[0].x, 1.0) << Channel();
    EXPECT_NEAR(300, para[0].y, 0.01);

    // under ORIBL a frame's record gives its top edge, as every box does
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL [ [ 10 100 100 50 0 ] ] SETLKF PAGEBRK"));
    const std::vector<Box> low = boxes("lkf");
    ASSERT_EQ(1u, low.size()) << Channel();
    EXPECT_NEAR(150, low[0].y, 0.01);
}

// Zebra lines: groups of shaded lines down the page's line grid, from the
// top margin; /V shades only the lines that print.
TEST_F(RuntimePage, ZebraLinesShadeGroupsOfLines) {
    const std::string grid = "POINT SETUNIT ORITL 12 SETLSP 0 100 0 100 SETMARGIN\n";
    // two shaded, one plain: lines 0 and 1 (100-124), 3 and 4 (136-160)
    ASSERT_EQ(1, Pages(grid + "RED 2 1 SETZEBRA PAGEBRK"));
    struct Band {
        double y;
        bool red;
    } bands[] = {{95, false}, {106, true}, {118, true}, {130, false}, {142, true}, {682, true}, {695, false}, {720, false}};
    for (const Band& b : bands) EXPECT_EQ(b.red, Red(300, b.y)) << b.y;
    // the bands go under the page's first text, drawn before any record
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL 12 SETLSP RED 1 0 SETZEBRA /NHE 12 SETFONT (xxxx) SHL PAGEBRK"));
    {
        const wxImage image = service->GetBitmap()->ConvertToImage();
        int black = 0;
        for (int y = image.GetHeight() - 10; y < image.GetHeight(); ++y)
            for (int x = 0; x < 30; ++x)
                if (image.GetRed(x, y) < 100) ++black;
        EXPECT_GT(black, 0);
        EXPECT_TRUE(Red(100, 788));
    }
    // and under a page's first element of any kind, whatever it draws before its record
    const char* firsts[] = {
        "0 0 30 10 BLACK DRAWB",
        "[0 0 30 0 30 10 0 10] BLACK DRAWPOL",
        "[0 0 [30 0] [30 10 0 10 0 0]] BLACK DRAWPATH",
        "0 0 30 10 BLACK DRAWC",
        "0 0 MOVETO { 0 0 30 10 rectfill } 1 0 SCALL",
        // the job's own PostScript painting before any record
        "0 0 30 10 rectfill",
        "/Helvetica-Bold 80 selectfont 0 0 moveto (I) show",
        "newpath 0 0 moveto 30 0 rlineto 0 10 rlineto -30 0 rlineto closepath fill",
    };
    for (const char* first : firsts) {
        ASSERT_EQ(1, Pages(std::string("POINT SETUNIT ORIBL 12 SETLSP RED 1 0 SETZEBRA ") + first + " PAGEBRK"));
        const wxImage image = service->GetBitmap()->ConvertToImage();
        EXPECT_LT(image.GetRed(15, image.GetHeight() - 5), 100) << first;
        EXPECT_TRUE(Red(100, 788)) << first;
    }
    // /V: only the line that prints (line 3, baseline 145) is shaded
    ASSERT_EQ(1, Pages(grid + "RED 2 1 /V SETZEBRA 400 145 MOVETO (x) SHL PAGEBRK"));
    EXPECT_FALSE(Red(300, 106));
    EXPECT_TRUE(Red(300, 142));
    // the band lies under the text
    EXPECT_GT(DarkIn(400 / 612.0, 136 / 792.0, 420 / 612.0, 148 / 792.0), 0);
    // no shaded lines
    ASSERT_EQ(1, Pages(grid + "RED 0 3 SETZEBRA PAGEBRK"));
    EXPECT_FALSE(Red(300, 106));
}

// In line mode a data line holding the delimiter breaks the page as the
// options say.
TEST_F(RuntimePage, PageBreakConditionsBreakDataPages) {
    const std::string ticket = dir.Join("pb.jdt");
    ASSERT_TRUE(zorptest::WriteFile(ticket, "%!\nPOINT SETUNIT PORT\n72 72 72 72 SETMARGIN\n80 40 SETGRID\n"));
    struct Case {
        const char* options;
        const char* data;
        int pages;
        const char* first;  // texts on page 1, then "|" and texts it must not hold
    } cases[] = {
        {"000", "a\nbXc\nd\n", 2, "(a) (b)|(c) (d)"},      // last line of its page, left part
        {"100", "a\nbXc\nd\n", 2, "(a)|(b) (d)"},          // first line of the next page
        {"020", "a\nbXc\nd\n", 2, "(a) (c)|(b) (d)"},      // right part
        {"030", "a\nbXc\nd\n", 2, "(bXc)|(d)"},            // the whole line
        {"040", "a\nbXc\nd\n", 2, "(a)|(b) (c) (d)"},      // nothing of it
        {"000", "a\nXc\nd\n", 2, "(a)|(c) (d) ()"},        // an empty left part prints nothing
        {"000", "a\npXqXr\nd\n", 3, "(a) (p)|(q) (d)"},    // the right part looked at again
        {"001", "a\npXqXr\nd\n", 2, "(a) (p)|(q) (d)"},    // or not
    };
    for (const Case& c : cases) {
        const std::string job = "%!\nQMF\n(X) " + std::string(c.options) + " SETPBRK (" + ticket + ") STARTLM\n" +
                                c.data + "%%EOF\n";
        ASSERT_EQ(0, Run(job)) << job << errors.error;
        EXPECT_EQ(c.pages, service->GetPageCount()) << job;
        service->GotoPage(1);
        const std::string channel = Channel(), want = c.first;
        const size_t bar = want.find('|');
        auto each = [&](const std::string& list, bool present) {
            size_t from = 0;
            while (from < list.size()) {
                size_t end = list.find(' ', from);
                if (end == std::string::npos) end = list.size();
                const std::string text = " " + list.substr(from, end - from) + " ";
                EXPECT_EQ(present, channel.find(text) != std::string::npos) << job << text << "\n" << channel;
                from = end + 1;
            }
        };
        each(want.substr(0, bar), true);
        each(want.substr(bar + 1), false);
    }
}

// Page definitions, saved contexts, the secondary print position and
// booklet ranges.
TEST_F(RuntimePage, PageDefinitionsContextsAndBookletRanges) {
    // each page its code, the last one repeated; without /R the pages after get none
    const std::string defs = "POINT SETUNIT ORIBL\n[ { 0 0 100 100 RED DRAWB } { 500 0 100 100 RED DRAWB } /R ] SETPAGEDEF\n";
    ASSERT_EQ(3, Pages(defs + "PAGEBRK PAGEBRK PAGEBRK"));
    struct Where {
        int page;
        bool left, right;
    } where[] = {{1, true, false}, {2, false, true}, {3, false, true}};
    for (const Where& w : where) {
        service->GotoPage(w.page);
        EXPECT_EQ(w.left, Red(50, 742)) << w.page;
        EXPECT_EQ(w.right, Red(550, 742)) << w.page;
    }
    ASSERT_EQ(3, Pages("POINT SETUNIT ORIBL [ { 0 0 100 100 RED DRAWB } ] SETPAGEDEF PAGEBRK PAGEBRK PAGEBRK"));
    service->GotoPage(2);
    EXPECT_FALSE(Red(50, 742));
    // the code goes under the page's own elements
    ASSERT_EQ(1, Pages("POINT SETUNIT ORIBL [ { 0 0 100 100 RED DRAWB } ] SETPAGEDEF 0 0 50 50 BLACK DRAWB PAGEBRK"));
    EXPECT_FALSE(Red(25, 767));
    EXPECT_TRUE(Red(75, 717));

    // RESET goes back to what RSAVE saved, else to the defaults
    ASSERT_EQ(0, Run("%!\nQMF\nPOINT SETUNIT RSAVE INCH SETUNIT RESET 1 1 MOVETO PAGEBRK\n")) << errors.error;
    EXPECT_NE(std::string::npos, Channel().find("mvt")) << Channel();
    ASSERT_EQ(0, Run("%!\nQMF\nPOINT SETUNIT RSAVE INCH SETUNIT RESET (OUT ) print 100 HPOS2 pop =only (\\n) print\n"
                     "100 200 MOVETO SAVEPP 300 400 MOVETO (OUT2 ) print HPOS2 =only (\\n) print\n"
                     "/RESETunit { WKIzs /utext get } def (OUT3 ) print RESETunit print (\\n) print\n"
                     "RSAVE INCH SETUNIT RESET (OUT4 ) print RESETunit print (\\n) print\n"))
        << errors.error;
    const std::string channel = Channel();
    EXPECT_NE(std::string::npos, channel.find("OUT2 100.0\n")) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT3 1.0\n")) << channel;
    EXPECT_NE(std::string::npos, channel.find("OUT4 1.0\n")) << channel;
    ASSERT_EQ(0, Run("%!\nQMF\nPOINT SETUNIT RESET (OUT ) print WKIzs /utext get print (\\n) print\n"));
    EXPECT_NE(std::string::npos, Channel().find("OUT 0.24\n")) << Channel();

    // only the booklets of the range are output; pages outside booklets are
    const std::string booklets = "STARTBOOKLET PAGEBRK PAGEBRK ENDBOOKLET STARTBOOKLET PAGEBRK PAGEBRK PAGEBRK PAGEBRK "
                                 "ENDBOOKLET STARTBOOKLET PAGEBRK PAGEBRK ENDBOOKLET";
    EXPECT_EQ(2, Pages("2 2 BOOKLETRANGE " + booklets));
    EXPECT_EQ(4, Pages("2 3 BOOKLETRANGE " + booklets));
    EXPECT_EQ(3, Pages("2 2 BOOKLETRANGE PAGEBRK STARTBOOKLET PAGEBRK ENDBOOKLET STARTBOOKLET PAGEBRK ENDBOOKLET"));
}

// The layout parameters place the logical pages: their size, the order they
// fill the sheet, gutters, rotation and marks.
TEST_F(RuntimePage, LayoutParametersPlaceTheLogicalPages) {
    const std::string red = "POINT SETUNIT ORIBL 0 0 612 792 RED DRAWB PAGEBRK\n";
    // right to left: the first page on the right half
    ASSERT_EQ(1, Pages("2 1 [ /FillOrder /LD ] SETLAYOUT " + red));
    EXPECT_TRUE(Red(459, 396));
    EXPECT_FALSE(Red(153, 396));
    // down first: a two by two sheet fills its left column first
    ASSERT_EQ(1, Pages("/L [ /Across 2 /Down 2 /FillOrder /DR ] DEFINELAYOUT /L SETLAYOUT " + red + red));
    EXPECT_TRUE(Red(153, 198));
    EXPECT_TRUE(Red(153, 594));
    EXPECT_FALSE(Red(459, 198));
    // logical pages of their own size, at full size in the cells
    ASSERT_EQ(1, Pages("2 2 [ /PageWidth 306 /PageHeight 396 ] SETLAYOUT POINT SETUNIT ORIBL 0 0 306 396 RED DRAWB "
                       "PAGEBRK"));
    EXPECT_NE(std::string::npos, Channel().find("pgx 306\npgy 396\nmup 0 [1.0 1.0 0 0.0 612 396.0 792 ]")) << Channel();
    EXPECT_TRUE(Red(150, 200));
    EXPECT_FALSE(Red(400, 200));
    // a gutter between the cells shrinks them and leaves the middle blank
    ASSERT_EQ(1, Pages("2 1 [ /HGutter 100 ] SETLAYOUT " + red + red));
    EXPECT_FALSE(Red(306, 396));
    EXPECT_TRUE(Red(200, 396));
    EXPECT_TRUE(Red(412, 396));
    // a turned logical page: the record carries the rotation
    ASSERT_EQ(1, Pages("1 1 [ /Rotate 90 ] SETLAYOUT POINT SETUNIT ORIBL 0 0 100 100 RED DRAWB PAGEBRK"));
    EXPECT_NE(std::string::npos, Channel().find("mup 0 [0.772727 0.772727 90 ")) << Channel();
    // crop marks outside the corners of a smaller logical page
    ASSERT_EQ(1, Pages("1 1 [ /PageWidth 300 /PageHeight 400 /LayoutMarks 1 /MarkWidth 2 ] SETLAYOUT PAGEBRK"));
    EXPECT_GT(DarkIn(0.0, 0.0, 1.0, 1.0), 20);
    EXPECT_EQ(0, DarkIn(0.3, 0.3, 0.7, 0.7));
    // a value of the wrong kind names the command
    EXPECT_NE(0, Run("%!\nQMF\n1 1 [ /PageWidth (a) ] SETLAYOUT\n"));
    EXPECT_NE(std::string::npos, errors.error.find("BeginError: typecheck in SETLAYOUT")) << errors.error;
    EXPECT_NE(0, Run("%!\nQMF\n/L [ /FillOrder /XY ] DEFINELAYOUT\n"));
    EXPECT_NE(std::string::npos, errors.error.find("BeginError: rangecheck in DEFINELAYOUT")) << errors.error;
}

// A booklet is imposed for saddle stitching: of three pages (made up to
// four) the front side holds the blank fourth and the first, the back the
// second and the third; each placed page keeps its records.
TEST_F(RuntimePage, BookletPagesAreImposedInSaddleStitchOrder) {
    const std::string job = "POINT SETUNIT ORIBL /VARpage 0 SETVAR\nSTARTBOOKLET\n"
                            "0 0 612 792 RED DRAWB /VARpage VARpage 1 add SETVAR PAGEBRK\n"
                            "0 0 612 792 RED DRAWB PAGEBRK\n"
                            "100 100 MOVETO PAGEBRK\nENDBOOKLET\n"
                            // each side ran from the same state
                            "(OUT ) print VARpage =only (\\n) print\n";
    ASSERT_EQ(2, Pages(job));
    struct Side {
        int sheet;
        bool left, right;
        const char* mup;
    } sides[] = {{1, false, true, "mup 0 [0.5 0.5 0 306.0 "}, {2, true, false, "mup 0 [0.5 0.5 0 0.0 "}};
    for (const Side& side : sides) {
        service->GotoPage(side.sheet);
        EXPECT_EQ(side.left, Red(153, 396)) << side.sheet;
        EXPECT_EQ(side.right, Red(459, 396)) << side.sheet;
        const std::string channel = Channel();
        EXPECT_NE(std::string::npos, channel.find(side.mup)) << channel;
        size_t mups = 0;
        for (size_t at = channel.find("\nmup "); at != std::string::npos; at = channel.find("\nmup ", at + 1)) ++mups;
        EXPECT_EQ(side.sheet == 1 ? 1u : 2u, mups) << channel;
    }
    EXPECT_NE(std::string::npos, Channel().find("OUT 1\n")) << Channel();

    // a resource the booklet finds is reported once
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("bk.frm"), "0 0 10 10 BLACK DRAWB\n"));
    ASSERT_EQ(2, Pages("[ (" + dir.Join("") + ") ] SETFPATH POINT SETUNIT ORIBL STARTBOOKLET\n"
                       "(bk.frm) SETFORM PAGEBRK (bk.frm) SETFORM PAGEBRK PAGEBRK ENDBOOKLET"));
    for (int sheet : {1, 2}) {
        service->GotoPage(sheet);
        const std::string channel = Channel(), line = "frm " + dir.Join("bk.frm") + "\n";
        EXPECT_NE(std::string::npos, channel.find(line)) << channel;
        EXPECT_EQ(channel.find(line), channel.rfind(line)) << channel;
    }

    // eight pages: 8 and 1, 2 and 7, 6 and 3, 4 and 5, each by its record
    std::string eight = "POINT SETUNIT ORIBL STARTBOOKLET\n";
    for (int k = 1; k <= 8; ++k) eight += std::to_string(k * 10) + " 0 5 5 BLACK DRAWB PAGEBRK\n";
    ASSERT_EQ(4, Pages(eight + "ENDBOOKLET"));
    const int pairs[4][2] = {{8, 1}, {2, 7}, {6, 3}, {4, 5}};
    for (int sheet = 0; sheet < 4; ++sheet) {
        service->GotoPage(sheet + 1);
        const std::string channel = Channel();
        for (int k = 1; k <= 8; ++k) {
            const bool here = k == pairs[sheet][0] || k == pairs[sheet][1];
            const size_t at = channel.find("bx1 1.0 00 0 " + std::to_string(k * 10) + " ");
            EXPECT_EQ(here, at != std::string::npos) << "sheet " << sheet + 1 << " page " << k << "\n" << channel;
            if (!here || at == std::string::npos) continue;
            // the left page's record follows a geometry record at offset 0
            const size_t mup = channel.rfind("mup 0 [", at);
            ASSERT_NE(std::string::npos, mup);
            EXPECT_EQ(k == pairs[sheet][0], channel.compare(mup, 20, "mup 0 [0.5 0.5 0 0.0") == 0) << channel;
        }
    }
}

}  // namespace

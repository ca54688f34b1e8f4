// The interpreter service over real Ghostscript, with plain PostScript jobs.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/thread.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "ServicePaths.h"
#include "WKIErrorText.h"
#include "ZORPServiceInterface.h"

namespace {

// Records every call-back as a short word, in order.
class Recorder : public WKIObserver {
public:
    void NotifyWKIBusy() override { Add("busy"); }
    void NotifyWKIIdle() override { Add("idle"); }
    void NotifyWKIBitmapReady(wxBitmap* bitmap) override {
        Add("bitmap");
        bitmapArg = bitmap;
    }
    // Only the text of the latest error is kept; the events list tells how many came and when.
    void NotifyWKIError(wxString& text) override {
        Add("error");
        error = text;
    }
    // Ticks are counted apart from the events, so the expected sequences need not say how many a
    // run sends.
    void NotifyWKITick() override { ++ticks; }
    void NotifyMediaSizeChange(int w, int h) override { Add(wxString::Format("media %d %d", w, h).ToStdString()); }

    // Events without ticks, then cleared.
    std::string Take() {
        std::string s;
        for (const auto& e : events)
            s += (s.empty() ? "" : ",") + e;
        // Only the events are cleared. The thread flags in onMain stay, so after a Take the two
        // lists no longer run in parallel until a test clears onMain too.
        events.clear();
        return s;
    }

    std::vector<std::string> events;
    std::vector<bool> onMain;
    int ticks = 0;
    wxString error;
    // Not owned: it is the pointer the service passed along, and it is good only as long as the
    // service keeps that bitmap.
    wxBitmap* bitmapArg = nullptr;

private:
    void Add(const std::string& e) {
        events.push_back(e);
        // The thread has to be asked for here, inside the call-back, since the test reads the list
        // later from its own thread.
        onMain.push_back(wxThread::IsMain());
    }
};

// Signed values let Near subtract two colours without wrapping, and let a sample use -1 as a mark
// for no particular colour.
struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

::testing::AssertionResult Near(Rgb got, Rgb want) {
    // Each channel may be off by 8 on its own: for a wanted 128, the values 120 to 136 pass and
    // 137 fails, however well the other two match.
    if (std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << "," << got.g << "," << got.b << ") expected ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

int NonWhitePixels(const wxImage& image) {
    int n = 0;
    // wxImage keeps three bytes per pixel, row after row without padding, so pixel i starts at 3 *
    // i. One channel below 200 is enough to count: pure red counts through its green and blue, a
    // pale grey of 210 does not.
    const unsigned char* d = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (d[3 * i] < 200 || d[3 * i + 1] < 200 || d[3 * i + 2] < 200)
            ++n;
    return n;
}

const char kThreePages[] =
    "%!PS\n"
    "1 0 0 setrgbcolor clippath fill showpage\n"
    "0 1 0 setrgbcolor clippath fill showpage\n"
    "0 0 1 setrgbcolor clippath fill showpage\n";

// Posted call-backs run when the main thread processes its pending events.
void DeliverPosted() {
    // Several rounds, because handling one posted event may post another; a single pass could
    // leave that one waiting.
    for (int i = 0; i < 5; ++i) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
    }
}

// The same jobs through the service in this process and through the proxy of
// the interpreter host program.
class ServiceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        service.reset(zorptest::MakeService(GetParam()));
        ASSERT_TRUE(service);
        // Registered before the start, so whatever the start reports lands in the recorder and is
        // dropped below; each test then sees only the calls it caused.
        service->RegisterObserver(&rec);
        service->Start();
        rec.Take();
        rec.ticks = 0;
    }
    void TearDown() override {
        // Some tests end the service themselves, so it may be null here. Otherwise the recorder
        // must come off first, as it is declared after the service and destroyed before it.
        if (service)
            service->UnregisterObserver(&rec);
    }
    wxImage Page() { return WKIGetPageImage(service.get()); }
    Rgb Centre() {
        // The image is fetched anew on each call, so the colour is that of the page shown now,
        // also after navigation or another run.
        wxImage im = Page();
        return PixelAt(im, im.GetWidth() / 2, im.GetHeight() / 2);
    }

    std::unique_ptr<ZORPServiceInterface> service;
    Recorder rec;
};

TEST_P(ServiceTest, ThreePagesNavigateWithColoursAndCallbackOrder) {
    EXPECT_EQ(service->RunCode(kThreePages, 1, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    EXPECT_GE(rec.ticks, 1);
    EXPECT_EQ(service->GetPageCount(), 3);
    EXPECT_EQ(service->GetCurrentPage(), 1);
    EXPECT_FALSE(service->IsBusy());
    EXPECT_EQ(service->GetBitmapWidth(), 612);
    EXPECT_EQ(service->GetBitmapHeight(), 792);
    EXPECT_TRUE(Near(Centre(), {255, 0, 0}));

    wxBitmap* bitmap = service->GetBitmap();
    ASSERT_TRUE(bitmap && bitmap->IsOk());
    EXPECT_EQ(bitmap->GetWidth(), 612);
    EXPECT_EQ(rec.bitmapArg, bitmap);  // delivered on the main thread with the bitmap

    struct Step {
        std::function<void()> op;
        int page;
        Rgb colour;
    } steps[] = {
        {[&] { service->NextPage(); }, 2, {0, 255, 0}},
        {[&] { service->GoToLastPage(); }, 3, {0, 0, 255}},
        {[&] { service->NextPage(); }, 3, {0, 0, 255}},  // nothing beyond the last page
        {[&] { service->PreviousPage(); }, 2, {0, 255, 0}},
        {[&] { service->FirstPage(); }, 1, {255, 0, 0}},
        {[&] { service->GotoPage(9); }, 3, {0, 0, 255}},  // beyond the count: the last page
    };
    // The steps build on each other: each starts from the page the one before it left. After
    // GoToLastPage the service is on 3, NextPage stays there, and PreviousPage then leads to 2.
    for (auto& s : steps) {
        s.op();
        EXPECT_EQ(service->GetCurrentPage(), s.page);
        EXPECT_TRUE(Near(Centre(), s.colour)) << "page " << s.page;
    }
    EXPECT_EQ(service->GetPageCount(), 3);
}

TEST_P(ServiceTest, ZoomLandscapeAndGridChangeTheBitmap) {
    // top half red, bottom half blue
    const char job[] = "1 0 0 setrgbcolor 0 396 612 396 rectfill 0 0 1 setrgbcolor 0 0 612 396 rectfill showpage\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    struct {
        double zoom;
        int w, h;
    } sizes[] = {{0.5, 306, 396}, {2.0, 1224, 1584}, {1.0, 612, 792}, {100.0, 2448, 3168}};
    // The page of 612 by 792 points gives one pixel per point at zoom 1. The zoom of 100 comes out
    // as 2448 by 3168, four times the page, so it was cut to the maximum; it stands last so that
    // GetZoom can be compared with GetMaxZoom after the loop.
    for (auto& s : sizes) {
        service->SetZoom(s.zoom);
        EXPECT_EQ(service->GetBitmapWidth(), s.w) << s.zoom;
        EXPECT_EQ(service->GetBitmapHeight(), s.h) << s.zoom;
    }
    EXPECT_DOUBLE_EQ(service->GetZoom(), service->GetMaxZoom());  // clamped
    service->SetZoom(1.0);
    rec.Take();

    service->SetLandscape();
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    EXPECT_FALSE(service->IsUpright());
    EXPECT_EQ(service->GetBitmapWidth(), 792);
    EXPECT_EQ(service->GetBitmapHeight(), 612);
    EXPECT_EQ(service->GetPageWidth(), 612);  // the page keeps its own size
    // turned clockwise: the top of the page is on the right
    wxImage im = Page();
    // After the clockwise turn, page row y lies in column 791 - y. Column 700 is row 91, in the
    // red upper half; column 100 is row 691, in the blue lower half.
    EXPECT_TRUE(Near(PixelAt(im, 700, 306), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(im, 100, 306), {0, 0, 255}));

    service->SetPortrait();
    EXPECT_TRUE(service->IsPortrait());
    EXPECT_EQ(service->GetBitmapWidth(), 612);

    service->ShowGridTopLeft();
    im = Page();
    // Grid lines are expected one inch, 72 pixels at zoom 1, from the chosen corner. The two
    // points lie on the first vertical and the first horizontal line, each well away from the
    // other line.
    EXPECT_TRUE(Near(PixelAt(im, 72, 300), {128, 160, 255}));
    EXPECT_TRUE(Near(PixelAt(im, 300, 72), {128, 160, 255}));
    service->ShowGridBottomLeft();
    im = Page();
    // Counted from the bottom, the first horizontal line lies 72 rows above the last row, 791, so
    // at row 719.
    EXPECT_TRUE(Near(PixelAt(im, 300, 791 - 72), {128, 160, 255}));
    service->HideGrid();
    // The same point that showed the grid line must be red again, which proves that the page under
    // the grid was kept.
    EXPECT_TRUE(Near(PixelAt(Page(), 72, 300), {255, 0, 0}));
}

TEST_P(ServiceTest, UndefinedCommandIsReportedInTheErrorFormat) {
    // The unknown name comes last, so all operands before it are still on the stack when the error
    // is raised. The report lists them from the bottom up, with 100, pushed first, on top of the
    // list.
    EXPECT_EQ(service->RunCode("100 (str ing) [1 2] 3.5 /nm 200 FOOBAR\n", 1, "unk"), -1);
    EXPECT_EQ(rec.Take(), "busy,error,idle");
    wxArrayString lines = wxSplit(rec.error, '\n', '\0');
    // The report ends in a line break, which leaves empty items after the split; they go so that
    // Last() is the closing line. The '\0' passed to wxSplit switches off its escape character, so
    // backslashes in the report stay as they are.
    while (!lines.empty() && lines.Last().empty())
        lines.RemoveAt(lines.size() - 1);
    // Ten lines are compared by index below and EndError follows them, so a shorter report must
    // stop the test here.
    ASSERT_GE(lines.size(), 11u) << rec.error;
    std::vector<std::string> expected = {"BeginError: undefined in FOOBAR",
                                         "CPSIError:",
                                         "OperandStack:",
                                         "- integer - 100",
                                         "L string 7 (str ing)",
                                         "L array 2 [1 2]",
                                         "- real - 3.5",
                                         "- name - /nm",
                                         "- integer - 200",
                                         "DictStack:"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].ToStdString(), expected[i]) << i;
    EXPECT_TRUE(rec.error.Contains("G 1123/")) << rec.error;  // systemdict
    EXPECT_TRUE(rec.error.Contains(" userdict\n"));
    EXPECT_EQ(lines.Last(), "EndError");
    EXPECT_EQ(service->GetPageCount(), 0);

    // a string with a line break stays on its operand line
    EXPECT_EQ(service->RunCode("(two\\nlines) FOOBAR\n", 1, "unk"), -1);
    // The doubled backslash hands PostScript its own \n escape. The string therefore has 3 + 1 + 5
    // = 9 characters, and the report shows the line break as a blank without changing that length.
    EXPECT_TRUE(rec.error.Contains("\nL string 9 (two lines)\nDictStack:\n")) << rec.error;
    rec.Take();

    // a page, then an error: bitmap first, the error after it
    EXPECT_EQ(service->RunCode("0 0 1 setrgbcolor clippath fill showpage\nQQQ\n", 1, "unk"), -1);
    EXPECT_EQ(rec.Take(), "busy,bitmap,error,idle");
    EXPECT_TRUE(rec.error.StartsWith("BeginError: undefined in QQQ\n"));

    // the interpreter carries on
    EXPECT_EQ(service->RunCode(kThreePages, 2, "unk"), 0);
    EXPECT_TRUE(Near(Centre(), {0, 255, 0}));
}

TEST_P(ServiceTest, MissingFileAndRunAwayDefinitionsAreContained) {
    EXPECT_EQ(service->RunFile("/nonexistent/job.ps", 1, "unk"), -1);
    EXPECT_TRUE(rec.error.StartsWith("BeginError: undefinedfilename in")) << rec.error;
    EXPECT_TRUE(rec.error.Contains("(/nonexistent/job.ps)"));

    // a path with blanks, parentheses and a backslash
    zorptest::TempDir dir;
    // In a PostScript string a backslash before a d would simply vanish, and parentheses delimit
    // the string. The run below succeeds only if the path reaches the interpreter with these
    // characters intact.
    zorptest::MakeDirs(dir.Join("a (b) c\\d"));
    std::string odd = dir.Join("a (b) c\\d/job one.ps");
    ASSERT_TRUE(zorptest::WriteFile(odd, kThreePages));
    EXPECT_EQ(service->RunFile(wxString::FromUTF8(odd), 2, "unk"), 0) << rec.error;
    EXPECT_EQ(service->GetPageCount(), 3);

    // a job's definitions do not outlive it
    ASSERT_EQ(service->RunCode("/MYCMD { 1 } def\n", 0, "unk"), 0);
    EXPECT_EQ(service->RunCode("MYCMD pop\n", 0, "unk"), -1);
    EXPECT_TRUE(rec.error.StartsWith("BeginError: undefined in MYCMD"));

    // quit ends the job, not the interpreter
    EXPECT_EQ(service->RunCode("clippath fill showpage quit\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetPageCount(), 1);
    EXPECT_EQ(service->RunCode(kThreePages, 3, "unk"), 0);
    EXPECT_TRUE(Near(Centre(), {0, 0, 255}));

    // the interpreter's own quit ends the instance; the next run gets a new one
    EXPECT_EQ(service->RunCode("clippath fill showpage systemdict /quit get exec\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetPageCount(), 1);
    // Uses ZORP commands rather than plain PostScript, so it also shows that the new instance has
    // the prolog loaded.
    EXPECT_EQ(service->RunCode("{POINT SETUNIT 0 0 10 10 RED DRAWB} FSHOW\n", 1, "unk"), 0) << rec.error;
    EXPECT_EQ(service->GetPageCount(), 1);
}

TEST_P(ServiceTest, JobsWriteOnlyInTheirPrivateTemporaryFolder) {
    // The fixture's service may be starting its host on a thread that reads
    // the environment: it goes before the environment changes.
    service->UnregisterObserver(&rec);
    service.reset();
    // The system's temporary folder, shared with other programs and users.
    zorptest::TempDir shared;
    // Must be set before the service is made: the private folder is expected below this one. The
    // override lives until the end of the test, past the last reset of the service.
    zorptest::EnvOverride tmpdir("TMPDIR", shared.Path());
    service.reset(zorptest::MakeService(GetParam()));
    ASSERT_TRUE(service);
    service->RegisterObserver(&rec);
    service->Start();
    rec.Take();

    const std::string own = std::string(WKIGetTempFolder(service.get()).utf8_str());
    ASSERT_FALSE(own.empty());
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // private folder lies inside the shared one.
    EXPECT_EQ(own.rfind(shared.Path() + "/", 0), 0u) << own;
    struct stat st;
    ASSERT_EQ(stat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask leaves just the permission bits; 0700 lets the owner read, write and enter, and
    // nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string keep = shared.Join("keep.txt"), written = shared.Join("written.txt");
    // Both files are written by the test itself, so the cases that append to, delete or rename
    // them find them there, and a refusal cannot be mistaken for a missing file.
    ASSERT_TRUE(zorptest::WriteFile(keep, "keep"));
    ASSERT_TRUE(zorptest::WriteFile(own + "/mine.txt", "mine"));
    struct Case {
        std::string job;
        const char* error;  // expected error name, or null: the job runs
    };
    // The order matters: new.txt has to be written before it can be renamed, and mine.txt must
    // outlast the refused rename so that a later case can delete it.
    const Case cases[] = {
        {"(" + written + ") (w) file (x) writestring\n", "invalidfileaccess"},
        {"(" + keep + ") (a) file (x) writestring\n", "invalidfileaccess"},
        {"(" + keep + ") deletefile\n", "invalidfileaccess"},
        {"(" + keep + ") (" + own + "/taken.txt) renamefile\n", "invalidfileaccess"},
        {"(" + own + "/mine.txt) (" + written + ") renamefile\n", "invalidfileaccess"},
        {"(%pipe%touch " + written + ") (w) file closefile\n", ""},
        // reading stays allowed anywhere
        {"(" + keep + ") (r) file 4 string readstring pop (keep) ne { stop } if\n", nullptr},
        // the private folder is the job's to use
        {"(" + own + "/new.txt) (w) file dup (new) writestring closefile\n", nullptr},
        {"(" + own + "/new.txt) (" + own + "/renamed.txt) renamefile\n", nullptr},
        {"(" + own + "/mine.txt) deletefile\n", nullptr},
    };
    for (const Case& c : cases) {
        rec.error.clear();
        const int result = service->RunCode(c.job, 1, "unk");
        if (!c.error) {
            EXPECT_EQ(result, 0) << c.job << rec.error;
            continue;
        }
        EXPECT_EQ(result, -1) << c.job;
        EXPECT_TRUE(rec.error.StartsWith(wxString("BeginError: ") + c.error)) << c.job << rec.error;
    }
    // An error report alone does not prove that nothing happened, so the disk is checked as well:
    // the refused jobs left no trace, and the allowed ones did their work.
    EXPECT_EQ(zorptest::ReadFile(keep), "keep");
    EXPECT_FALSE(wxFileName::FileExists(written));
    EXPECT_FALSE(wxFileName::FileExists(own + "/taken.txt"));
    EXPECT_EQ(zorptest::ReadFile(own + "/renamed.txt"), "new");
    EXPECT_FALSE(wxFileName::FileExists(own + "/mine.txt"));

    // A reset gives the new instance a new folder; closing removes it.
    service->Reset();
    EXPECT_FALSE(wxFileName::DirExists(own));
    const std::string next = std::string(WKIGetTempFolder(service.get()).utf8_str());
    EXPECT_TRUE(wxFileName::DirExists(next));
    service->UnregisterObserver(&rec);
    service.reset();
    EXPECT_FALSE(wxFileName::DirExists(next));
}

TEST_P(ServiceTest, MediaSizeChangeFromTheJob) {
    // This run is done under the starting size and its events are dropped, so the media call below
    // can come only from the job's own PageSize.
    ASSERT_EQ(service->RunCode("clippath fill showpage\n", 1, "unk"), 0);
    rec.Take();
    EXPECT_EQ(service->RunCode("<< /PageSize [792 612] >> setpagedevice clippath fill showpage\n", 1, "unk"), 0);
    // The size change is announced before the bitmap, so an observer can adapt its layout before
    // it gets a page of the new size.
    EXPECT_EQ(rec.Take(), "busy,media 792 612,bitmap,idle");
    int w = 0, h = 0;
    service->GetMediaSize(&w, &h);
    EXPECT_EQ(w, 792);
    EXPECT_EQ(h, 612);
    service->GetLastPageDeviceSize(&w, &h);
    EXPECT_EQ(w, 792);
    EXPECT_EQ(h, 612);
    EXPECT_EQ(service->GetBitmapWidth(), 792);
    // The size is written as the job set it, width 792 first, while the name is still Letter: the
    // name does not depend on which way the sheet is turned.
    EXPECT_EQ(service->GetMediaSpec(), "792 x 612 pt|Letter");

    // the preview's media: A4 for the following runs
    service->SetMediaSize(595, 842);
    service->GetMediaSize(&w, &h);
    EXPECT_EQ(w, 792);  // the job sets its own size
    // This job sets no PageSize, so it takes the 595 by 842 set before; the 792 by 612 of the
    // earlier job does not carry over.
    service->RunCode("clippath fill showpage\n", 1, "unk");
    service->GetMediaSize(&w, &h);
    EXPECT_EQ(w, 595);
    EXPECT_EQ(h, 842);
    service->SetMediaSize(1, 1);  // shutdown idiom: no run, no change
    EXPECT_EQ(service->GetBitmapHeight(), 842);
}

TEST_P(ServiceTest, BackChannelIsSplitPerPage) {
    const char job[] =
        "(frm /abs/a.frm\\n) print\n"
        "(pgx 612\\n) print (mup 0 [1 1 0 0 612 0 792]\\n) print\n"
        "(a:1,0)~RT (mvt\\n) print (a:2,0)~RT (pie 1.0 00 0 10 20 30 40 -1 0\\n) print showpage\n"
        "(fwv b.seg\\n) print\n"
        "(pgx 612\\n) print (b:5,9)~RT (bx1 1.0 00 0 1 2 3 4\\n) print showpage\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    // The frm and fwv lines belong to the whole job and show up on both pages: frm before this
    // page's own lines, fwv, printed only after its showpage, behind them. The pgx, pgy, mup and
    // CRT lines after the pie record are not printed by the job; they are added as the page ends
    // and repeat its last marker.
    EXPECT_EQ(service->GetBackChannel(),
              "frm /abs/a.frm\npgx 612\nmup 0 [1 1 0 0 612 0 792]\nCRT a:1,0\nmvt\nCRT a:2,0\n"
              "pie 1.0 00 0 10 20 30 40 -1 0\npgx 612\npgy 792\nmup 0 [1 1 0 0 612 0 792]\nCRT a:2,0\nfwv b.seg\n");
    // The position is that of the whole job, not of the page on view: page 1 is shown, but the
    // last marker came on page 2.
    EXPECT_EQ(service->GetLastSourcePosition(), "b:5,9");
    service->NextPage();
    EXPECT_EQ(service->GetBackChannel(), "frm /abs/a.frm\nfwv b.seg\npgx 612\nCRT b:5,9\nbx1 1.0 00 0 1 2 3 4\n"
                                         "pgx 612\npgy 792\nmup 0 [1 1 0 0 612 0 792]\nCRT b:5,9\n");

    // page 0: job-level lines only, no page shown
    rec.Take();
    ASSERT_EQ(service->RunCode(job, 0, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,idle");
    EXPECT_EQ(service->GetBackChannel(), "frm /abs/a.frm\nfwv b.seg\n");
    // The pages are still counted, although none was asked for and no bitmap was sent.
    EXPECT_EQ(service->GetPageCount(), 2);

    // the marker reached before a failure
    EXPECT_EQ(service->RunCode("(job.zrp:10,20)~RT 10 20 NOSUCH\n", 1, "unk"), -1);
    EXPECT_EQ(service->GetLastSourcePosition(), "job.zrp:10,20");
    EXPECT_TRUE(rec.error.Contains("BeginError: undefined in NOSUCH"));
}

// ZORP commands write the page geometry and their element records.
TEST_P(ServiceTest, ZorpCommandsWriteElementRecords) {
    const char job[] =
        "{POINT SETUNIT PORT ORITL (r:1,2)~RT 10 20 MOVETO (r:3,4)~RT 0 0 50 20 BLACK DRAWB\n"
        "(r:5,6)~RT (a b\\(c\\)) SHL} FSHOW\n"
        "{INCH SETUNIT ORIBL 1 1 MOVETO (r:7,8)~RT (x) SHC} FSHOW\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0) << rec.error;
    // The blank in the text is written as \040, so a reader can split a record at its blanks. The
    // numbers 10 7.1 30.6641 16.488 are left, top, width and height in points: with y running
    // down, the box reaches from 7.1 to 23.588 and so spans the baseline that MOVETO set at 20.
    EXPECT_EQ(service->GetBackChannel(),
              "CRT r:1,2\npgx 612\npgy 792\nmup 0 [1 1 0 0 612 0 792]\nCRT r:1,2\nmvt\nCRT r:3,4\n"
              "bx1 1.0 11 0 0 0 50 20 -1 0\nCRT r:5,6\nSHL 1.0 11 0 10 7.1 30.6641 16.488 (a\\040b\\(c\\)) -1 0\n");
    service->NextPage();
    wxString second = service->GetBackChannel();
    // The second page opens with the marker r:5,6, the last one of the page before, until r:7,8
    // replaces it. The record's first number is now 72.0, the points in an inch, where the page
    // set in points had 1.0.
    EXPECT_TRUE(second.Contains("\nmup 0 [1 1 0 0 612 0 792]\nCRT r:5,6\nmvt\nCRT r:7,8\nSHC 72.0 00 0 ")) << second;
    EXPECT_EQ(service->GetLastSourcePosition(), "r:7,8");
}

// Observers may start a run when a run has ended; one started from a tick,
// inside the run, is dropped instead of waiting for itself.
TEST_P(ServiceTest, RunsStartedFromCallbacks) {
    struct Reentrant : WKIObserver {
        ZORPServiceInterface* service = nullptr;
        // The value 1 stands for not tried yet, as the runs here return 0 or -1; so only the first
        // tick tries to start a run.
        int tickResult = 1, idleRuns = 0;
        void NotifyWKITick() override {
            if (tickResult == 1)
                tickResult = service->RunCode("showpage\n", 1, "unk");
        }
        void NotifyWKIIdle() override {
            // The counter goes up before the nested run starts. The idle call of that run
            // therefore finds 1 and starts nothing; otherwise each run would start another without
            // end.
            if (idleRuns++ == 0)
                service->RunCode(kThreePages, 2, "unk");
        }
    } observer;
    observer.service = service.get();
    service->RegisterObserver(&observer);
    ASSERT_EQ(service->RunCode("clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(observer.tickResult, -1);
    // One idle for the outer run and one for the run started inside it. The checks below find the
    // nested run's three pages and its page 2, so its result stands after the outer RunCode
    // returns.
    EXPECT_EQ(observer.idleRuns, 2);
    EXPECT_EQ(service->GetPageCount(), 3);
    EXPECT_EQ(service->GetCurrentPage(), 2);
    service->UnregisterObserver(&observer);
}

TEST_P(ServiceTest, JobWithoutShowpageHasNoPage) {
    EXPECT_EQ(service->RunCode("0 0 moveto 100 100 lineto stroke\n", 1, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,idle");
    EXPECT_EQ(service->GetPageCount(), 0);
    EXPECT_EQ(service->GetCurrentPage(), 0);
    // A run may succeed and still leave no bitmap, so callers must check for null and not rely on
    // the return value of 0.
    EXPECT_EQ(service->GetBitmap(), nullptr);
    EXPECT_EQ(service->GetBitmapWidth(), 0);
}

TEST_P(ServiceTest, WorkerThreadCallbacksReachTheMainThread) {
    ASSERT_EQ(service->RunCode(kThreePages, 1, "unk"), 0);
    rec.Take();
    // Take leaves the thread flags of the first run in place; they are cleared here so that the
    // loop below judges only the posted calls.
    rec.onMain.clear();
    std::thread worker([&] { service->NextPage(); });
    worker.join();
    // After the join the page has already changed, although no call-back has arrived: the work is
    // done on the calling thread, and only the notifications wait for the main thread.
    EXPECT_EQ(service->GetCurrentPage(), 2);
    EXPECT_TRUE(rec.events.empty());  // posted, not yet delivered
    DeliverPosted();
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    for (bool main : rec.onMain)
        EXPECT_TRUE(main);
    ASSERT_TRUE(rec.bitmapArg);
    EXPECT_EQ(rec.bitmapArg->GetWidth(), 612);

    // an observer unregistered before delivery hears nothing
    std::thread worker2([&] { service->PreviousPage(); });
    worker2.join();
    // The calls are already queued at this point, so being registered when they were posted is not
    // enough: delivery must look again.
    service->UnregisterObserver(&rec);
    DeliverPosted();
    EXPECT_EQ(rec.Take(), "");
    service->RegisterObserver(&rec);

    // nor once the service is gone
    std::thread worker3([&] { service->NextPage(); });
    worker3.join();
    // The queued calls outlive the service they came from. Delivering them must touch neither the
    // deleted service nor the recorder, which is still registered at this moment.
    service.reset();
    DeliverPosted();
    EXPECT_EQ(rec.Take(), "");
}

TEST_P(ServiceTest, RenderParametersSizeTheBitmap) {
    service->SetRenderParameters("mswindll", 1.0, 72, 80, 40);
    ASSERT_EQ(service->RunCode("0 0 1 setrgbcolor clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetBitmapWidth(), 80);
    EXPECT_EQ(service->GetBitmapHeight(), 40);
    int w, h;
    service->GetLastPageDeviceSize(&w, &h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 40);

    // The scale applies to both sides: 612 * 0.5 = 306 and 792 * 0.5 = 396.
    service->SetRenderParameters("mswindll", 0.5, 72, 612, 792);
    ASSERT_EQ(service->RunCode("clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetBitmapWidth(), 306);
    EXPECT_EQ(service->GetBitmapHeight(), 396);
    service->SetRenderParameters("mswindll", 0.0, 72, 100, 50);  // scale below 0.001: 1.0
    ASSERT_EQ(service->RunCode("clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetBitmapWidth(), 100);
}

TEST_P(ServiceTest, FileDeviceWritesTheOutputFile) {
    zorptest::TempDir dir;
    wxString out = dir.Join("out.tif");
    service->SetRenderParameters("tiffg4", 1.0, 72, 200, 100);
    service->SetOutputFile(out);
    EXPECT_EQ(service->RunCode("0 0 moveto 100 50 lineto stroke showpage\n", 1, "unk"), 0);
    // A device that writes a file reports the same sequence as the screen device, bitmap call
    // included.
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    std::string bytes = zorptest::ReadFile(out.ToStdString());
    ASSERT_GT(bytes.size(), 8u);
    // A TIFF file starts with its byte-order mark, II for little-endian or MM for big-endian; both
    // are accepted.
    EXPECT_TRUE(bytes.compare(0, 2, "II") == 0 || bytes.compare(0, 2, "MM") == 0);
    // back to the screen device
    service->SetRenderParameters("mswindll", 1.0, 72, 80, 40);
    ASSERT_EQ(service->RunCode("clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetBitmapWidth(), 80);
}

// The PDF device opens its file as it is selected: the job still renders,
// with its marks, into the output file.
TEST_P(ServiceTest, PdfDeviceWritesThePdf) {
    zorptest::TempDir dir;
    const wxString out = dir.Join("out.pdf");
    service->SetRenderParameters("pdfwrite", 1.0, 72, 200, 100);
    service->SetOutputFile(out);
    // (the run-time's page hooks are those of the file device too)
    ASSERT_EQ(service->RunCode("%!\nQMF\n(Summary) BOOKMARK 0 0 moveto 100 50 lineto stroke showpage\n"
                               "0 0 moveto 50 50 lineto stroke currentpagedevice dup /BeginPage known { dup /BeginPage get "
                               "/WKIbeginpage load eq } { false } ifelse "
                               "(HOOK ) print =only /EndPage get /WKIendpage load eq ( ) print =only (\n) print showpage\n",
                               1, "unk"),
              0) << rec.error;
    // The job compares the page device's BeginPage and EndPage with the run-time's own procedures.
    // In PostScript, eq on two procedures holds only when they are the same object, so an
    // equal-looking copy would print false.
    EXPECT_NE(wxNOT_FOUND, service->GetBackChannel().Find("HOOK true true\n")) << service->GetBackChannel();
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    const std::string bytes = zorptest::ReadFile(out.ToStdString());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(0u, bytes.compare(0, 5, "%PDF-"));
    // Title and page count are looked for as plain bytes, so this holds only while the device
    // writes these objects uncompressed.
    EXPECT_NE(std::string::npos, bytes.find("/Title(Summary)")) << "no outline entry";
    EXPECT_NE(std::string::npos, bytes.find("/Count 2")) << "two pages";
    // the screen device afterwards
    service->SetRenderParameters("mswindll", 1.0, 72, 80, 40);
    ASSERT_EQ(service->RunCode("clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetBitmapWidth(), 80);
}

// The samples of the resource keys render through the run-time prolog.
TEST_P(ServiceTest, KeySamplesRenderThroughTheProlog) {
    struct Sample {
        const char* name;
        int w, h;
        const char* program;
        Rgb colour;  // a colour that must appear, or -1 for any dark pixel
    } samples[] = {
        {"font short form", 30, 20,
         "{POINT SETUNIT ILAND ORITL \n /NHE 10 SETFONT 5 15 MOVETO (AB) SHL\n} FSHOW\n", {-1, -1, -1}},
        {"font with colour and underline", 120, 40,
         "{POINT SETUNIT ILAND ORITL \n/_IDEBAT [ RED .06 0 2 0 0 0 2 -.20 1 0 0 0 ] SETBAT /_IDEBAT SETTXB\n"
         "RED SETTXC\n [ /NTR (Times-Roman) ] null SETENCODING  /NTR 20 SETFONT 10 30 MOVETO (Hello) SHL\n"
         "null SETTXB\n} FSHOW\n",
         {255, 0, 0}},
        {"font long form", 100, 50,
         "{POINT SETUNIT ILAND ORITL \nBLUE SETTXC\n /NHEB 24 SETFONT 50 31 MOVETO (IHI) SHC\n} FSHOW\n",
         {0, 0, 255}},
        {"gradient colour", 40, 40,
         "{DOT3 SETUNIT PORT ORITL \n/Fade [/RED /BLUE [0 .5 1] 595 1 /V] SETCOL\n0 0 167 167 Fade DRAWB\n} FSHOW\n",
         {-1, -1, -1}},
        {"separation colour", 40, 40,
         "{DOT3 SETUNIT PORT ORITL \n/Spot [1 .5 /SCS_CY] SETCOL\n0 0 167 167 Spot DRAWB\n} FSHOW\n", {-1, -1, -1}},
        {"graphic key", 72, 72,
         "{DOT3 SETUNIT PORT ORITL \n/Sky [.2 .4 .6] SETCOL\n/G1 2 BLACK 0 Sky SETGEP\n2 2 296 296 G1 DRAWB\n} FSHOW\n",
         {51, 102, 153}},
    };
    for (const Sample& s : samples) {
        // Each sample sets its own page size first, so nothing of the size before it carries over
        // to the next image.
        service->SetRenderParameters("mswindll", 1.0, 72, s.w, s.h);
        rec.Take();
        ASSERT_EQ(service->RunCode(s.program, 1, "unk"), 0) << s.name << "\n" << rec.error;
        std::string events = rec.Take();
        // A program may change the page size and so add a media call; the leading comma in the
        // search means it has to come after another event, not first.
        EXPECT_TRUE(events == "busy,bitmap,idle" || events.find(",media ") != std::string::npos) << s.name;
        wxImage im = Page();
        ASSERT_EQ(im.GetWidth(), s.w) << s.name;
        EXPECT_GT(NonWhitePixels(im), 10) << s.name;
        // A negative red marks samples whose exact colour is not checked; for them the count of
        // non-white pixels is enough. The graphic key expects its fill: .2 .4 .6 times 255 is 51,
        // 102, 153.
        if (s.colour.r >= 0) {
            bool found = false;
            for (int y = 0; y < im.GetHeight() && !found; ++y)
                for (int x = 0; x < im.GetWidth() && !found; ++x)
                    found = Near(PixelAt(im, x, y), s.colour);
            EXPECT_TRUE(found) << s.name;
        }
    }
    // the text sits where MOVETO put its baseline, measured from the top
    service->SetRenderParameters("mswindll", 1.0, 72, 200, 100);
    ASSERT_EQ(service->RunCode("{POINT SETUNIT ILAND ORITL\n0 0 50 20 BLACK DRAWB} FSHOW\n", 1, "unk"), 0);
    wxImage im = Page();
    // The box covers 50 by 20 points from the top left corner, so row 10 is inside and row 90 is
    // not. If y ran up from the bottom, the box would lie in rows 80 to 99 and both checks would
    // fail.
    EXPECT_TRUE(Near(PixelAt(im, 25, 10), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(im, 25, 90), {255, 255, 255}));
    // an undefined ZORP command raises the ordinary error
    EXPECT_EQ(service->RunCode("{POINT SETUNIT 0 0 MOVETO 5 NOSUCHCMD} FSHOW\n", 1, "unk"), -1);
    EXPECT_TRUE(rec.error.StartsWith("BeginError: undefined in NOSUCHCMD"));
}

// The IDE's placeholder drivers for runs without a page draw a page.
TEST_P(ServiceTest, PlaceholderPageDriversRender) {
    const char message[] =
        "%!\n{\nINCH SETUNIT\nORITL\nPORT\n0 0 MOVETO\n0 0 36 36 MED DRAWB\n/NCR 18 SETFONT\nPOINT SETUNIT\n"
        "PORT\n20 20 MOVETO\n25 SETLSP(Executing the file:) SHL\n('/home/u/job.zrp') SHL\n"
        "(did not generate a page image.) SHL\nILAND\n20 20 MOVETO\n25 SETLSP(Executing the file:) SHL\n"
        "('/home/u/job.zrp') SHL\n(did not generate a page image.) SHL\n} FSHOW\n";
    // The doubled percent signs are sent just as they stand. PostScript takes everything after the
    // first % as a comment, so the line has no effect.
    const char blank[] = "%%!\n{\nINCH SETUNIT\nORITL\nPORT\n0 0 MOVETO\n0 0 36 36 MED DRAWB\n} FSHOW\n";
    const char empty[] =
        "%%!\nQMF\n{\nINCH SETUNIT\nORITL\nPORT\n0 0 MOVETO\n0 0 36 36 MED DRAWB\n20 20 MOVETO ( ) SHL\n"
        "} FSHOW\n%%%%EOF\n";
    ASSERT_EQ(service->RunCode(message, 1, "unk"), 0) << rec.error;
    EXPECT_EQ(service->GetPageCount(), 1);
    wxImage im = Page();
    // upright text near the top left, turned text up the left edge
    int top = 0, left = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            top += im.GetRed(x, y) < 128;
    for (int y = 392; y < 792; ++y)
        for (int x = 0; x < 100; ++x)
            left += im.GetRed(x, y) < 128;
    // The job sets the same text twice, once under PORT and once under ILAND. Each strip must have
    // dark pixels of its own, so losing either copy fails the test.
    EXPECT_GT(top, 50);
    EXPECT_GT(left, 50);
    for (const char* job : {blank, empty}) {
        ASSERT_EQ(service->RunCode(job, 1, "unk"), 0) << job << rec.error;
        EXPECT_EQ(service->GetPageCount(), 1);
        // The box is 36 inches wide and high, 2592 points, so it covers the whole page; the page
        // must still count as one and show no pixel with a channel below 200.
        EXPECT_EQ(NonWhitePixels(Page()), 0) << job;
    }
}

TEST(ServiceLimitTest, BackChannelAndMessagesAreCutAtTheirLimitsOnce) {
    zorptest::TempDir dir;
    // The settings live in a file in the test's own folder and no global file is read, so the
    // limits below do not depend on the user's configuration.
    wxFileConfig config("test", "", dir.Join("cfg.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    config.Write("backchannel_page_limit_megs", 1L);
    config.Write("backchannel_job_limit_megs", 2L);
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), false, false));
    Recorder rec;
    service->RegisterObserver(&rec);
    service->Start();
    auto cutReports = [&] {
        int n = 0;
        // Moving on by one character after each match keeps the search from finding the same place
        // again. The checks want exactly 1: a single report for the whole run, not one for each
        // dropped record.
        for (size_t at = 0; (at = rec.error.find("the rest was dropped", at)) != wxString::npos; ++at)
            ++n;
        return n;
    };

    // Page 1 prints 2 MB: cut at whole records; page 2 keeps its own records.
    const std::string pages =
        "0 1 200000 { pop (mvt 1 2 3\n) print } for (CRT a:1,0\n) print showpage\n"
        "(CRT b:2,0\n) print showpage\n";
    // The loop prints 200001 records of 10 bytes, 2,000,010 bytes: over the page limit of
    // 1,048,576 but under the job limit of 2,097,152. So only page 1 is cut, and page 2 still has
    // room. The run returns -1 although both pages are drawn.
    EXPECT_EQ(service->RunCode(pages, 1, "unk"), -1);
    EXPECT_TRUE(rec.error.Contains("BeginError: limitcheck in --backchannel--")) << rec.error;
    EXPECT_EQ(cutReports(), 1);
    EXPECT_EQ(service->GetPageCount(), 2);
    const wxString first = service->GetBackChannel();
    EXPECT_GT(first.length(), 900000u);
    EXPECT_LE(first.length(), 1u << 20);
    // The last line break is taken off first, as it would otherwise yield an empty item. Every
    // line left must be a complete record; one cut in the middle would be counted as odd.
    wxArrayString lines = wxSplit(first.BeforeLast('\n'), '\n', '\0');
    size_t odd = 0;
    for (const wxString& l : lines)
        odd += l != "mvt 1 2 3";
    EXPECT_EQ(odd, 0u);
    service->GotoPage(2);
    EXPECT_EQ(service->GetBackChannel(), "CRT b:2,0\npgx 612\npgy 792\nmup 0 [1 1 0 0 612 0 792]\n");

    // Five pages of 0.8 MB each: the job's limit ends what is kept, the page
    // count still comes through.
    const std::string job =
        "1 1 5 { pop 0 1 80000 { pop (mvt 1 2 3\n) print } for showpage } for\n";
    // Each page prints 80001 records of 10 bytes, 800,010 bytes, which stays below the page limit.
    // The third page brings the sum to 2,400,030 and passes the job limit, yet pages 4 and 5 must
    // still be drawn and counted.
    EXPECT_EQ(service->RunCode(job, 5, "unk"), -1);
    EXPECT_EQ(cutReports(), 1);
    EXPECT_EQ(service->GetPageCount(), 5);
    EXPECT_EQ(service->GetCurrentPage(), 5);

    // A flood of messages still leaves the job's error report at its end.
    const std::string flood =
        "(%stderr) (w) file /e exch def 0 1 500000 { pop e (noise noise\n) writestring } for NOPE\n";
    // The loop writes 500001 lines of 12 bytes, about 6 MB, to the error output before the unknown
    // name fails. The report comes after all of it, so cutting must drop messages and still keep
    // room for the end.
    EXPECT_EQ(service->RunCode(flood, 1, "unk"), -1);
    EXPECT_TRUE(rec.error.Contains("BeginError: undefined in NOPE")) << rec.error.Left(2000);
    EXPECT_EQ(cutReports(), 1);
    EXPECT_LT(rec.error.length(), 3u << 20);
    service->UnregisterObserver(&rec);
}

TEST(ServiceStartTest, StartFileAndRenderServiceErrorFile) {
    zorptest::TempDir dir;
    std::string start = dir.Join("site.ps");
    ASSERT_TRUE(zorptest::WriteFile(start, "/SITECMD { 0 0 1 setrgbcolor clippath fill showpage } def\n"));
    // The error file checked further down goes into this folder, so it is made before the service
    // starts.
    zorptest::MakeDirs(dir.Join("vs/temp"));
    wxFileConfig config("test", "", dir.Join("cfg.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    config.Write("vsdir", wxString(dir.Join("vs")));

    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, start, true, false));
    Recorder rec;
    service->RegisterObserver(&rec);
    service->Start();
    // The start counts as one run without a page: busy and idle, but no bitmap.
    EXPECT_EQ(rec.Take(), "busy,idle");
    // Unlike the definitions a job makes, those of the start file stay for the runs that follow.
    EXPECT_EQ(service->RunCode("SITECMD\n", 1, "unk"), 0);
    EXPECT_EQ(service->GetPageCount(), 1);

    std::string errFile = dir.Join("vs/temp/_rsverr.txt");
    EXPECT_EQ(service->RunCode("NOPE\n", 1, "unk"), -1);
    EXPECT_NE(zorptest::ReadFile(errFile).find("BeginError: undefined in NOPE"), std::string::npos);
    // the definitions of the start file survive a reset
    service->Reset();
    EXPECT_EQ(service->RunCode("SITECMD\n", 1, "unk"), 0);
    EXPECT_FALSE(wxFileName::FileExists(errFile));  // removed before each run

    EXPECT_TRUE(service->GetVersionString().StartsWith("zorpwki 10."));
    EXPECT_EQ(service->GetJobHeader(), "%!\nQMF\n");
    service->UnregisterObserver(&rec);
}

// A font imported into the runtime's "fonts" folder is found by its name:
// a copy of an installed font under a name of its own is the font itself,
// not the interpreter's substitute for an unknown name.
TEST(ServiceStartTest, FontsInTheRuntimeFontsFolderAreFoundByName) {
    const std::string installed = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Italic.t1";
    std::string font = zorptest::ReadFile(installed);
    if (font.empty()) GTEST_SKIP() << "no " << installed;
    // In a Type 1 font the part after eexec is encrypted, so only the clear text before it may be
    // edited.
    const size_t clear = font.find("eexec");
    ASSERT_NE(clear, std::string::npos);
    // Both names have 18 characters, so the replacement shifts nothing and the eexec position
    // found above stays right. When no match is left, find returns npos, which is larger than that
    // position and ends the loop.
    for (size_t at = font.find("NimbusRoman-Italic"); at < clear; at = font.find("NimbusRoman-Italic", at))
        font.replace(at, 18, "ZorpImportedItalic");
    zorptest::TempDir dir;
    zorptest::MakeDirs(dir.Join("vs/temp"));
    zorptest::MakeDirs(dir.Join("vs/fonts"));
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("vs/fonts/ZorpImportedItalic"), font));
    wxFileConfig config("test", "", dir.Join("cfg.ini"), "", wxCONFIG_USE_LOCAL_FILE);
    config.Write("vsdir", wxString(dir.Join("vs")));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), true, false));
    service->Start();
    ASSERT_EQ(service->RunCode("/ZorpImportedItalic findfont /FontInfo get /FullName get print (\\n) print\n", 0,
                               "unk"),
              0);
    // The full name is written with blanks, so the replacement above did not touch it. It shows
    // that the copied font itself was loaded and not a substitute with another full name.
    EXPECT_EQ(service->GetBackChannel(), "Nimbus Roman Italic\n");
}

// An ended interpreter leaves its private folder and keeps what the getters
// say; the next run starts a new one, start file included, and draws the same.
TEST(ServiceStartTest, EndedInterpreterStartsAgainWithTheNextRun) {
    zorptest::TempDir dir;
    const std::string start = dir.Join("site.ps");
    ASSERT_TRUE(zorptest::WriteFile(start, "/SITECMD { 1 0 0 setrgbcolor 0 0 20 20 rectfill showpage } def\n"));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, start, true, false));
    service->EndInterpreter();  // none started: nothing to end
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 40, 30);
    ASSERT_EQ(service->RunCode("SITECMD\n", 1, "unk"), 0);
    const wxImage first = WKIGetPageImage(service.get());
    ASSERT_TRUE(first.IsOk());
    // The same object is asked for its folder before and after the interpreter ends, so the
    // pointer must stay good: EndInterpreter ends the interpreter, not the service.
    auto* wki = dynamic_cast<WKIService*>(service.get());
    ASSERT_NE(wki, nullptr);
    const wxString folder = wki->GetTempFolder();
    ASSERT_TRUE(wxDirExists(folder));

    service->EndInterpreter();
    EXPECT_FALSE(wxDirExists(folder));
    int w = 0, h = 0;
    service->GetLastPageDeviceSize(&w, &h);
    // With no interpreter running, the size and the page count must come from what the service
    // itself kept of the last run.
    EXPECT_EQ(wxSize(w, h), wxSize(40, 30));
    EXPECT_EQ(service->GetPageCount(), 1);

    ASSERT_EQ(service->RunCode("SITECMD\n", 1, "unk"), 0);
    const wxImage again = WKIGetPageImage(service.get());
    ASSERT_EQ(again.GetSize(), first.GetSize());
    // The sizes are asserted equal first, since memcmp reads the same number of bytes from both
    // images: 40 * 30 * 3 = 3600.
    EXPECT_EQ(0, memcmp(again.GetData(), first.GetData(), size_t(first.GetWidth()) * first.GetHeight() * 3));
    // SITECMD worked again, so the start file was run, and the new folder name shows that this was
    // a new instance.
    EXPECT_NE(wki->GetTempFolder(), folder);
}

// The interpreter collects its garbage every megabyte; a job that makes
// megabytes of it draws the same page as under the default threshold.
TEST(ServiceStartTest, GarbageIsCollectedEveryMegabyteAndPagesStayTheSame) {
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), true, false));
    service->Start();
    service->SetRenderParameters("mswindll", 1.0, 72, 200, 100);
    ASSERT_EQ(service->RunCode("(threshold ) print currentuserparams /VMThreshold get == flush\n", 0, "unk"), 0);
    EXPECT_NE(service->GetBackChannel().Find("threshold 1000000"), wxNOT_FOUND) << service->GetBackChannel();

    // The inner loop creates and drops 2001 strings of 200 bytes for each of 41 letters pairs,
    // about 16.4 MB in all. That passes a threshold of one million bytes many times while the page
    // is still being drawn.
    const std::string job =
        "/Helvetica 24 selectfont 0 1 40 { dup 5 mul 10 moveto 0 1 2000 { pop 200 string pop } for "
        "dup 6 mod 6 div 0.5 0.2 setrgbcolor (Wg) show pop } for "
        "0 0 1 setrgbcolor 20 40 150 30 rectfill showpage\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    const wxImage collected = WKIGetPageImage(service.get());
    // The same job follows the changed threshold in one run, so the two pages differ only in how
    // often memory is collected.
    ASSERT_EQ(service->RunCode("<< /VMThreshold 8000000 >> setuserparams " + job, 1, "unk"), 0);
    const wxImage rarely = WKIGetPageImage(service.get());
    ASSERT_TRUE(collected.IsOk());
    ASSERT_EQ(collected.GetSize(), rarely.GetSize());
    EXPECT_EQ(0, memcmp(collected.GetData(), rarely.GetData(),
                        size_t(collected.GetWidth()) * collected.GetHeight() * 3));
    // Two blank pages would also be equal, so the page must be shown to have something on it.
    EXPECT_GT(NonWhitePixels(collected), 1000);
}

}  // namespace

// A job that writes megabytes and then fails hands over its error report and
// only its last lines, with a note of how much was left out.
TEST_P(ServiceTest, AFailingJobHandsOverOnlyItsLastLines) {
    const std::string suffix = " of the lines written before the job fails";
    const int count = 150000;
    size_t total = std::string("the last line\n").size();
    for (int i = 1; i <= count; ++i) total += std::to_string(i).size() + suffix.size() + 1;
    const std::string job = "1 1 " + std::to_string(count) + " { 20 string cvs print (" + suffix +
                            "\\n) print } for\n(the last line\\n) print NOSUCH\n";
    EXPECT_EQ(service->RunCode(job, 1, "unk"), -1);
    // One byte is taken for each character, so the positions and sizes below count bytes, as the
    // total does.
    const std::string error(rec.error.To8BitData().data(), rec.error.length());
    EXPECT_LT(error.size(), WKIErrorJobLinesBytes + WKIErrorReportBytes);
    const size_t report = error.find("BeginError: undefined in NOSUCH\n");
    ASSERT_NE(std::string::npos, report) << error.substr(0, 200);
    // Searching backwards from the report's start finds the last job lines only if they stand
    // before it, in their order and unbroken.
    EXPECT_NE(std::string::npos, error.rfind(std::to_string(count) + suffix + "\nthe last line\n", report));
    ASSERT_EQ(0u, error.rfind("[... ", 0)) << error.substr(0, 200);
    const size_t noteEnd = error.find("]\n") + 2;
    // What lies between the note and the report is the part that was kept, so the total less that
    // part is what the note must name. Had 1,000,000 bytes been kept, it would have to say
    // 6,238,909.
    EXPECT_EQ(WKIOmittedNote(total - (report - noteEnd)), error.substr(0, noteEnd));
}

// A job reads data files anywhere, but neither the system's process and
// device views nor the home folder's dot-entries (a job the user keeps in
// one reads its own folder).
TEST_P(ServiceTest, JobsReadNeitherSystemViewsNorTheHomeFoldersDotEntries) {
    zorptest::IsolatedHome isolated;
    const std::string home = isolated.Root().Join("home");
    zorptest::TempDir elsewhere;
    for (const char* file : {"/.secret/key", "/.token", "/data/file.txt", "/.jobs/data.txt"}) {
        // Everything up to the last slash is the folder: /.secret for /.secret/key, and the home
        // folder itself for /.token.
        ASSERT_TRUE(zorptest::MakeDirs(home + std::string(file).substr(0, std::string(file).rfind('/'))));
        ASSERT_TRUE(zorptest::WriteFile(home + file, "text"));
    }
    ASSERT_TRUE(zorptest::WriteFile(elsewhere.Join("file.txt"), "text"));
    service->UnregisterObserver(&rec);
    // The fixture's service started before the home folder was replaced, so a new one is made that
    // starts under the isolated home.
    service.reset(zorptest::MakeService(GetParam()));
    ASSERT_TRUE(service);
    service->RegisterObserver(&rec);
    service->Start();
    // Made after the start.
    ASSERT_TRUE(zorptest::MakeDirs(home + "/later"));
    // This file must be readable too, so the permission cannot rest on a list of the home folder's
    // entries taken at the start.
    ASSERT_TRUE(zorptest::WriteFile(home + "/later/file.txt", "text"));
    struct Case {
        std::string path;
        bool readable;
    } cases[] = {
        {home + "/data/file.txt", true},
        {home + "/later/file.txt", true},
        {elsewhere.Join("file.txt"), true},
        {home + "/.secret/key", false},
        {home + "/.token", false},
        {home + "/data/../.secret/key", false},
        {home + "/data//../.token", false},
        {"/proc/self/environ", false},
        {"/tmp/../proc/self/environ", false},
        {"/sys/devices/system/cpu/online", false},
        {"/dev/zero", false},
    };
    // Several paths reach a closed place by a detour: /data/../.secret/key is the same file as
    // /.secret/key. They must be judged by where they lead, not by how they are spelled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        rec.error.clear();
        const int result = service->RunCode("(" + c.path + ") (r) file 4 string readstring pop pop\n", 1, "unk");
        if (c.readable) {
            EXPECT_EQ(0, result) << rec.error;
        } else {
            EXPECT_EQ(-1, result);
            // The error name matters: a missing file would give undefinedfilename, while
            // invalidfileaccess shows that the path was refused.
            EXPECT_TRUE(rec.error.StartsWith("BeginError: invalidfileaccess")) << rec.error;
        }
    }
    // A job kept in a dot-entry reads what lies beside it.
    ASSERT_TRUE(zorptest::WriteFile(home + "/.jobs/job.ps",
                                    "(" + home + "/.jobs/data.txt) (r) file 4 string readstring pop pop\n"));
    // Run as a file, since only then does the job have a folder of its own; the data file it reads
    // lies in that same dot-entry.
    EXPECT_EQ(0, service->RunFile(wxString::FromUTF8(home + "/.jobs/job.ps"), 1, "unk")) << rec.error;
}

// Each TEST_P runs twice, with false in this process and with true through the host program, and
// the name ends in InProcess or Host accordingly. The plain TEST cases run once.
INSTANTIATE_TEST_SUITE_P(BothPaths, ServiceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Host" : "InProcess"; });

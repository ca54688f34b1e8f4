// The sample job on screen: in-process with a screenshot of the main window,
// and the real zorpide program started as `make run` starts it.
#include "AppFixture.h"
#include "ErrorPanel.h"
#include "FillPanel.h"
#include "PreviewTestUtil.h"
#include "ResourceNotebook.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"
#include "ZORPTextCtrl.h"

#include <wx/filename.h>
#include <wx/laywin.h>
#include <wx/utils.h>

#include <csignal>
#include <map>

#ifdef ZORP_TEST_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

class MilestoneTest : public AppTest {};

// Dark and white pixels of an image: rendered text on a page shows both.
void CountInk(const wxImage& image, long* dark, long* white) {
    *dark = *white = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int sum = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
            if (sum < 150) ++*dark;
            if (sum > 750) ++*white;
        }
}

#ifdef ZORP_TEST_HAVE_X11
// Whether a top-level window's name starts with the prefix (depth-first, bounded).
bool FindWindowNamed(Display* display, Window window, const std::string& prefix, int depth = 0) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool found = std::string(name).rfind(prefix, 0) == 0;
        XFree(name);
        if (found) return true;
    }
    if (depth > 4) return false;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(display, children[i], prefix, depth + 1);
    if (children) XFree(children);
    return found;
}
#endif

}  // namespace

TEST_F(MilestoneTest, SampleJobShowsEditorAndRenderedPage) {
    ActiveLoop loop;  // painting needs a running event loop
    ASSERT_TRUE(root.SetValue("current_view", "3"));
    const std::string job = CopySampleJob();
    ASSERT_TRUE(Start({job}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(7, frame->GetViewBits());
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }, 60));
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    EXPECT_EQ(2, layer->GetPageCount()) << layer->GetErrorText();
    EXPECT_TRUE(frame->GetNotebook()->IsShownOnScreen());
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    EXPECT_TRUE(main->GetWindow()->IsShownOnScreen());
    EXPECT_NE(nullptr, ZORPIDE().zivudEdeziv);

    // Form, segment, EPS and image, each as its kind; the form and the
    // segment have text pages of their own, the EPS and the image list pages.
    std::map<std::string, int> kinds;
    for (ZORPResource* resource : layer->GetJobResources())
        if (resource) kinds[resource->GetName().ToStdString()] = resource->GetType();
    const std::map<std::string, int> expected = {{"sample.frm", ZORP_RESOURCE_FRM},
                                                 {"badge.seg", ZORP_RESOURCE_SEG},
                                                 {"logo.eps", ZORP_RESOURCE_EPS},
                                                 {"photo.jpg", ZORP_RESOURCE_IMG}};
    EXPECT_EQ(expected, kinds);
    ResourceNotebook* notebook = frame->GetNotebook();
    std::vector<std::string> titles;
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        titles.push_back(notebook->GetTitle(page).utf8_string());
    const std::vector<std::string> pages = {"sample.frm", "badge.seg", "ps/eps", "images"};
    EXPECT_EQ(pages, titles);
    // The job's own text is in the source pane, above the preview.
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetSourcePane()), main->GetWindow()->GetParent());
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetPane(101)), frame->GetSourcePane()->GetParent());
    EXPECT_TRUE(frame->GetPane(101)->IsShownOnScreen());
    // The resource notebook is the outer notebook's page "Resources".
    wxNotebook* outer = frame->GetOuterNotebook();
    ASSERT_NE(nullptr, outer);
    EXPECT_TRUE(outer->IsShownOnScreen());
    ASSERT_EQ(1u, outer->GetPageCount());
    EXPECT_EQ("Resources", outer->GetPageText(0));
    EXPECT_NE(wxNOT_FOUND, main->GetTextCtrl()->GetValue(false, false).Find("(badge.seg) SCALL"));

    // The preview has painted page 1 when its area shows text on white.
    wxWindow* preview = frame->GetPreview();
    ASSERT_NE(nullptr, preview);
    wxImage shot;
    long dark = 0, white = 0;
    IdleUntil(
        [&] {
            shot = CaptureClientArea(preview);
            CountInk(shot, &dark, &white);
            return !shot.IsOk() || (dark > 20 && white > 1000);
        },
        60);
    wxImage window = CaptureClientArea(frame);
    if (window.IsOk()) window.SaveFile(ZORP_ARTIFACT_DIR "/zorpide-sample.png", wxBITMAP_TYPE_PNG);
    if (!shot.IsOk()) GTEST_SKIP() << "no screen read-back";
    EXPECT_GT(dark, 20);
    EXPECT_GT(white, 1000);
}

#ifdef ZORP_TEST_HAVE_X11
// zorpide as `make run` starts it: a window with the job in its title.
TEST(MilestoneProcess, ZorpideShowsTheSampleJob) {
    zorptest::InterpreterRoot root;
    ASSERT_TRUE(root.SetValue("current_view", "3"));
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no display";
    const wxString job = ZORP_SAMPLES_DIR "/hello.zorp";
    const wxString title = "Tidewake Moro Designer - [" + job + "]";
    const char* argv[] = {ZORPIDE_PROGRAM, ZORP_SAMPLES_DIR "/hello.zorp", nullptr};
    // Its own process group: the render service it starts goes with it.
    const long pid = wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
    ASSERT_GT(pid, 0);
    bool found = false;
    for (int i = 0; i < 600 && !found; ++i) {
        found = FindWindowNamed(display, DefaultRootWindow(display), title.ToStdString());
        if (!found) wxMilliSleep(100);
        int status = 0;
        if (waitpid(static_cast<pid_t>(pid), &status, WNOHANG) == pid) break;  // it ended early
    }
    XCloseDisplay(display);
    EXPECT_TRUE(found);
    kill(-static_cast<pid_t>(pid), SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != pid; ++i) wxMilliSleep(100);
    kill(-static_cast<pid_t>(pid), SIGKILL);
}
#endif

// Database-mode and line-mode jobs in the wizards' format open with their
// pages and no error; an IF on an undefined variable names the variable in the
// error panel and selects it in the source.
TEST_F(MilestoneTest, DataModeJobsAndAnIfErrorInTheMainWindow) {
    ActiveLoop loop;
    ASSERT_TRUE(zorptest::MakeDirs(files.Join("proj")));
    ASSERT_TRUE(zorptest::WriteFile(files.Join("proj/people.dbm"),
                                    "%!\r\n%%Title: people.dbm\r\n%%WIZVAR:BEGIN\r\n%%WIZVAR NAME, CITY\r\n"
                                    "%%WIZVAR:END\r\n%%EndComments\r\n\r\nDOT3 SETUNIT\r\nPORT\r\n50 SETLSP\r\n\r\n"
                                    "/NHE 12 SETFONT    %%(Helvetica)%%\r\nBLACK SETTXC\r\nnull SETTXB\r\n\r\n"
                                    "300 1800 MOVETO\r\nNAME SHL\r\n($$CITY.) VSUB SHL\r\nPAGEBRK\r\n%%EOF\r\n"));
    const std::string sub = files.Join("proj/people.ps");
    ASSERT_TRUE(zorptest::WriteFile(sub, "%!\r\nQMF\r\n[(" + files.Path() +
                                             ") (proj)] SETPROJECT\r\n20 SETBUFSIZE\r\n(;) SETDBSEP\r\n"
                                             "(people.dbm) STARTDBM\r\nNAME;CITY\r\nAnna;Paris\r\nBob;Rome\r\n"
                                             "Cy;Oslo\r\n%%EOF\r\n"));
    ASSERT_TRUE(zorptest::WriteFile(files.Join("bill.jdt"),
                                    "%!\r\n%%Title: bill.jdt\r\n%%EndComments\r\n\r\nDOT3 SETUNIT\r\nPORT\r\n"
                                    "150 150 150 150 SETMARGIN\r\n80 3 SETGRID\r\n/NHE 10 SETFONT    %%(Helvetica)%%\r\n"
                                    "BLACK SETTXC\r\nnull SETTXB\r\n%%EOF\r\n"));
    const std::string lm = files.Join("bill.ps");
    ASSERT_TRUE(zorptest::WriteFile(lm, "%!\r\nQMF\r\n20 SETBUFSIZE\r\n(" + files.Join("bill.jdt") +
                                            ") STARTLM\r\nfirst line\r\nsecond line\r\n\fpage two\r\n\f%%EOF\r\n"));
    const std::string bad = files.Join("if.ps");
    ASSERT_TRUE(zorptest::WriteFile(bad, "%!\nQMF\nVARnope 1 eq IF\n(x) SHL\nENDIF\n"));

    ASSERT_TRUE(Start({sub}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }, 60));
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    EXPECT_TRUE(IdleUntil([&] { return layer->GetPageCount() == 3; }, 30)) << layer->GetErrorText();
    EXPECT_EQ("(none)", layer->GetErrorPanel()->GetPSError());

    frame->OpenJob(lm, "unk");
    EXPECT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && layer->GetPageCount() == 2; }, 30))
        << layer->GetPageCount() << " " << layer->GetErrorText();
    EXPECT_EQ("(none)", layer->GetErrorPanel()->GetPSError());

    frame->OpenJob(bad, "unk");
    ASSERT_TRUE(IdleUntil([&] { return layer->GetErrorPanel()->GetPSError() != "(none)"; }, 30));
    EXPECT_EQ("undefined in VARnope", layer->GetErrorPanel()->GetPSError());
    ASSERT_NE(nullptr, ZORPIDE().mainResource);
    long from = 0, to = 0;
    ZORPIDE().mainResource->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(7, std::min(from, to));
    EXPECT_EQ(14, std::max(from, to));
}

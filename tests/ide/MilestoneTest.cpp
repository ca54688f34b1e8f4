// The sample job on screen: in-process with a screenshot of the main window,
// and the real zorpide program started as `make run` starts it.
#include "AppFixture.h"
#include "ErrorPanel.h"
#include "frame/FillPanel.h"
#include "PreviewTestUtil.h"
#include "RHSImpl.h"
#include "PageElement.h"
#include "notebook/ResourceNotebook.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/filename.h>
#include <wx/laywin.h>
#include <wx/utils.h>

#include <csignal>
#include <map>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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
// The first window whose name starts with the prefix (depth-first, bounded), or 0.
Window FindWindowNamed(Display* display, Window window, const std::string& prefix, int depth = 0) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool found = std::string(name).rfind(prefix, 0) == 0;
        XFree(name);
        if (found) return window;
    }
    if (depth > 4) return 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(display, children[i], prefix, depth + 1);
    if (children) XFree(children);
    return found;
}

// zorpide started on a job in a process group of its own (the render service
// it starts goes with it), its standard error in a file; killed at the end.
class ZorpideProcess {
public:
    ZorpideProcess(const char* job, const std::string& errorFile) {
        const char* argv[] = {ZORPIDE_PROGRAM, job, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errorFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        // Not wxExecute: the toolkit reaps the children it starts.
        if (posix_spawn(&m_pid, ZORPIDE_PROGRAM, &actions, &attributes, const_cast<char**>(argv), environ) != 0)
            m_pid = 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ZorpideProcess() {
        if (m_pid <= 0) return;
        kill(-m_pid, SIGTERM);
        WaitForEnd(10);
        kill(-m_pid, SIGKILL);
        if (!m_ended) waitpid(m_pid, nullptr, 0);
    }
    bool Started() const { return m_pid > 0; }
    // Whether it ended within the seconds.
    bool WaitForEnd(int seconds) {
        for (int i = 0; i < seconds * 10 && !m_ended; ++i) {
            m_ended = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
            if (!m_ended) wxMilliSleep(100);
        }
        return m_ended;
    }
    // The window whose name starts with the prefix, waited for up to the
    // seconds while the program runs; 0 when none showed.
    Window WaitForWindow(Display* display, const std::string& prefix, int seconds) {
        for (int i = 0; i < seconds * 10 && !m_ended; ++i) {
            if (Window window = FindWindowNamed(display, DefaultRootWindow(display), prefix)) return window;
            m_ended = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
            wxMilliSleep(100);
        }
        return 0;
    }

private:
    pid_t m_pid = 0;
    bool m_ended = false;
};

// Asks the window to close as the window manager's close button does.
void AskWindowToClose(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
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

// The job named on the command line runs with its source markers, as a job
// opened later does: its elements on the page are tied to its own commands.
// (Its copy was written ahead, while the window was built, and the clean of
// the copies' folder as the job opened removed it: every element of the job
// then took the key of the form's last command, and a move or an edit on the
// page changed the form.)
TEST_F(MilestoneTest, TheJobOpenedAtStartIsTiedToItsOwnCommandsOnThePage) {
    ActiveLoop loop;
    ASSERT_NE(nullptr, OpenSampleJob());
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(main->GetInstrumentedPath(), main->GetRunPath());
    EXPECT_TRUE(wxFileExists(main->GetInstrumentedPath()));

    auto* layout = dynamic_cast<RHSImpl*>(ZORPIDE().rhs);
    ASSERT_NE(nullptr, layout);
    std::map<std::string, int> tied;  // source key -> page elements tied to it
    int ofTheJob = 0;
    IdleUntil(
        [&] {
            tied.clear();
            ofTheJob = 0;
            for (PageElement* e : layout->GetPageElements()) {
                SourceElement* source = e->GetSourceElement();
                if (!source) continue;
                const std::string key = source->GetCRT().utf8_string();
                ++tied[key];
                if (key.rfind("hello.zorp:", 0) == 0) ++ofTheJob;
            }
            return ofTheJob >= 3;
        },
        30);
    // the two strings and the segment call at least
    EXPECT_GE(ofTheJob, 3);
    for (const auto& [key, count] : tied) EXPECT_EQ(1, count) << key << " takes several elements of the page";
}

#ifdef ZORP_TEST_HAVE_X11
// zorpide as `make run` starts it: a window with the job in its title. The
// toolkit reports nothing on standard error from the start through the job's
// first layout and run to the close (a negative size shows as a Gtk-CRITICAL).
TEST(MilestoneProcess, ZorpideShowsTheSampleJobAndWarnsNothing) {
    zorptest::InterpreterRoot root;
    ASSERT_TRUE(root.SetValue("current_view", "3"));
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no display";
    const std::string errors = root.Home().Root().Join("zorpide-stderr.txt");
    const wxString job = ZORP_SAMPLES_DIR "/hello.zorp";
    const wxString title = "Tidewake Moro Designer - [" + job + "]";
    {
        ZorpideProcess zorpide(ZORP_SAMPLES_DIR "/hello.zorp", errors);
        ASSERT_TRUE(zorpide.Started());
        const Window window = zorpide.WaitForWindow(display, title.ToStdString(), 60);
        EXPECT_NE(0u, window);
        if (window) {
            wxMilliSleep(5000);  // the notebooks are filled and the page is run
            AskWindowToClose(display, window);
            EXPECT_TRUE(zorpide.WaitForEnd(30)) << "the program did not end when its window closed";
        }
    }
    XCloseDisplay(display);
    std::string text;
    ASSERT_TRUE(zorptest::ReadFile(errors, text));
    for (const char* warning : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-GObject-CRITICAL", "GLib-CRITICAL"})
        EXPECT_EQ(std::string::npos, text.find(warning)) << text;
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

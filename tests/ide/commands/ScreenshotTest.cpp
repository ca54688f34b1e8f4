// Pictures of the real program for the documentation: the main window on the
// sample job, a command dialog and the preview, taken from the screen of the
// X server the test runs on. They go to $ZORP_SCREENSHOT_DIR when it is set
// (scripts/screenshots), else to the build's artifacts folder; each must show
// more than a blank area.
#include "AppFixture.h"
#include "drawing/DrawingBuilders.h"
#include "ZORPJobAbstractionLayer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"

#include <wx/utils.h>
#include <wx/image.h>

#include <set>

namespace {

wxString ScreenshotFolder() {
    wxString folder;
    if (!wxGetEnv("ZORP_SCREENSHOT_DIR", &folder) || folder.empty()) folder = ZORP_ARTIFACT_DIR;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

// Lets the window paint itself for a while.
void LetPaint(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The window as the screen shows it, read from the X server by ImageMagick's
// "import" (the toolkit's screen device reads nothing back under GTK 3); its
// number of distinct colours.
size_t Capture(wxWindow* window, const wxString& name) {
    const wxRect rect = window->GetScreenRect();
    const wxString path = ScreenshotFolder() + "/" + name;
    const wxString crop = wxString::Format("%dx%d+%d+%d", rect.width, rect.height, rect.x, rect.y);
    const wxString grabbed = path + ".grab.png";
    std::vector<wxString> argv = {"import", "-silent", "-window", "root", "-crop", crop, "+repage", grabbed};
    std::vector<const wchar_t*> raw;
    for (const wxString& a : argv) raw.push_back(a.wc_str());
    raw.push_back(nullptr);
    EXPECT_EQ(0, wxExecute(const_cast<wchar_t**>(raw.data()), wxEXEC_SYNC)) << name;
    wxImage image;
    EXPECT_TRUE(image.LoadFile(grabbed, wxBITMAP_TYPE_PNG)) << name;
    wxRemoveFile(grabbed);
    if (!image.IsOk()) return 0;
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << name;
    std::set<unsigned long> colours;
    const unsigned char* rgb = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight() && colours.size() < 64; i += 7)
        colours.insert((unsigned long)(rgb[3 * i]) << 16 | (unsigned long)(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2]);
    return colours.size();
}

class ScreenshotTest : public AppTest {};

}  // namespace

TEST_F(ScreenshotTest, MainWindowCommandDialogAndPreview) {
    wxInitAllImageHandlers();
    const std::string job = CopySampleJob();
    // The source and the resource notebook beside the preview, as "make run" shows them.
    ASSERT_TRUE(zorptest::WriteFile(root.IniPath(), "vsdir=" + root.Path() + "\ncurrent_view=3\n"));
    ASSERT_TRUE(Start({job}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->SetSize(0, 0, 1280, 960);
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }, 60));
    ASSERT_EQ(2, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
    frame->Raise();
    LetPaint(2000);
    // The first read-back of a freshly started X server comes back black.
    Capture(frame, "main-window.png");
    LetPaint(500);
    ASSERT_NE(nullptr, frame->GetPreview());
    EXPECT_GT(Capture(frame->GetPreview(), "preview.png"), 20u);
    EXPECT_GT(Capture(frame, "main-window.png"), 20u);

    // The box dialog, shown over the main window (taken with the window: the
    // dialog's own place is the X server's to choose).
    MyMenu menu("", 0);
    menu.m_parent = frame;
    size_t dialogColours = 0;
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
        dialog->Move(frame->GetScreenPosition() + wxPoint(300, 150));
        dialog->Show();
        dialog->Raise();
        dialog->Refresh();
        LetPaint(1500);
        dialogColours = Capture(frame, "command-dialog.png");
        dialog->Hide();
        return int(wxID_CANCEL);
    });
    EXPECT_FALSE(ZORPDrawBoxCmd(menu, 301, "DRAWB"));
    EXPECT_GT(dialogColours, 20u);
}
